/*
 * Builds the 数据修复管理窗口 dialog and runs the repair. A server database is refused. Otherwise the data
 * directory is first copied to a dated folder the operator picks, and then TTableRebuilder
 * rebuilds the database's tables on a worker thread. The dialog's own bar is fed by a timer that
 * reads counters the worker updates, alongside the working window's bar. The report then becomes
 * lines in the message-list window, or a single done notice when there is nothing to list. The
 * progress area takes the long warning's place only while a repair runs.
 */
#include "DataRebuildForm.h"

#include "Clock.h"
#include "DatabaseEngine.h"
#include "ErrorMsgForm.h"
#include "FileRoutines.h"
#include "MessageBoxes.h"
#include "ModalHook.h"
#include "OpenDirDialog.h"
#include "QXThread.h"
#include "Session.h"
#include "TableRebuilder.h"
#include "ThreadConnection.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>

namespace {

const QString DashedLine = "---------------------------------------------------";

QLabel* RedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    return label;
}

// True when `path` is `directory` or lies inside it.
bool Inside(const QString& path, const QString& directory)
{
    // Both paths are made absolute and cleaned; the added slash keeps "/data2" from counting as
    // inside "/data".
    const QString inner = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString outer = QDir::cleanPath(QFileInfo(directory).absoluteFilePath());
    return inner == outer || inner.startsWith(outer + "/");
}

QString RepairedLine(const TTableRepair& table)
{
    if (table.RowsLost == 0)
        return table.Table + " 数据文件已修复，没有丢失记录";
    return table.Table + " 数据文件已修复，有 " + QString::number(table.RowsLost) + " 条记录不能读出";
}

} // namespace

