#pragma once

#include "ThreadForm.h"

#include <QApplication>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Presses "停止" of the working window at the last moment: as soon as its
// first bar shows the work at its end. The window is looked for while the
// test's event loop runs (it is shown while the work runs off the interface
// thread).
class TLateStop
{
public:
    TLateStop()
    {
        watch_.setInterval(1);
        QObject::connect(&watch_, &QTimer::timeout, [this] { Watch(); });
        watch_.start();
    }

    // How often "停止" was pressed.
    int Presses() const { return presses_; }

private:
    void Watch()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* form = qobject_cast<TThreadForm*>(window);
            if (!form || form == form_ || !form->isVisible())
                continue;
            form_ = form;
            QObject::connect(form->ProgressBar1, &QProgressBar::valueChanged, form, [this, form](int value) {
                if (value > 0 && value == form->ProgressBar1->maximum() && form->button_stop->isEnabled()) {
                    QTest::mouseClick(form->button_stop, Qt::LeftButton);
                    ++presses_;
                }
            });
        }
    }

    QTimer watch_;
    QPointer<TThreadForm> form_;
    int presses_ = 0;
};
