#pragma once

#include "ImportReport.h"
#include "Importer.h"
#include "QXDialog.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// 从电子表格导入资料: the operator chooses what to import and the file (and
// its encoding when it is CSV), sees with 预览 which rows would be added and
// which are refused and why, and writes the rows with 导入, in one
// transaction. A long file shows a progress window with 停止.
class TImportForm : public TQXDialog
{
    Q_OBJECT

public:
    explicit TImportForm(QWidget* parent = nullptr);

    // The kinds the operator may add rows of: all for an administrator,
    // else those of the screens where the operator has the add right.
    static QStringList AllowedKinds();

    QComboBox* KindBox = nullptr;
    QLineEdit* FileEdit = nullptr;
    QPushButton* BrowseButton = nullptr;
    QComboBox* EncodingBox = nullptr;
    QPushButton* PreviewButton = nullptr;
    QPushButton* ImportButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QLabel* SummaryLabel = nullptr;
    QPlainTextEdit* ReportView = nullptr;

private:
    void BuildControls();
    void ChooseFile();
    void PreviewClick();
    void ImportClick();
    // Reads the file and runs its rows in `mode`; false when the file could
    // not be read or the operator stopped (the report says which).
    bool RunImport(TImporter::TMode mode, TImportReport& report);
    void ShowReport(const TImportReport& report);
    void Changed();

    bool previewed_ = false;
};
