#pragma once

#include "QXDialog.h"

#include <QStringList>

class QLabel;
class QProgressBar;
class QPushButton;
class TQXThread;
struct TRepairReport;

// "数据修复管理窗口": copies the data directory to a folder the operator
// chooses, then checks every table of the database and rebuilds the damaged
// ones, with a progress bar; what went wrong is listed in the message-list
// window at the end.
class TDataRebuildForm : public TQXDialog
{
    Q_OBJECT

public:
    explicit TDataRebuildForm(QWidget* parent = nullptr);

    QLabel* WarningLabel;
    QLabel* Label1;
    QLabel* ProgressLabel;
    QProgressBar* PBProgressBar;
    QPushButton* button_repair;
    QPushButton* button_close;
    TQXThread* QXThread;

    // The name of the safety copy for the chosen directory (ending with a
    // separator) at the current moment.
    static QString SafetyCopyName(const QString& directory);
    // The lines the message-list window shows for a repair; none when all
    // tables were sound.
    static QStringList ReportLines(const TRepairReport& report);

private:
    void RepairClick();
    // True when the safety copy was made.
    bool MakeSafetyCopy();
    void Repair();
    void ShowProgressArea(bool shown);
    void ShowLines(const QStringList& lines);
};