TDataRebuildForm::TDataRebuildForm(QWidget* parent)
    : TQXDialog(parent),
      WarningLabel(RedLabel("到软件所在的目录下的data目录,把data目录复制到其他地方作个备份,然后用系统管理菜单下的数据修复!",
                            this)),
      Label1(RedLabel("如果数据库文件损坏，可在此按修复按钮修复数据，如果数据库能正常备份，就说明数据库文件是好的，"
                      "就不要使用数据修复功能，以免修复过程发生错误后，影响系统使用！修复前请先将软件安装目录下的data"
                      "文件夹复制到其他地方备份下,如果修复失败用备份的data文件做手工修复!!!",
                      this)),
      ProgressLabel(new QLabel("修复进度:", this)),
      PBProgressBar(new QProgressBar(this)),
      button_repair(new QPushButton("修复", this)),
      button_close(new QPushButton("关闭", this)),
      QXThread(new TQXThread(this))
{
    setObjectName("DataRebuildForm");
    setWindowTitle("数据修复管理窗口");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedWidth(520);

    PBProgressBar->setObjectName("PBProgressBar");
    auto* progress = new QHBoxLayout;
    progress->addWidget(ProgressLabel);
    progress->addWidget(PBProgressBar, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button_repair);
    buttons->addWidget(button_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(WarningLabel);
    layout->addWidget(Label1);
    layout->addLayout(progress);
    layout->addStretch();
    layout->addLayout(buttons);

    QXThread->Caption = "正在修复数据.....";
    QXThread->ProgressBar1 = true;
    QXThread->Cancellable = true;

    SetCloseButton(button_close);
    connect(button_repair, &QPushButton::clicked, this, &TDataRebuildForm::RepairClick);
    connect(button_close, &QPushButton::clicked, this, &QDialog::reject);
    // The progress area stays hidden until a repair starts, and the long warning shows in its
    // place.
    ShowProgressArea(false);
    CentreOnScreen();
}

QString TDataRebuildForm::SafetyCopyName(const QString& directory)
{
    // For "D:/bak/" this gives "D:/bak/Vekora数据修复前" followed by the minute in yyyy-MM-dd hh.mm
    // form and "备份文件"; the directory must bring its own trailing separator.
    return directory + "Vekora" + "数据修复前" + TClock::Now().toString("yyyy-MM-dd hh.mm") + "备份文件";
}

void TDataRebuildForm::ShowProgressArea(bool shown)
{
    Label1->setVisible(!shown);
    ProgressLabel->setVisible(shown);
    PBProgressBar->setVisible(shown);
}

void TDataRebuildForm::RepairClick()
{
    if (TDatabaseEngine::IsServer(MainDatabaseName)) {
        ShowInfo(TDatabaseEngine::ServerToolsMessage("修复数据表"), this);
        return;
    }
    // Repair runs only after the safety copy succeeds, so a cancelled picker or a failed copy
    // leaves the database untouched.
    if (MakeSafetyCopy())
        Repair();
}

bool TDataRebuildForm::MakeSafetyCopy()
{
    ShowInfo("修复前需要备份一下数据库文件,请选择保存备份文件的位置", this);
    TOpenDirDialog picker;
    if (!picker.Execute())
        return false;
    if (!DirExists(DataDir)) {
        ShowInfo("数据库目录不存在,不能修复: " + DataDir, this);
        return false;
    }
    const QString target = SafetyCopyName(picker.Directory);
    const QString source = DataDir;
    bool copied = false;
    // A copy inside the data directory would copy itself without end.
    if (!Inside(target, source)) {
        // The caption is set on each use because Repair reuses the same working window with its
        // own caption.
        QXThread->Caption = "正在备份数据.....";
        QXThread->Run([&copied, &source, &target](TWorkProgress&) { copied = CopyFiles(source, target); });
        QXThread->Stop();
    }
    // A target inside the data directory leaves copied false, so it is reported as a failed copy.
    if (!copied) {
        ShowInfo("数据库文件备份失败", this);
        return false;
    }
    ShowDone("数据库文件成功备份到：" + target, this);
    return true;
}

void TDataRebuildForm::Repair()
{
    ShowProgressArea(true);
    // A 0..0 range shows a busy bar until the first table count arrives.
    PBProgressBar->setRange(0, 0);
    PBProgressBar->setValue(0);
    // The counters are atomic because the worker writes them while the timer reads them on the
    // interface thread.
    std::atomic<int> done = 0;
    std::atomic<int> count = 0;
    // The dialog's own bar follows the work as the working window's does.
    QTimer follow;
    connect(&follow, &QTimer::timeout, this, [this, &done, &count] {
        // With 5 tables the range is 0..4 and the index counts from 0, so the last table fills the
        // bar; before any table, count 0 gives 0..0.
        PBProgressBar->setRange(0, std::max(count.load() - 1, 0));
        PBProgressBar->setValue(done.load());
    });
    follow.start(50);
    const QString databaseFile = TThreadConnection::FileOf(MainDatabaseName);
    TRepairReport report;
    QXThread->Caption = "正在修复数据.....";
    QXThread->Run([&](TWorkProgress& progress) {
        report = TTableRebuilder::Run(
            databaseFile,
            [&](int index, int tables) {
                done = index;
                count = tables;
                // The working window's first bar gets the same 0..tables-1 range as the dialog's.
                progress.SetMaximum(1, std::max(tables - 1, 0));
                progress.SetPosition(1, index);
            },
            [&progress] { return progress.CancelRequested(); });
    });
    QXThread->Stop();
    follow.stop();
    // This last update after the timer stops makes the bar show the final index, even if that
    // report came after the timer's last tick.
    PBProgressBar->setRange(0, std::max(count.load() - 1, 0));
    PBProgressBar->setValue(done.load());
    // What the repair did counts: "停止" pressed after the last table stops nothing.
    if (report.Cancelled)
        ShowInfo("数据修复已停止,数据库文件没有改变", this);
    else
        ShowLines(ReportLines(report));
    // The warning comes back only after the report has been shown and closed.
    ShowProgressArea(false);
}

QStringList TDataRebuildForm::ReportLines(const TRepairReport& report)
{
    QStringList lines;
    // A general failure heads the list, ahead of the lines for each table.
    if (!report.Failure.isEmpty())
        lines << report.Failure << DashedLine;
    for (const TTableRepair& table : report.Tables) {
        switch (table.Outcome) {
        // Sound tables add no line. The list is therefore empty only when there is no failure,
        // every table is sound and nothing was replaced.
        case TTableRepair::Sound:
            break;
        case TTableRepair::StructureError:
            lines << table.Table + " 数据文件数据结构错误，不能修复！" << DashedLine;
            break;
        case TTableRepair::RebuildFailed:
            lines << table.Table + " 数据文件修复失败！" << DashedLine;
            break;
        case TTableRepair::Repaired:
            lines << RepairedLine(table) << DashedLine;
            break;
        }
    }
    // Each table was repaired, or left as it was, on its own.
    if (report.Replaced)
        lines << (report.HasFailures() ? "能修复的数据表已修复,不能修复的数据表保持原样" : "数据库文件修复完成");
    return lines;
}

void TDataRebuildForm::ShowLines(const QStringList& lines)
{
    // An empty list shows a plain done notice instead of the message-list window.
    if (lines.isEmpty()) {
        ShowDone("数据库文件修复完成", this);
        return;
    }
    TErrorMsgForm messages(this);
    messages.SetLines(lines);
    messages.raise();
    // The message-list window runs modally, so the progress area is hidden only after it closes.
    TModalHook::Exec(messages);
}
