/*
 * Tests TPrevForm, the print preview window, mostly on a 100-task report built by TReportFixture.
 * It covers layout, paging, zoom, keys, closing, PDF output, the export hand-over and the
 * paper-choice dialog with its stored setting. init makes a fresh fixture for every test function
 * and data row. cleanup deletes the preview through a QPointer, then the report, then the fixture;
 * the pointer is null when the window already deleted itself on close, and the delete is then a
 * no-op. ShowPreview is the common setup, while tests of button wiring alone build a bare
 * TPrevForm held in a unique_ptr. Modal dialogs are answered by TDialogDriver or TModalHook
 * callbacks, and TMessageRecorder collects the messages shown.
 */
#include "DialogDriver.h"
#include "FileRoutines.h"
#include "MessageRecorder.h"
#include "PrevForm.h"
#include "PreviewPane.h"
#include "QXExcel.h"
#include "ReportFixture.h"
#include "SelectItemQueryForm.h"
#include "SettingsStore.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Keeps what the preview handed to the export.
class TRecordingExport : public TExportTarget
{
public:
    // Stores every argument and counts the calls, so a test can check that exactly one export ran
    // with the configuration given to SetExport.
    void Export(TQXQuery* dataSet, const QString& reportName, bool numbering, const TExcelFieldArray& columns,
                const TExcelFieldArray& before, const TExcelFieldArray& after) override
    {
        ++Calls;
        DataSet = dataSet;
        ReportName = reportName;
        Numbering = numbering;
        Columns = columns;
        Before = before;
        After = after;
    }

    int Calls = 0;
    // Kept only to compare identity with the fixture's data set; not owned.
    TQXQuery* DataSet = nullptr;
    QString ReportName;
    bool Numbering = false;
    TExcelFieldArray Columns;
    TExcelFieldArray Before;
    TExcelFieldArray After;
};

// What the paper-choice dialog looked like.
struct TSeenChoice
{
    QString Title;
    QStringList Options;
    // Stays -1 when no dialog was seen.
    int Selected = -1;
};

// Collects the captions of all radio buttons; paperChoice compares this list with the expected
// captions in order.
QStringList Options(const TSelectItemForm& form)
{
    QStringList options;
    for (const QRadioButton* option : form.findChildren<QRadioButton*>())
        options << option->text();
    return options;
}

// True only when the file opens and starts with the PDF signature "%PDF-", so a file never written
// gives false, which savingAsPdf compares with accept.
bool IsPdf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

} // namespace

class TestPrevForm : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TReportFixture> fixture_;
    std::unique_ptr<TReport> report_;
    // A QPointer, because closing deletes the window and the closing tests check that the pointer
    // went null.
    QPointer<TPrevForm> preview_;

    // A preview of 100 tasks: three pages.
    TPrevForm& ShowPreview()
    {
        // 100 rows; MakeReport(35) passes 35 to SetMinDetailLines at every page start.
        fixture_->AddTasks(100);
        report_ = fixture_->MakeReport(35);
        // No parent: the window is deleted either by itself on close or by cleanup.
        preview_ = new TPrevForm;
        // Besides the margins this also shows Button_Set, as shape checks.
        preview_->LoadMargins(*report_, 20, 20);
        preview_->ShowReport(*report_);
        return *preview_;
    }

    // Finds the button by object name; QVERIFY2 returns from this helper only, so after a failure
    // the caller goes on and its own compares may report as well.
    static void Click(TPrevForm& preview, const QString& button)
    {
        QPushButton* found = preview.findChild<QPushButton*>(button);
        QVERIFY2(found, qPrintable(button));
        found->click();
    }

