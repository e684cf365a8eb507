/*
 * A preview window that shows a prepared report in a TPreviewPane and drives it from buttons, a
 * context menu and keys. ShowReport has to come first: it prepares the report and hands it to the
 * pane, whose page count and index the paging buttons and the status text read. LoadMargins,
 * SetExport and SetPaperChoice each store what a later click needs and reveal the button they
 * serve. The settings button chooses paper in paper choice mode and edits margins otherwise.
 */
#include "PrevForm.h"

#include "KeyPreview.h"
#include "MessageBoxes.h"
#include "ModalHook.h"
#include "PreviewPane.h"
#include "PrintMargins.h"
#include "QXExcel.h"
#include "QXQuery.h"
#include "Report.h"
#include "SelectItemQueryForm.h"
#include "SetPrintForm.h"
#include "SettingsStore.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// An entry of the paper choices marked as special: listed without its first
// five characters, stored under "Set" + the value name.
const QString SpecialPaperMark = "设置:";
constexpr int SpecialPaperPrefixLength = 5;

} // namespace

TPrevForm::TPrevForm(QWidget* parent)
    : QWidget(parent, Qt::Window),
      OwnQRPre(new TPreviewPane(this)),
      sbarPrint(new QStatusBar(this)),
      sbtn100(AddButton("sbtn100", "按1:1显示")),
      sbtnAll(AddButton("sbtnAll", "整页显示")),
      sbtnFirst(AddButton("sbtnFirst", "第一页")),
      sbtnPre(AddButton("sbtnPre", "前一页")),
      sbtnNext(AddButton("sbtnNext", "下一页")),
      sbtnEnd(AddButton("sbtnEnd", "末一页")),
      PrintSB(AddButton("PrintSB", "F11 打印")),
      SavePdfSB(AddButton("SavePdfSB", "保存为PDF")),
      Button_Set(AddButton("Button_Set", "打印设置")),
      Button_Excel(AddButton("Button_Excel", "导到Excel")),
      CloseSB(AddButton("CloseSB", "F4 关闭")),
      PopupMenu1(new QMenu(this)),
      N1(PopupMenu1->addAction("打印机设定\tCtrl+P")),
      N5(PopupMenu1->addAction("放大\tCtrl+Up")),
      N6(PopupMenu1->addAction("缩小\tCtrl+Down")),
      statusLabel_(new QLabel(sbarPrint))
{
    setObjectName("PrevForm");
    setWindowTitle("打印预览窗口");
    // The window deletes itself when closed, so a pointer to it is no longer usable after the
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    // The settings and export buttons stay hidden until LoadMargins, SetPaperChoice or SetExport
    // supplies what they act on.
    Button_Set->hide();
    Button_Excel->hide();
    sbarPrint->setObjectName("sbarPrint");
    sbarPrint->addWidget(statusLabel_, 1);
    sbarPrint->setSizeGripEnabled(false);

    auto* tools = new QHBoxLayout;
    tools->setSpacing(2);
    for (QPushButton* button : {sbtn100, sbtnAll, sbtnFirst, sbtnPre, sbtnNext, sbtnEnd, PrintSB, SavePdfSB,
                                Button_Set, Button_Excel, CloseSB})
        tools->addWidget(button);
    tools->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(tools);
    layout->addWidget(OwnQRPre, 1);
    layout->addWidget(sbarPrint);
    BuildMenu();

    connect(sbtn100, &QPushButton::clicked, this, [this] { OwnQRPre->SetZoom(100); });
    connect(sbtnAll, &QPushButton::clicked, this, [this] { OwnQRPre->FitWholePage(); });
    connect(sbtnFirst, &QPushButton::clicked, this, [this] { GoToPage(1); });
    // GoToPage clamps the number, so "previous" on page 1 and "next" on the last page stay where
    // they are.
    connect(sbtnPre, &QPushButton::clicked, this, [this] { GoToPage(CurrentPage() - 1); });
    connect(sbtnNext, &QPushButton::clicked, this, [this] { GoToPage(CurrentPage() + 1); });
    connect(sbtnEnd, &QPushButton::clicked, this, [this] { GoToPage(PageCount()); });
    connect(PrintSB, &QPushButton::clicked, this, &TPrevForm::PrintClick);
    connect(SavePdfSB, &QPushButton::clicked, this, &TPrevForm::SavePdfClick);
    connect(Button_Set, &QPushButton::clicked, this, &TPrevForm::SetClick);
    connect(Button_Excel, &QPushButton::clicked, this, &TPrevForm::ExcelClick);
    connect(CloseSB, &QPushButton::clicked, this, &QWidget::close);
    // Keys reach PreviewKey through the key preview, which gives the shortcuts below.
    new TKeyPreview(this, [this](QKeyEvent& key, QWidget*) { return PreviewKey(key); });

    // The preview takes the whole screen: a page shows as large as it can.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the window falls back to 1024 by 768.
    resize(screen ? screen->availableGeometry().size() : QSize(1024, 768));
}

