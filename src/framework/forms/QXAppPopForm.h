#pragma once

#include "ButtonRow.h"
#include "FunctionKeys.h"
#include "PopButtons.h"
#include "QXDataDialog.h"
#include "RecordRules.h"

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class TQXNDBGrid;

// The base of the pop-up list editors: an edit area (Panel3) above a list
// (DBGrid in Panel1000) of one data set (Query), a row of buttons (Panel2)
// bound to its data source (DS), the operator's rights, and OK / close
// results. Closing is refused while a row is being added or edited. Closing
// hides the window; the caller frees it.
class TQXAppPopForm : public TQXDataDialog
{
    Q_OBJECT

public:
    explicit TQXAppPopForm(QWidget* parent = nullptr);

    QWidget* Panel3;    // the edit area above the list
    QWidget* Panel1000; // holds the list
    TQXNDBGrid* DBGrid;
    QWidget* Panel2;    // the buttons
    QPushButton* button_add;
    QPushButton* button_edit;
    QPushButton* button_delete;
    QPushButton* button_save;
    QPushButton* button_cancel;
    QPushButton* button_find;
    QPushButton* Button_Print;
    QPushButton* button_Ok;
    QPushButton* button_close;
    QString ComposeName;
    QString ProgramName;
    // The list's field rules; the screen fills them and hands them to Query.
    TFieldsDataArray FieldsData;

    bool EditRight() const { return editRight_; }
    bool PrintRight() const { return printRight_; }

    // Layouts of the edit area and of the button row.
    QVBoxLayout* EditLayout() const { return editLayout_; }
    QHBoxLayout* ButtonLayout() const { return buttonRow_.Layout(); }

    // The button handlers; each button and its key call them.
    virtual void AddClick();
    virtual void EditClick();
    virtual void DeleteClick();
    virtual void SaveClick();
    virtual void CancelClick();
    virtual void FindClick() {}
    virtual void PrintClick() {}
    virtual void OkClick();
    virtual void CloseClick();

    // Every way of closing (OK, close, the close box, Escape) passes the
    // close check first.
    void done(int result) override;

protected:
    // Screens that override the show handler call the inherited one first.
    void FormShow() override;
    // Reads the rights by ComposeName and ProgramName; without them the
    // edit right is granted, printing is not.
    virtual void ReadRights();
    // False refuses the close with its message.
    virtual bool CanClose();
    // Puts the buttons in the row in this order; others are left out.
    void ArrangeButtons(const QList<QPushButton*>& order);

    bool PreviewKey(QKeyEvent& key, QWidget* target) override;

    bool editRight_ = false;
    bool printRight_ = false;
    bool checkRight_ = false;

private:
    QVBoxLayout* editLayout_;
    TButtonRow buttonRow_;
    TPopButtons buttons_;
    TFunctionKeys keys_;
};