private Q_SLOTS:
    void init() { fixture_ = std::make_unique<TReportFixture>(); }

    void cleanup()
    {
        delete preview_;
        report_.reset();
        fixture_.reset();
    }

    // With VEKORA_SCREENSHOT_DIR set the preview is saved as pictures, to
    // be looked at.
    void screenshots()
    {
        // Skipped unless the variable names a folder for the pictures.
        const QString directory = qEnvironmentVariable("VEKORA_SCREENSHOT_DIR");
        if (directory.isEmpty())
            QSKIP("VEKORA_SCREENSHOT_DIR is not set");
        QDir().mkpath(directory);
        TPrevForm& preview = ShowPreview();
        // Called so the export button appears in the picture too.
        preview.SetExport(fixture_->Data, "车辆工作任务资料", {}, {}, {}, false);
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        preview.grab().save(directory + "/preview-100.png");
        // Whole-page view, then the last page, for the second picture.
        preview.sbtnAll->click();
        preview.sbtnEnd->click();
        preview.grab().save(directory + "/preview-whole-last.png");
    }

    void shape()
    {
        TPrevForm& preview = ShowPreview();
        QCOMPARE(preview.windowTitle(), QString("打印预览窗口"));
        // It opens at the size of the screen.
        QVERIFY(preview.isMaximized());
        // Maximized means the height equals the screen's available height.
        QCOMPARE(preview.height(), preview.screen()->availableGeometry().height());
        QVERIFY(preview.testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(!preview.isModal());
        QCOMPARE(preview.Zoom(), 100.0);
        // Numbering for the export stays off until SetExport turns it on.
        QVERIFY(!preview.ExportNumbering());
        // Hidden until SetExport is called, as exportHandsOverItsConfiguration shows.
        QVERIFY(preview.Button_Excel->isHidden());
        QVERIFY(!preview.Button_Set->isHidden()); // LoadMargins showed it
        // Each caption must match some button's text exactly.
        const QStringList captions{"按1:1显示", "整页显示", "第一页",   "前一页",  "下一页",
                                   "末一页",    "F11 打印", "打印设置", "导到Excel", "F4 关闭"};
        for (const QString& caption : captions) {
            bool found = false;
            for (const QPushButton* button : preview.findChildren<QPushButton*>())
                found = found || button->text() == caption;
            QVERIFY2(found, qPrintable(caption));
        }
        // Menu texts carry the shortcut after a tab; section keeps the part before it.
        QCOMPARE(preview.N1->text().section('\t', 0, 0), QString("打印机设定"));
        QCOMPARE(preview.N5->text().section('\t', 0, 0), QString("放大"));
        QCOMPARE(preview.N6->text().section('\t', 0, 0), QString("缩小"));
    }

    void settingsButtonHiddenUntilAScreenShowsIt()
    {
        const std::unique_ptr<TPrevForm> preview(new TPrevForm);
        // A bare form hides Button_Set; SetPaperChoice shows it and sets the mode and the
        // preselected index.
        QVERIFY(preview->Button_Set->isHidden());
        preview->SetPaperChoice("RepWorkPay", "A4;A5横向打印", 1);
        QVERIFY(!preview->Button_Set->isHidden());
        QVERIFY(preview->PaperChoiceMode);
        QCOMPARE(preview->PaperChoiceIndex, 1);
    }

    void movesToTheTopLeftWhenActivated()
    {
        TPrevForm& preview = ShowPreview();
        // Moved away on purpose; activation must bring it back to the screen's top left.
        preview.move(150, 120);
        preview.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&preview));
        QCOMPARE(preview.pos(), preview.screen()->availableGeometry().topLeft());
    }

    void firstPageAndItsStatus()
    {
        TPrevForm& preview = ShowPreview();
        QCOMPARE(preview.PageCount(), 3);
        QCOMPARE(report_->FooterText(0), QString("共 3 页 第 1 页"));
        QCOMPARE(preview.CurrentPage(), 1);
        QCOMPARE(preview.StatusText(), QString("总共3页,第1页"));
    }

    // The rows going past the last page or before the first expect the page to stay at 3 or 1.
    void navigation_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<int>("page");
        QTest::newRow("next") << QStringList{"sbtnNext"} << 2;
        QTest::newRow("next, next") << QStringList{"sbtnNext", "sbtnNext"} << 3;
        QTest::newRow("next past the last") << QStringList{"sbtnNext", "sbtnNext", "sbtnNext"} << 3;
        QTest::newRow("last") << QStringList{"sbtnEnd"} << 3;
        QTest::newRow("last, previous") << QStringList{"sbtnEnd", "sbtnPre"} << 2;
        QTest::newRow("previous on the first") << QStringList{"sbtnPre"} << 1;
        QTest::newRow("last, first") << QStringList{"sbtnEnd", "sbtnFirst"} << 1;
    }

    void navigation()
    {
        QFETCH(QStringList, clicks);
        QFETCH(int, page);
        TPrevForm& preview = ShowPreview();
        for (const QString& button : clicks)
            Click(preview, button);
        QCOMPARE(preview.CurrentPage(), page);
        // PageIndex counts from zero: page 2 is index 1.
        QCOMPARE(preview.OwnQRPre->PageIndex(), page - 1);
        QCOMPARE(preview.StatusText(), QString("总共3页, 第%1页").arg(page));
    }

    void zoom()
    {
        TPrevForm& preview = ShowPreview();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QWidget* sheet = preview.OwnQRPre->widget();
        // Logical dpi over 25.4 mm per inch gives pixels per millimetre; at 96 dpi that is about
        // 3.78, so a 210 mm page is qRound(793.7) = 794 pixels wide at zoom 100.
        const double pixelsPerMm = preview.OwnQRPre->logicalDpiX() / 25.4;
        QCOMPARE(sheet->width(), qRound(210 * pixelsPerMm));

        // Each step changes the zoom by one: N5 and Ctrl+Up go from 100 to 101 to 102, and two
        // Ctrl+Down steps bring it back to 100.
        preview.N5->trigger();
        QCOMPARE(preview.Zoom(), 101.0);
        QTest::keyClick(preview.OwnQRPre->viewport(), Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(preview.Zoom(), 102.0);
        QTest::keyClick(preview.OwnQRPre->viewport(), Qt::Key_Down, Qt::ControlModifier);
        QTest::keyClick(preview.OwnQRPre->viewport(), Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(preview.Zoom(), 100.0);
        QCOMPARE(sheet->width(), qRound(210 * pixelsPerMm));

        // Whole-page view scales the sheet to fit the viewport, which takes the zoom below 100.
        preview.sbtnAll->click();
        QVERIFY(preview.Zoom() < 100);
        const QSize room = preview.OwnQRPre->viewport()->size();
        QVERIFY(sheet->width() <= room.width() && sheet->height() <= room.height());
        QVERIFY(sheet->height() >= room.height() - 30); // the page is as tall as the pane allows

        preview.sbtn100->click();
        QCOMPARE(preview.Zoom(), 100.0);
    }

    void printerSetupOnlyRedraws()
    {
        TPrevForm& preview = ShowPreview();
        bool dialogShown = false;
        TModalHook::Set([&dialogShown](QDialog& dialog) {
            dialogShown = true;
            dialog.reject();
        });
        // Ctrl+P must neither open a dialog nor change the zoom or page.
        QTest::keyClick(preview.OwnQRPre->viewport(), Qt::Key_P, Qt::ControlModifier);
        TModalHook::Clear();
        QVERIFY(!dialogShown);
        QCOMPARE(preview.Zoom(), 100.0);
        QCOMPARE(preview.CurrentPage(), 1);
    }

    void closing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("F4") << "F4";
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("close button") << "button";
    }

    // Runs once for each of F4, Esc and the close button; each must delete the window.
    void closing()
    {
        QFETCH(QString, how);
        TPrevForm& preview = ShowPreview();
        if (how == "F4")
            QTest::keyClick(preview.OwnQRPre->viewport(), Qt::Key_F4);
        else if (how == "Esc")
            QTest::keyClick(preview.OwnQRPre->viewport(), Qt::Key_Escape);
        else
            preview.CloseSB->click();
        // Deletion on close is deferred, so posted deletes are flushed before the QPointer is
        // checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(preview_.isNull());
    }

    void keysOfDisabledButtonsDoNothing()
    {
        TPrevForm& preview = ShowPreview();
        // With the buttons disabled their keys F11 and F4 must do nothing: no dialog opens and the
        // window stays.
        preview.PrintSB->setEnabled(false);
        preview.CloseSB->setEnabled(false);
        bool dialogShown = false;
        TModalHook::Set([&dialogShown](QDialog& dialog) {
            dialogShown = true;
            dialog.reject();
        });
        QTest::keyClick(preview.OwnQRPre->viewport(), Qt::Key_F11);
        QTest::keyClick(preview.OwnQRPre->viewport(), Qt::Key_F4);
        TModalHook::Clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dialogShown);
        QVERIFY(!preview_.isNull());
        QVERIFY(preview.isVisible());
    }

    // Without a printer F11 prints into a PDF file the operator chooses.
    void printingWithoutPrinterWritesAPdf()
    {
        // With a printer installed F11 would go to the printer instead of asking for a file.
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("a printer is installed");
        TMessageRecorder messages;
        TPrevForm& preview = ShowPreview();
        const QTemporaryDir directory;
        const QString path = directory.filePath("打印.pdf");
        QString title;
        TDialogDriver driver([&](QDialog& dialog) {
            title = dialog.windowTitle();
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            QVERIFY(files);
            files->selectFile(path);
            dialog.accept(); // QFileDialog::accept, which reads the chosen name
        });
        QTest::keyClick(preview.OwnQRPre->viewport(), Qt::Key_F11);
        // LeftOpen false means the driver saw the file dialog closed.
        QVERIFY(!driver.LeftOpen);
        QCOMPARE(title, QString("保存为PDF"));
        QVERIFY(IsPdf(path));
        // The confirmation shows the path with native separators.
        QCOMPARE(messages.Messages(), QStringList({"done: PDF文件成功保存到：" + QDir::toNativeSeparators(path)}));
    }

    void savingAsPdf_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("file chosen") << true;
        QTest::newRow("dialog closed") << false;
    }

    // The save dialog opens in the documents folder (where the exports go)
    // with the report's title as the name; a saved file is confirmed with
    // its path.
    void savingAsPdf()
    {
        QFETCH(bool, accept);
        const TMessageRecorder messages;
        TPrevForm& preview = ShowPreview();
        const QTemporaryDir directory;
        const QString path = directory.filePath("report.pdf");
        QString proposed;
        TDialogDriver driver([&](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            QVERIFY(files);
            // Joins the dialog's folder with the file name part of its proposed selection, to
            // compare with the export folder plus the report title and ".pdf".
            proposed = QDir(files->directory()).filePath(files->selectedFiles().value(0).section('/', -1));
            // Rejecting the dialog must write no file and show no message.
            if (!accept) {
                files->reject();
                return;
            }
            files->selectFile(path);
            dialog.accept(); // QFileDialog::accept, which reads the chosen name
        });
        preview.SavePdfSB->click();
        QCOMPARE(proposed, QDir(TQXExcel::ExportFolder()).filePath(preview.MarginReport()->ReportTitle + ".pdf"));
        QCOMPARE(IsPdf(path), accept);
        QCOMPARE(messages.Messages(),
                 accept ? QStringList({"done: PDF文件成功保存到：" + QDir::toNativeSeparators(path)}) : QStringList());
    }

    void exportHandsOverItsConfiguration_data()
    {
        QTest::addColumn<bool>("numbering");
        QTest::newRow("without numbering") << false;
        QTest::newRow("with numbering") << true;
    }

    void exportHandsOverItsConfiguration()
    {
        QFETCH(bool, numbering);
        TPrevForm& preview = ShowPreview();
        TRecordingExport target;
        // Replaces the default spreadsheet export so the handed-over values can be inspected.
        preview.SetExportTarget(&target);
        const TExcelFieldArray columns{{"WORK_ID", {}, "工作编号"}, {"WORK_MONEY", {}, "收费金额"}};
        // An empty first entry and a second with text in FieldName; both must arrive as given.
        const TExcelFieldArray after{{}, {"1,050.00", {}, "合计"}};
        preview.SetExport(fixture_->Data, "车辆工作任务资料", columns, {}, after, numbering);
        QVERIFY(!preview.Button_Excel->isHidden());
        preview.Button_Excel->click();
        QCOMPARE(target.Calls, 1);
        QCOMPARE(target.DataSet, fixture_->Data);
        QCOMPARE(target.ReportName, QString("车辆工作任务资料"));
        QCOMPARE(target.Numbering, numbering);
        QCOMPARE(target.Columns.size(), 2);
        QCOMPARE(target.Columns[1].Caption, QString("收费金额"));
        QVERIFY(target.Before.isEmpty());
        QCOMPARE(target.After.size(), 2);
        QCOMPARE(target.After[1].FieldName, QString("1,050.00"));
    }

    // Without another target the spreadsheet export of the preview runs.
    void exportRunsTheSpreadsheetExport()
    {
        TMessageRecorder messages;
        // A stub that reports success, so no outside program is opened; it is reset right after
        // the click.
        SetShellOpener([](const QString&) { return true; });
        const std::unique_ptr<TPrevForm> preview(new TPrevForm);
        // Adds no rows but reopens Data, so the export finds an empty set and only reports 没有数据.
        fixture_->AddTasks(0);
        preview->SetExport(fixture_->Data, "车辆工作任务资料", {{"WORK_ID", {}, "工作编号"}}, {}, {}, false);
        preview->Button_Excel->click();
        SetShellOpener(nullptr);
        QCOMPARE(messages.Messages(), QStringList{"info: 没有数据"});
    }

    void paperChoice_data()
    {
        QTest::addColumn<QString>("choices");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("chosen"); // -1: the dialog is closed
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("storedAs");
        QTest::addColumn<QString>("stored");
        // Rows: choosing another entry stores its index under the report name; choosing the
        // current entry or closing stores nothing and shows no message. An entry marked with 纸张设置:
        // is listed without the mark and stored under "Set" plus the name.
        const QString papers = "A4;A5横向打印;自定义:210 ×140";
        const QStringList listed{"A4", "A5横向打印", "自定义:210 ×140"};
        QTest::newRow("another paper") << papers << 0 << 2 << listed << "RepWorkPay" << "2";
        QTest::newRow("back to the first") << papers << 1 << 0 << listed << "RepWorkPay" << "0";
        QTest::newRow("the same paper") << papers << 1 << 1 << listed << "" << "";
        QTest::newRow("closed") << papers << 0 << -1 << listed << "" << "";
        QTest::newRow("a marked entry") << "A4;纸张设置:A5横向打印" << 0 << 1 << QStringList{"A4", "A5横向打印"}
                                        << "SetRepWorkPay" << "1";
    }

    void paperChoice()
    {
        QFETCH(QString, choices);
        QFETCH(int, current);
        QFETCH(int, chosen);
        QFETCH(QStringList, listed);
        QFETCH(QString, storedAs);
        QFETCH(QString, stored);
        TMessageRecorder messages;
        const std::unique_ptr<TPrevForm> preview(new TPrevForm);
        preview->SetPaperChoice("RepWorkPay", choices, current);
        TSeenChoice seen;
        TDialogDriver driver([&](QDialog& dialog) {
            auto& form = static_cast<TSelectItemQueryForm&>(dialog);
            // Recorded before any choice, so Selected shows the index passed to SetPaperChoice.
            seen = {form.windowTitle(), Options(form), form.ItemIndex()};
            if (chosen < 0) {
                // F12 closes without choosing; F3 below confirms the set index.
                QTest::keyClick(&form, Qt::Key_F12);
                return;
            }
            form.SetItemIndex(chosen);
            QTest::keyClick(&form, Qt::Key_F3);
        });
        preview->Button_Set->click();
        QVERIFY(!driver.LeftOpen);
        QCOMPARE(seen.Title, QString("打印设置"));
        QCOMPARE(seen.Options, listed);
        QCOMPARE(seen.Selected, current);

        // An empty storedAs marks rows where nothing may change. For "another paper", current 0
        // and chosen 2 give PaperChoiceIndex 2, RepWorkPay "2", no SetRepWorkPay and the message
        // asking to reopen the preview.
        const bool changed = !storedAs.isEmpty();
        QCOMPARE(preview->PaperChoiceIndex, changed ? chosen : current);
        QCOMPARE(RegReadString("RepWorkPay"), storedAs == "RepWorkPay" ? stored : QString());
        QCOMPARE(RegReadString("SetRepWorkPay"), storedAs == "SetRepWorkPay" ? stored : QString());
        QCOMPARE(messages.Messages(),
                 changed ? QStringList{"info: 请关闭打印预览窗口后，再重新打开"} : QStringList());
    }

    void paperChoiceWithoutChoicesDoesNothing()
    {
        TMessageRecorder messages;
        const std::unique_ptr<TPrevForm> preview(new TPrevForm);
        // With no choices the button must open no dialog and show no message.
        preview->SetPaperChoice("RepWorkPay", "", 0);
        bool dialogShown = false;
        TModalHook::Set([&dialogShown](QDialog& dialog) {
            dialogShown = true;
            dialog.reject();
        });
        preview->Button_Set->click();
        TModalHook::Clear();
        QVERIFY(!dialogShown);
        QVERIFY(messages.Messages().isEmpty());
    }

    // The pages on screen stay as they were prepared when margins change;
    // the next preview shows the new ones.
    void shownPagesKeepTheirMargins()
    {
        TPrevForm& preview = ShowPreview();
        // PreparedPage keeps the margins the shown pages were built with; setting the top margin
        // to 18 changes it only after ShowReport runs again.
        const double before = report_->PreparedPage().margins(QPageLayout::Millimeter).top();
        report_->Page.setTopMargin(18);
        QCOMPARE(report_->PreparedPage().margins(QPageLayout::Millimeter).top(), before);
        preview.ShowReport(*report_);
        QCOMPARE(report_->PreparedPage().margins(QPageLayout::Millimeter).top(), 18.0);
    }
};

QTEST_MAIN(TestPrevForm)
#include "tst_prevform.moc"