QPushButton* TPrevForm::AddButton(const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    // Buttons never take keyboard focus or act as the default, so Enter or Space cannot press one
    // by accident.
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void TPrevForm::BuildMenu()
{
    PopupMenu1->setObjectName("PopupMenu1");
    N1->setObjectName("N1");
    N5->setObjectName("N5");
    N6->setObjectName("N6");
    // The printer-setup item only redraws the window.
    connect(N1, &QAction::triggered, this, [this] { OwnQRPre->viewport()->update(); });
    // Each zoom step adds or subtracts one from the pane's current zoom value.
    connect(N5, &QAction::triggered, this, [this] { ZoomBy(1); });
    connect(N6, &QAction::triggered, this, [this] { ZoomBy(-1); });
    OwnQRPre->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(OwnQRPre, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(OwnQRPre->mapToGlobal(at)); });
}

bool TPrevForm::PreviewKey(QKeyEvent& key)
{
    // The keypad flag is removed, so Ctrl with the keypad arrows works like Ctrl with the main
    // arrows.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier) {
        switch (key.key()) {
        case Qt::Key_Up:
            N5->trigger();
            return true;
        case Qt::Key_Down:
            N6->trigger();
            return true;
        case Qt::Key_P:
            N1->trigger();
            return true;
        default:
            return false;
        }
    }
    if (modifiers != Qt::NoModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_F11:
        // F11 and F4 count as handled even when their button is disabled; they then do nothing.
        if (PrintSB->isEnabled())
            PrintSB->click();
        return true;
    case Qt::Key_F4:
        if (CloseSB->isEnabled())
            CloseSB->click();
        return true;
    case Qt::Key_Escape:
        // Escape closes the window whether or not CloseSB is enabled.
        close();
        return true;
    default:
        return false;
    }
}

bool TPrevForm::event(QEvent* event)
{
    // Each activation moves the window back to the top-left corner of its screen's free area.
    if (event->type() == QEvent::WindowActivate) {
        if (const QScreen* screen = this->screen())
            move(screen->availableGeometry().topLeft());
    }
    return QWidget::event(event);
}

void TPrevForm::LoadMargins(TReport& report, int topBottomSum, int leftRightSum)
{
    // The report is kept as a plain pointer, and EditMargins uses it later.
    marginReport_ = &report;
    Button_Set->show();
    topBottomSum_ = topBottomSum;
    leftRightSum_ = leftRightSum;
    TPrintMargins::Apply(report);
}

void TPrevForm::SetExport(TQXQuery* data, const QString& reportName, const TExcelFieldArray& columns,
                          const TExcelFieldArray& before, const TExcelFieldArray& after, bool numbering)
{
    exportData_ = data;
    exportName_ = reportName;
    exportColumns_ = columns;
    exportBefore_ = before;
    exportAfter_ = after;
    exportNumbering_ = numbering;
    Button_Excel->show();
}

void TPrevForm::SetPaperChoice(const QString& key, const QString& choices, int index)
{
    PaperChoiceMode = true;
    PaperChoiceKey = key;
    PaperChoices = choices;
    PaperChoiceIndex = index;
    Button_Set->show();
}

void TPrevForm::ShowReport(TReport& report)
{
    report.Prepare();
    OwnQRPre->SetReport(&report);
    OwnQRPre->SetZoom(100);
    // The first status uses "," and page moves use ", ", for example "总共3页,第1页".
    ShowStatus(",");
    showMaximized();
    raise();
    activateWindow();
}

int TPrevForm::PageCount() const
{
    return OwnQRPre->PageCount();
}

int TPrevForm::CurrentPage() const
{
    return OwnQRPre->PageIndex() + 1;
}

double TPrevForm::Zoom() const
{
    return OwnQRPre->Zoom();
}

QString TPrevForm::StatusText() const
{
    return statusLabel_->text();
}

void TPrevForm::GoToPage(int number)
{
    // For example, with 5 pages, 0 becomes page 1 and 9 becomes page 5. A report with no pages
    // still counts as page 1.
    OwnQRPre->SetPageIndex(qBound(1, number, qMax(1, PageCount())) - 1);
    ShowStatus(", ");
}

void TPrevForm::ShowStatus(const QString& separator)
{
    statusLabel_->setText("总共" + QString::number(PageCount()) + "页" + separator + "第" +
                          QString::number(CurrentPage()) + "页");
}

void TPrevForm::ZoomBy(double points)
{
    OwnQRPre->SetZoom(OwnQRPre->Zoom() + points);
}

