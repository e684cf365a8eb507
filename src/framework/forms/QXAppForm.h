#pragma once

#include "FunctionKeys.h"
#include "QXBaseForm.h"
#include "ToolGlyphs.h"

#include <QPointer>

class QToolButton;
class QVBoxLayout;
class TFormToolBar;

// A screen with the standard tool bar of fourteen buttons (captions under the
// pictures) and the function keys F5 to F12, which the form handles before
// any control sees them.
class TQXAppForm : public TQXBaseForm
{
    Q_OBJECT

public:
    explicit TQXAppForm(QWidget* owner = nullptr);

    TFormToolBar* ToolBar1;
    QToolButton* button_add;
    QToolButton* button_edit;
    QToolButton* button_delete;
    QToolButton* button_save;
    QToolButton* button_cancel;
    QToolButton* button_find;
    QToolButton* button_First;
    QToolButton* button_Prior;
    QToolButton* button_next;
    QToolButton* button_Last;
    QToolButton* Button_Other;
    QToolButton* button_check;
    QToolButton* button_print;
    QToolButton* button_close;
    bool IsChecked = false;
    // The list or tree the operator browses with; it takes the focus back
    // after a save or cancel (the tool bar does when none is set).
    QPointer<QWidget> BrowseControl;

    // The area below the tool bar where a screen puts its own controls.
    QVBoxLayout* ClientLayout() const { return clientLayout_; }

protected:
    // The handlers of the buttons; each button and its key call them.
    virtual void AddClick() {}
    virtual void EditClick() {}
    virtual void DeleteClick() {}
    virtual void SaveClick();
    virtual void CancelClick() {}
    virtual void FindClick() {}
    virtual void FirstClick() {}
    virtual void PriorClick() {}
    virtual void NextClick() {}
    virtual void LastClick() {}
    virtual void OtherClick() {}
    virtual void CheckClick();
    virtual void PrintClick() {}
    virtual void CloseClick();

    TFunctionKeys& FunctionKeys() { return keys_; }
    // Gives the focus to BrowseControl when it is shown, else to the tool bar.
    void FocusBrowseControl();

private:
    QToolButton* AddButton(const QString& name, const QString& caption, TToolGlyphs::TKind glyph,
                           void (TQXAppForm::*handler)());
    QVBoxLayout* clientLayout_;
    TFunctionKeys keys_;
};
