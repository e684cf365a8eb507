#pragma once

#include "QXDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// "注册窗口": the first run of a new database. The operator enters the company
// and the first administrator; the dialog writes company row G001, the
// administrator with every right, lets him set the numbering switches and
// logs him in.
class TEnrolForm : public TQXDialog
{
    Q_OBJECT

public:
    explicit TEnrolForm(QWidget* parent = nullptr);

    QLineEdit* CompanyNameEdit;
    QLineEdit* PostcodeEdit;
    QLineEdit* FaxEdit;
    QLineEdit* PhoneEdit;
    QLineEdit* AddressEdit;
    QLineEdit* UserIdEdit;
    QLineEdit* UserNameEdit;
    QLineEdit* PasswordEdit;
    QLineEdit* PasswordConfirmEdit;
    QComboBox* ImeBox;
    QPushButton* ButtonOK;
    QPushButton* ButtonClose;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A field of the dialog with the rule it is checked by.
    struct TField
    {
        QLineEdit* Edit;
        QString Caption;
        int MaxBytes;
        QString RequiredMessage; // empty: the field may stay empty
    };

    void Enrol();
    bool CheckFields();
    bool WriteCompany();
    bool WriteAdministrator();
    void StartSession();
    void GrantAllRights();
    QString Value(const QLineEdit* edit) const;

    QList<TField> fields_;
};