void TPrevForm::PrintClick()
{
    TReport* report = OwnQRPre->Report();
    if (!report)
        return;
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        // Without a printer the report goes to a PDF file.
        const QString path = AskPdfFileName();
        if (!path.isEmpty())
            SaveAsPdf(path);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // The printer takes the report's prepared page layout, so the paper and margins match what the
    // preview shows.
    printer.setPageLayout(report->PreparedPage());
    printer.setDocName(report->ReportTitle);
    QPrintDialog dialog(&printer, this);
    // The dialog offers pages 1 to the report's page count.
    dialog.setMinMax(1, report->PageCount());
    if (TModalHook::Exec(dialog) == QDialog::Accepted)
        report->PrintTo(printer);
}

void TPrevForm::SavePdfClick()
{
    if (!OwnQRPre->Report())
        return;
    const QString path = AskPdfFileName();
    if (!path.isEmpty())
        SaveAsPdf(path);
}

QString TPrevForm::AskPdfFileName()
{
    const TReport* report = OwnQRPre->Report();
    // The folder the operator keeps his documents in, where the spreadsheet
    // exports go too; never the program's own folder.
    const QString folder = TQXExcel::ExportFolder();
    // The folder is created first so the dialog can open in it.
    QDir().mkpath(folder);
    // An untitled or missing report is proposed as "报表.pdf".
    const QString name = report && !report->ReportTitle.isEmpty() ? report->ReportTitle : QString("报表");
    QFileDialog dialog(this, "保存为PDF", QDir(folder).filePath(name + ".pdf"), "PDF 文件 (*.pdf)");
    dialog.setObjectName("PdfFileDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("pdf");
    // Qt's own dialog, so that it runs through the modal hook like every other.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Cancelling gives an empty path, which both callers skip.
    if (TModalHook::Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void TPrevForm::SaveAsPdf(const QString& path)
{
    TReport* report = OwnQRPre->Report();
    if (!report)
        return;
    if (report->SaveAsPdf(path))
        ShowDone("PDF文件成功保存到：" + QDir::toNativeSeparators(path), this);
    else
        ShowError("PDF文件保存错误", this);
}

void TPrevForm::SetClick()
{
    if (PaperChoiceMode)
        ChoosePaper();
    else
        EditMargins();
}

void TPrevForm::EditMargins()
{
    if (!marginReport_) {
        ShowInfo("没有报表对象", this);
        return;
    }
    TReport& report = *marginReport_;
    const QMarginsF current = report.Page.margins(QPageLayout::Millimeter);
    TSetPrintForm form(this);
    // The form takes top, bottom, left and right in millimetres, followed by the two sums given to
    // LoadMargins.
    form.SetMargins(current.top(), current.bottom(), current.left(), current.right(), topBottomSum_,
                    leftRightSum_);
    if (form.RunModal() != QDialog::Accepted)
        return;
    // QMarginsF takes left, top, right, bottom, which is a different order from the form's
    // getters.
    report.Page.setMargins(QMarginsF(form.Left(), form.Top(), form.Right(), form.Bottom()));
    if (!TPrintMargins::Store(report.Name, form.Top(), form.Bottom(), form.Left(), form.Right()))
        ShowError("设置参数保存错误", this);
    // The pages are already prepared, so the new margins show only after the preview is opened
    // again.
    ShowInfo("请关闭打印预览窗口后，再重新打开", this);
}

void TPrevForm::ChoosePaper()
{
    if (PaperChoices.isEmpty())
        return;
    QStringList options;
    QList<bool> special;
    // Entries are separated by ';'. special keeps the same index as options, so the chosen index
    // selects its flag.
    for (const QString& entry : PaperChoices.split(';')) {
        const bool marked = entry.contains(SpecialPaperMark);
        options << (marked ? entry.mid(SpecialPaperPrefixLength) : entry);
        special << marked;
    }
    TSelectItemQueryForm form(this);
    form.SetOptions(options);
    form.setWindowTitle("打印设置");
    form.SetItemIndex(PaperChoiceIndex);
    if (form.RunModal() != QDialog::Accepted)
        return;
    const int chosen = form.ItemIndex();
    // Cancelling, choosing nothing or choosing the current entry writes nothing.
    if (chosen < 0 || chosen == PaperChoiceIndex)
        return;
    // The chosen index is stored as text, under "Set" + key for a marked entry and under the key
    // itself otherwise.
    RegWriteString(special[chosen] ? "Set" + PaperChoiceKey : PaperChoiceKey, QString::number(chosen));
    PaperChoiceIndex = chosen;
    ShowInfo("请关闭打印预览窗口后，再重新打开", this);
}

void TPrevForm::ExcelClick()
{
    // Without an export target, the export button does nothing.
    if (exportTarget_)
        exportTarget_->Export(exportData_, exportName_, exportNumbering_, exportColumns_, exportBefore_, exportAfter_);
}
