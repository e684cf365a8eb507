/*
 * Runs the import dialog. The operator picks an allowed kind, a file and an encoding, and
 * PreviewClick checks every row without writing. ImportClick previews again, asks when some rows
 * are refused, and then runs the accepting pass. RunImport holds the work both share: it reads the
 * file and runs TImporter under a progress window. Any edit to the kind, the encoding or the path
 * clears previewed_ and disables 导入, so only a fresh preview can enable it.
 */
#include "ImportForm.h"

#include "ImportFile.h"
#include "ImportKinds.h"
#include "MessageBoxes.h"
#include "ModalHook.h"
#include "Rights.h"
#include "Session.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shown only when the work lasts longer than this.
constexpr int ProgressDelayMs = 800;

} // namespace

TImportForm::TImportForm(QWidget* parent) : TQXDialog(parent)
{
    setObjectName("ImportForm");
    setWindowTitle("从电子表格导入资料");
    BuildControls();
    resize(720, 520);
}

// Every name in TImportKinds::Names has a case in ByName, so kind always holds a value here. The
// rights check uses the kind's compose and program names for the session user.
QStringList TImportForm::AllowedKinds()
{
    QStringList allowed;
    for (const QString& name : TImportKinds::Names()) {
        const std::optional<TImportKind> kind = TImportKinds::ByName(name);
        if (IsSysUser || TRights::Read(MainDatabaseName, kind->ComposeName, kind->ProgramName, SessionUserId).Add)
            allowed << name;
    }
    return allowed;
}

