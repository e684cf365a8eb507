/*
 * Puts a guard in front of every page change of a tab widget. The replaced tab bar turns left
 * clicks on another tab and Left/Right keys into RequestPage calls, and the widget's own key
 * handler does the same for Ctrl+Tab and Ctrl+PageUp/Down. RequestPage asks CanChangePage first.
 * CanChangePage refuses while any watched data source's data set is being edited, and refuses to
 * leave the first page while the master query is empty; otherwise OnChanging decides.
 * BeforeShowPage runs and the index is set only after the guard agrees.
 */
#include "QXPageControl.h"

#include "MessageBoxes.h"
#include "QXDataSource.h"
#include "QXQuery.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>

namespace {

// A tab bar that asks its page control before a click or a key changes page.
class TGuardedTabBar : public QTabBar
{
public:
    explicit TGuardedTabBar(TQXPageControl* pages) : QTabBar(pages), pages_(pages) {}

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        const int index = tabAt(event->position().toPoint());
        // Only a left press on a different tab is intercepted. The event is accepted without
        // calling the base handler, so the bar never switches by itself, even when the guard
        // refuses.
        if (index >= 0 && index != currentIndex() && event->button() == Qt::LeftButton) {
            pages_->RequestPage(index);
            event->accept();
            return;
        }
        QTabBar::mousePressEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // Left gives -1 and Right +1; any other key gives 0 and goes to the base handler.
        const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
        if (step != 0) {
            const int index = currentIndex() + step;
            // At the first or last tab the key is still accepted, so it does nothing rather than
            // wrapping round.
            if (index >= 0 && index < count())
                pages_->RequestPage(index);
            event->accept();
            return;
        }
        QTabBar::keyPressEvent(event);
    }

    // The wheel is swallowed, because the base bar would otherwise change tabs without asking the
    // guard.
    void wheelEvent(QWheelEvent* event) override { event->accept(); }

private:
    TQXPageControl* pages_;
};

} // namespace

TQXPageControl::TQXPageControl(QWidget* parent) : QTabWidget(parent)
{
    setTabBar(new TGuardedTabBar(this));
    tabBar()->setCursor(Qt::PointingHandCursor);
}

bool TQXPageControl::CanChangePage()
{
    for (TQXDataSource* source :
         {DataSource1.data(), DataSource2.data(), DataSource3.data(), DataSource4.data(), DataSource5.data(),
          DataSource6.data(), DataSource7.data()}) {
        // A pointer that is null, because the source was never set or has been destroyed, is
        // skipped, and so is a source without a data set.
        if (source && source->DataSet() && source->DataSet()->IsEditing()) {
            ShowInfo("必须先保存或取消新增的数据或修改后的数据", this);
            return false;
        }
    }
    if (QyMaster && QyMaster->IsEmpty()) {
        if (currentIndex() == 0) {
            ShowInfo("没有主档数据记录，不能改变页面", this);
            return false;
        }
        // With an empty master, leaving any page other than the first is allowed without asking
        // OnChanging.
        return true;
    }
    // Without an OnChanging handler the change is allowed.
    return !OnChanging || OnChanging();
}

bool TQXPageControl::RequestPage(int index)
{
    // Asking for the current page returns false without running the guard, so no message appears.
    if (index == currentIndex() || !CanChangePage())
        return false;
    if (BeforeShowPage)
        BeforeShowPage(index);
    setCurrentIndex(index);
    return true;
}

void TQXPageControl::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Tab and Ctrl+PageUp/Down change page too: through the guard.
    const bool next = (event->modifiers() & Qt::ControlModifier)
                      && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_PageDown);
    const bool back = (event->modifiers() & Qt::ControlModifier)
                      && (event->key() == Qt::Key_Backtab || event->key() == Qt::Key_PageUp);
    if ((next || back) && count() > 1) {
        // Going back adds count()-1 instead of subtracting 1, which keeps the sum non-negative.
        // With 3 pages, back from page 0 gives (0 + 2) % 3 = 2, the last page, and forward from
        // page 2 gives (2 + 1) % 3 = 0.
        RequestPage((currentIndex() + (next ? 1 : count() - 1)) % count());
        event->accept();
        return;
    }
    QTabWidget::keyPressEvent(event);
}
