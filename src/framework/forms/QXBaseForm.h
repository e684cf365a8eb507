#pragma once

#include <QWidget>

class TQXChild;
class TQXSetForm;

// The root of every screen window: its rights companion, its layout values,
// the first-show handler and the close rules. A screen is a top-level window
// kept in front of its owner and freed when it closes.
class TQXBaseForm : public QWidget
{
    Q_OBJECT

public:
    explicit TQXBaseForm(QWidget* owner = nullptr);
    ~TQXBaseForm() override;

    TQXChild* QXChild;
    TQXSetForm* QXSetForm;
    QString ComposeName;
    QString ProgramName;

    bool EditRight() const { return editRight_; }
    bool PrintRight() const { return printRight_; }
    bool CheckRight() const { return checkRight_; }

protected:
    // The screen's show handler: runs once, at the first show. Screens that
    // override it call the inherited one first.
    virtual void FormShow();
    // The screen's own close check, after the companion's.
    virtual bool CanClose() { return true; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    bool editRight_ = false;
    bool printRight_ = false;
    bool checkRight_ = false;

private:
    bool forwarding_ = true;
};
