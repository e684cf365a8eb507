#pragma once

#include "ExportRequest.h"
#include "QXExcel.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class TPreviewPane;
class TQXQuery;
class TReport;

// "打印预览窗口": the pages of a prepared report with page navigation, zoom,
// printing, saving as PDF, the spreadsheet export and 打印设置 (page margins
// or the paper choice). Not modal; closing it frees it.
//
// A screen's preview: make the window, LoadMargins, configure the export or
// the paper choice, then ShowReport.
class TPrevForm : public QWidget
{
    Q_OBJECT

public:
    explicit TPrevForm(QWidget* parent = nullptr);

    TPreviewPane* OwnQRPre;
    QStatusBar* sbarPrint;
    QPushButton* sbtn100;
    QPushButton* sbtnAll;
    QPushButton* sbtnFirst;
    QPushButton* sbtnPre;
    QPushButton* sbtnNext;
    QPushButton* sbtnEnd;
    QPushButton* PrintSB;
    QPushButton* SavePdfSB;
    QPushButton* Button_Set;
    QPushButton* Button_Excel;
    QPushButton* CloseSB;
    QMenu* PopupMenu1;
    QAction* N1; // 打印机设定
    QAction* N5; // 放大
    QAction* N6; // 缩小
    // The spreadsheet export 导到Excel runs unless another target is set.
    TQXExcel QXExcel;

    // 打印设置 offers the paper choice instead of the margins dialog.
    bool PaperChoiceMode = false;
    QString PaperChoiceKey;   // settings-store value name, e.g. "RepWorkPay"
    QString PaperChoices;     // separated by ";", e.g. "A4;A5横向打印;自定义:210 ×140"
    int PaperChoiceIndex = 0; // 0-based

    // Remembers the report whose margins 打印设置 edits, shows 打印设置, keeps
    // the two sums for the margins dialog and applies the report's stored
    // margins to its page.
    void LoadMargins(TReport& report, int topBottomSum, int leftRightSum);
    TReport* MarginReport() const { return marginReport_; }

    // Shows 导到Excel, which hands these to the export target.
    void SetExport(TQXQuery* data, const QString& reportName, const TExcelFieldArray& columns,
                   const TExcelFieldArray& before, const TExcelFieldArray& after, bool numbering);
    // Another export target in place of QXExcel (not owned).
    void SetExportTarget(TExportTarget* target) { exportTarget_ = target; }
    bool ExportNumbering() const { return exportNumbering_; }

    // Sets the paper-choice mode with its value name, choices and current
    // choice, and shows 打印设置.
    void SetPaperChoice(const QString& key, const QString& choices, int index);

    // Prepares the report (so the footers carry its page count), shows its
    // first page and the window.
    void ShowReport(TReport& report);

    int PageCount() const;
    int CurrentPage() const; // 1-based
    double Zoom() const;     // percent
    QString StatusText() const;

protected:
    bool event(QEvent* event) override;

private:
    QPushButton* AddButton(const QString& name, const QString& caption);
    void BuildMenu();
    bool PreviewKey(QKeyEvent& key);

    void GoToPage(int number);
    void ShowStatus(const QString& separator);
    void ZoomBy(double points);
    void PrintClick();
    void SavePdfClick();
    void SetClick();
    void EditMargins();
    void ChoosePaper();
    void ExcelClick();
    QString AskPdfFileName();
    void SaveAsPdf(const QString& path);

    QLabel* statusLabel_;
    QPointer<TReport> marginReport_;
    int topBottomSum_ = 20;
    int leftRightSum_ = 20;
    QPointer<TQXQuery> exportData_;
    QString exportName_;
    TExcelFieldArray exportColumns_;
    TExcelFieldArray exportBefore_;
    TExcelFieldArray exportAfter_;
    bool exportNumbering_ = false;
    TExportTarget* exportTarget_ = &QXExcel;
};
