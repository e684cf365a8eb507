#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class TQXDataSource;
class TQXQuery;

// A page of the vehicle screen over rows of the current vehicle (pictures,
// documents, and the work tasks and repairs, which another area supplies).
// While the page is shown the screen hands its tool bar to it: cancel acts
// on Records(), the other buttons call the page.
class TCarPage : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // The list cancel acts on; nullptr when rows change in dialogs only.
    virtual TQXQuery* Records() const = 0;
    virtual TQXDataSource* Source() const = 0;
    // After the screen read the operator's rights.
    virtual void Prepare() = 0;
    // The page is shown: its list follows the current vehicle until Leave.
    virtual void Enter() = 0;
    virtual void Leave() = 0;
    virtual void VehicleChanged() = 0;
    // The wording of the find in force on this page; empty when none.
    virtual QString FindText() const { return {}; }

    virtual void AddClick() = 0;
    virtual void EditClick() = 0;
    virtual void SaveClick() = 0;
    virtual void DeleteClick() = 0;
    virtual void FindClick() {}
    virtual void CheckClick() {}
    // The screen's 移动 button, which a page may put to its own use.
    virtual void OtherClick() {}

    // Runs after every state change of the page's list, and after a find.
    std::function<void()> OnStateChange;
};
