/*
 * Builds the 数据删除选择窗口: five radio options in a group box, plus 确定 and 关闭 buttons. The group is
 * enabled only for an operator with the add right. 确定, or Escape, refuses on a server database or
 * when no option is chosen. Otherwise it asks for a year through a year dialog made on first need
 * (or for a yes on the whole-data option), then runs TOutdatedDataDeleter on a worker through
 * QXThread with cancelling allowed. The result's Deleted, Cancelled and Packed flags choose the
 * closing message, and files that could not be removed are listed afterwards.
 */
#include "DeleteDataForm.h"

#include "DatabaseEngine.h"
#include "MessageBoxes.h"
#include "OutdatedDataDeleter.h"
#include "QXChild.h"
#include "QXThread.h"
#include "Session.h"
#include "ThreadConnection.h"
#include "YearForm.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// ItemIndex returns positions in this list, so the order of the captions is the option number
// handed to TOutdatedDataDeleter.
const QStringList& OptionCaptions()
{
    static const QStringList captions = {
        "删除小于等于指定年份的车辆工作任务资料", "删除小于等于指定年份的车辆维修资料",
        "删除小于等于指定年份的资金收支资料",     "删除小于等于指定年份的事务提醒资料",
        "删除全部数据资料",
    };
    return captions;
}

} // namespace

TDeleteDataForm::TDeleteDataForm(QWidget* owner)
    : TQXBaseForm(owner),
      RadioGroup1(new QGroupBox(this)),
      button_ok(new QPushButton("确定", this)),
      button_close(new QPushButton("关闭", this)),
      QXThread(new TQXThread(this))
{
    setObjectName("DeleteDataForm");
    setWindowTitle("数据删除选择窗口");
    ComposeName = "系统管理";
    ProgramName = "过时数据删除";

    // The button group makes the radios exclusive; none is checked at first, so ItemIndex gives -1
    // until the operator picks one.
    auto* choices = new QButtonGroup(this);
    auto* optionLayout = new QVBoxLayout(RadioGroup1);
    for (const QString& caption : OptionCaptions()) {
        auto* option = new QRadioButton(caption, RadioGroup1);
        choices->addButton(option);
        optionLayout->addWidget(option);
        // Options keeps the caption order, which ItemIndex relies on.
        Options << option;
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button_ok);
    buttons->addWidget(button_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RadioGroup1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    QXThread->Kind = TOptionKind::crDelete;
    QXThread->Cancellable = true;

    connect(button_ok, &QPushButton::clicked, this, &TDeleteDataForm::OkClick);
    connect(button_close, &QPushButton::clicked, this, &QWidget::close);
    // Escape answers like "确定".
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &TDeleteDataForm::OkClick);
}

TDeleteDataForm::~TDeleteDataForm() = default;

void TDeleteDataForm::FormShow()
{
    TQXBaseForm::FormShow();
    // Without the add right the whole group is disabled, and OkClick then refuses.
    const TRightsRecord rights = QXChild->ReadRights(ComposeName, ProgramName, SessionUserId);
    RadioGroup1->setEnabled(rights.Add);
}

int TDeleteDataForm::ItemIndex() const
{
    for (int index = 0; index < Options.size(); ++index) {
        if (Options.at(index)->isChecked())
            return index;
    }
    return -1;
}

void TDeleteDataForm::OkClick()
{
    if (TDatabaseEngine::IsServer(MainDatabaseName)) {
        ShowInfo(TDatabaseEngine::ServerToolsMessage("删除过时数据"), this);
        return;
    }
    const int option = ItemIndex();
    // A disabled group is refused with the same message as no choice, even if a radio is checked.
    if (option < 0 || !RadioGroup1->isEnabled()) {
        ShowInfo("必须选择一个删除选项", this);
        return;
    }
    QXThread->Caption = "正在删除数据.....";
    // The year stays 0 for the option that needs no year.
    int year = 0;
    if (TOutdatedDataDeleter::NeedsYear(option)) {
        if (!AskYear(year))
            return;
    } else if (!AskYes("是否删除全部数据库资料")) {
        return;
    }
    Delete(option, year);
}

bool TDeleteDataForm::AskYear(int& year)
{
    // The dialog is made once and kept for later calls; YearForm() exposes it.
    if (!yearForm_)
        yearForm_ = std::make_unique<TYearForm>(this);
    yearForm_->raise();
    yearForm_->activateWindow();
    if (yearForm_->RunModal() != QDialog::Accepted)
        return false;
    // QString::toInt gives 0 for text that is not a number, and that 0 is passed on as the year.
    year = yearForm_->Year().toInt();
    return true;
}

void TDeleteDataForm::Delete(int option, int year)
{
    // The paths are read here, on the interface thread, and reach the worker as locals captured by
    // reference.
    const QString databaseFile = TThreadConnection::FileOf(MainDatabaseName);
    const QString dataDirectory = DataDir;
    TOutdatedDataDeleter::TResult result;
    // result is filled inside the worker and read only after Run and Stop.
    QXThread->Run([&](TWorkProgress& progress) {
        result = TOutdatedDataDeleter::Run(databaseFile, dataDirectory, option, year,
                                           [&progress] { return progress.CancelRequested(); });
    });
    QXThread->Stop();
    if (!result.Deleted) {
        // One transaction: nothing was deleted.
        if (result.Cancelled)
            ShowInfo("数据删除已停止,没有删除任何数据", this);
        else
            ShowError("数据删除过程发生错误", this);
        return;
    }
    // Once rows are deleted, only the packing can have stopped or failed, and the message says
    // which, with the deleter's Error text.
    if (result.Packed)
        ShowDone("数据成功删除", this);
    else if (result.Cancelled)
        ShowInfo("数据已删除,数据表压缩已停止", this);
    else
        ShowError("数据已删除,但数据表压缩过程发生错误: " + result.Error, this);
    // The leftover files are listed whatever the packing outcome was.
    if (!result.FilesLeft.isEmpty())
        ShowInfo("下列文件不能删除:\n" + result.FilesLeft.join('\n'), this);
}
