#pragma once

#include "QXEdit.h"

#include <QIcon>
#include <QKeySequence>
#include <functional>

class QToolButton;

// How the button of a combo edit is drawn.
enum class TGlyphKind { gkCustom, gkDefault, gkDropDown, gkEllipsis };

// An edit with a button at its right end that opens a picker (or a date
// picker). The button, or ClickKey (Alt+Down) while the button has a width,
// raises OnButtonClick. With DirectInput off the text can only be set by the
// screen, not typed.
class TQXComboEdit : public TQXEdit
{
    Q_OBJECT

public:
    explicit TQXComboEdit(QWidget* parent = nullptr);

    std::function<void()> OnButtonClick;
    QKeySequence ClickKey{Qt::ALT | Qt::Key_Down};

    void SetButtonCaption(const QString& caption);
    void SetButtonHint(const QString& hint);
    void SetButtonWidth(int width);
    int ButtonWidth() const { return buttonWidth_; }
    void SetButtonEnabled(bool enabled);
    bool ButtonEnabled() const;
    void SetButtonVisible(bool visible);
    void SetGlyphKind(TGlyphKind kind);
    void SetGlyph(const QIcon& glyph);
    void SetDirectInput(bool direct);
    bool DirectInput() const { return directInput_; }
    QToolButton* Button() const { return button_; }
    void ClickButton();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool TypingAllowed() const override { return directInput_; }

private:
    void PlaceButton();

    QToolButton* button_;
    int buttonWidth_ = 21;
    bool directInput_ = true;
    TGlyphKind glyphKind_ = TGlyphKind::gkDefault;
};