void TImportForm::BuildControls()
{
    KindBox = new QComboBox(this);
    KindBox->setObjectName("KindBox");
    // The box shows the title and keeps the kind's name as item data, which RunImport reads back.
    for (const QString& name : AllowedKinds())
        KindBox->addItem(TImportKinds::TitleOf(name), name);
    FileEdit = new QLineEdit(this);
    FileEdit->setObjectName("FileEdit");
    BrowseButton = new QPushButton("选择文件...", this);
    BrowseButton->setObjectName("BrowseButton");
    EncodingBox = new QComboBox(this);
    EncodingBox->setObjectName("EncodingBox");
    // Empty data stands for the automatic choice; the other items carry the name passed to
    // TCsvReader::EncodingByName.
    EncodingBox->addItem("自动识别", "");
    EncodingBox->addItem("UTF-8", "utf-8");
    EncodingBox->addItem("GBK", "gbk");
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(FileEdit, 1);
    fileRow->addWidget(BrowseButton);
    auto* fields = new QFormLayout;
    fields->addRow("导入资料", KindBox);
    fields->addRow("文件(.xlsx 或 CSV)", fileRow);
    fields->addRow("CSV 文件编码", EncodingBox);

    SummaryLabel = new QLabel("第一行是列名,如 车辆牌号、车辆类别、所属部门;类别和部门写名称或从最上一级起的路径(货车/重型货车)",
                              this);
    SummaryLabel->setObjectName("SummaryLabel");
    SummaryLabel->setWordWrap(true);
    ReportView = new QPlainTextEdit(this);
    ReportView->setObjectName("ReportView");
    ReportView->setReadOnly(true);

    PreviewButton = new QPushButton("预览", this);
    PreviewButton->setObjectName("PreviewButton");
    ImportButton = new QPushButton("导入", this);
    ImportButton->setObjectName("ImportButton");
    ImportButton->setEnabled(false);
    CloseButton = new QPushButton("关闭", this);
    CloseButton->setObjectName("CloseButton");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(PreviewButton);
    buttons->addWidget(ImportButton);
    buttons->addWidget(CloseButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(SummaryLabel);
    layout->addWidget(ReportView, 1);
    layout->addLayout(buttons);
    SetCloseButton(CloseButton);

    connect(BrowseButton, &QPushButton::clicked, this, [this] { ChooseFile(); });
    connect(PreviewButton, &QPushButton::clicked, this, [this] { PreviewClick(); });
    connect(ImportButton, &QPushButton::clicked, this, [this] { ImportClick(); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    // A change to the kind, the encoding or the path makes the last preview void.
    connect(KindBox, &QComboBox::currentIndexChanged, this, [this] { Changed(); });
    connect(EncodingBox, &QComboBox::currentIndexChanged, this, [this] { Changed(); });
    connect(FileEdit, &QLineEdit::textChanged, this, [this] { Changed(); });
}

// What was previewed no longer holds.
void TImportForm::Changed()
{
    previewed_ = false;
    ImportButton->setEnabled(false);
}

void TImportForm::ChooseFile()
{
    // Opens in the folder of whatever path is typed so far.
    QFileDialog dialog(this, "选择要导入的文件", QFileInfo(FileEdit->text()).absolutePath(),
                       "电子表格和 CSV 文件 (*.xlsx *.csv *.txt);;所有文件 (*)");
    dialog.setObjectName("ImportFileDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (TModalHook::Exec(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        FileEdit->setText(dialog.selectedFiles().constFirst());
}

bool TImportForm::RunImport(TImporter::TMode mode, TImportReport& report)
{
    const QString name = KindBox->currentData().toString();
    const std::optional<TImportKind> kind = TImportKinds::ByName(name);
    if (!kind) {
        ShowInfo("必须选择要导入的资料", this);
        return false;
    }
    TTextEncoding encoding = TTextEncoding::Detect;
    TCsvReader::EncodingByName(EncodingBox->currentData().toString(), encoding);
    TImportSheet sheet;
    QString error;
    if (!TImportFile::Read(FileEdit->text().trimmed(), encoding, sheet, error)) {
        // A file that cannot be read still yields a report, holding only the title and the read
        // error, for ShowReport to show.
        report = {.Title = kind->Title, .FileError = error};
        return false;
    }
    // The maximum starts at the sheet's row count; the callback below may reset it to the total
    // the importer reports.
    QProgressDialog progress(mode == TImporter::TMode::Preview ? "正在检查各行资料..." : "正在导入资料...", "停止",
                             0, static_cast<int>(sheet.Rows.size()), this);
    progress.setObjectName("ImportProgress");
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    // Short runs end before the window would appear, so it shows only for work lasting over 800
    // ms.
    progress.setMinimumDuration(ProgressDelayMs);
    // The callback returns false once 停止 was pressed, which is how the run learns to stop.
    report = TImporter::Run(*kind, sheet, mode, [&progress](int done, int total) {
        progress.setMaximum(total);
        progress.setValue(done);
        return !progress.wasCanceled();
    });
    // Success needs a run that was not stopped and a positive HeaderRow.
    return !report.Stopped && report.HeaderRow > 0;
}

void TImportForm::ShowReport(const TImportReport& report)
{
    SummaryLabel->setText(report.Summary());
    ReportView->setPlainText(report.Text());
}

void TImportForm::PreviewClick()
{
    TImportReport report;
    previewed_ = RunImport(TImporter::TMode::Preview, report);
    ShowReport(report);
    // 导入 is offered only after a successful preview that has at least one row to add.
    ImportButton->setEnabled(previewed_ && !report.Added.isEmpty());
}

void TImportForm::ImportClick()
{
    if (!previewed_)
        return;
    TImportReport preview;
    // The file is checked again because it may have changed since the first preview; a failure
    // shows that report and ends here.
    if (!RunImport(TImporter::TMode::Preview, preview))
        return ShowReport(preview);
    // The operator is asked only when rows are refused, with both counts, e.g. 2 refused and the
    // number that can be added.
    if (!preview.Refused.isEmpty()
        && !AskYes("有 " + QString::number(preview.Refused.size()) + " 行不能导入,是否只导入可以增加的 "
                   + QString::number(preview.Added.size()) + " 行"))
        return;
    TImportReport report;
    // The return value is not needed; the report shows the outcome either way.
    RunImport(TImporter::TMode::Accepted, report);
    ShowReport(report);
    // Clearing the preview means a second import of the same file needs a new 预览 first.
    Changed();
    if (report.Written)
        ShowDone("成功导入 " + QString::number(report.Added.size()) + " 行" + report.Title, this);
}
