#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// What the working window shows while it waits: copying, deleting or
// searching.
enum class TOptionKind { crCopy, crDelete, crFind };

// The working window shown around long work: a busy indicator for the kind
// of work, three progress bars (bar 3, bar 2, bar 1 from the top, hidden
// until asked for) and a "停止" button that records a stop request. It has no
// border icons, stays on top and is not modal.
class TThreadForm : public QDialog
{
    Q_OBJECT

public:
    explicit TThreadForm(QWidget* parent = nullptr);

    QLabel* KindImage;
    QProgressBar* Animate1; // the busy indicator
    QProgressBar* ProgressBar1;
    QProgressBar* ProgressBar2;
    QProgressBar* ProgressBar3;
    QPushButton* button_stop;

    void SetKind(TOptionKind kind);
    TOptionKind Kind() const { return kind_; }
    // True once "停止" was pressed since the window was last shown.
    bool StopRequested() const { return stopRequested_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    TOptionKind kind_ = TOptionKind::crCopy;
    bool stopRequested_ = false;
};
