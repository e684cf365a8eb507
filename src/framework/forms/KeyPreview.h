#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

// Lets a window see key presses before its controls do: while the window is
// alive, every key press aimed at a widget of that window goes to `handler`
// first; the handler returns true when it used the key.
class TKeyPreview : public QObject
{
    Q_OBJECT

public:
    using THandler = std::function<bool(QKeyEvent& key, QWidget* target)>;

    TKeyPreview(QWidget* window, THandler handler);
    ~TKeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    THandler handler_;
};
