#pragma once

#include "ButtonRow.h"
#include "FunctionKeys.h"
#include "PopButtons.h"
#include "QXBaseForm.h"
#include "RecordRules.h"

#include <QPointer>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class TPopFormHost;
class TQXDataSource;
class TQXQuery;

// The base of the pop-up pickers and editors that are screens of their own
// (TQXBaseForm): one data set (Query) with its data source (DS) bound to a
// row of push buttons, the operator's rights for it, and OK / close results.
// The caller makes it, opens or lets it open Query, runs it with RunModal and
// on OK reads the current row of Query. Closing hides it; the caller frees it.
class TQXBasePopForm : public TQXBaseForm
{
    Q_OBJECT

public:
    explicit TQXBasePopForm(QWidget* owner = nullptr);

    TQXQuery* Query;
    TQXDataSource* DS;
    QWidget* Panel1; // the screen area
    QWidget* Panel2; // the buttons
    QPushButton* Button_add;
    QPushButton* button_edit;
    QPushButton* button_delete;
    QPushButton* button_find;
    QPushButton* button_save;
    QPushButton* button_cancel;
    QPushButton* Button_Print;
    QPushButton* button_Ok;
    QPushButton* button_close;
    TFieldsDataArray FieldsData;
    // Set by 增加: a row was added while the window was open.
    bool RowAdded = false;

    // Shows the form modally through TModalHook; QDialog::Accepted after
    // 确定, QDialog::Rejected otherwise.
    int RunModal();

    // Layout of the screen area, and of the button row (buttons a screen
    // adds go in here).
    QVBoxLayout* ScreenLayout() const { return screenLayout_; }
    QHBoxLayout* ButtonLayout() const { return buttonRow_.Layout(); }

    // The button handlers; each button and its key call them.
    virtual void AddClick();
    virtual void EditClick();
    virtual void DeleteClick();
    virtual void FindClick() {}
    virtual void SaveClick();
    virtual void CancelClick();
    virtual void PrintClick() {}
    virtual void OkClick();
    virtual void CloseClick();

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;
    // Closes the window with `result`; a refused close leaves the result
    // at cancel.
    void Finish(int result);

private:
    void ReadRights();

    QVBoxLayout* screenLayout_;
    TButtonRow buttonRow_;
    TPopButtons buttons_;
    QPointer<TPopFormHost> host_;
    int modalResult_ = 0;
    TFunctionKeys keys_;
};
