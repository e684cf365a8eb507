#pragma once

#include <QColor>
#include <QObject>

class QWidget;

// Layout values every base form carries, and the input-method walk over the
// form's text controls.
class TQXSetForm : public QObject
{
    Q_OBJECT

public:
    explicit TQXSetForm(QObject* parent = nullptr);

    int ScreenWidth = 0;
    QString DataBaseName;
    QColor EditColor;
    QColor ColorOnFocus;

    // Gives `imeName` to the text controls of `form` (typed-number and date
    // edits get none; controls with Tag 100 are skipped). The desktop chooses
    // the input method itself here, so the name is only kept on each control
    // (property "ImeName") and offered back.
    static void ApplyInputMethod(QWidget* form, const QString& imeName);
};
