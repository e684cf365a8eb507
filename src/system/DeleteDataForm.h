#pragma once

#include "QXBaseForm.h"

#include <QList>
#include <memory>

class QGroupBox;
class QPushButton;
class QRadioButton;
class TQXThread;
class TYearForm;

// "数据删除选择窗口": deletes the work tasks, repairs, money movements or
// reminders of a year and the years before it, or the whole operational
// data, and packs the tables afterwards. Open only while no other screen
// is; the options answer only an operator with the add right.
class TDeleteDataForm : public TQXBaseForm
{
    Q_OBJECT

public:
    explicit TDeleteDataForm(QWidget* owner = nullptr);
    ~TDeleteDataForm() override;

    QGroupBox* RadioGroup1;
    QList<QRadioButton*> Options;
    QPushButton* button_ok;
    QPushButton* button_close;
    TQXThread* QXThread;

    // The chosen option (0-based), or -1.
    int ItemIndex() const;
    // The year dialog, once it was needed.
    TYearForm* YearForm() const { return yearForm_.get(); }

protected:
    void FormShow() override;

private:
    void OkClick();
    // The year typed into the year dialog; false when it was cancelled.
    bool AskYear(int& year);
    void Delete(int option, int year);

    std::unique_ptr<TYearForm> yearForm_;
};
