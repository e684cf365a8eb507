#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QStackedLayout;
class TQXQuery;

// The small stay-on-top window "Memofield" that shows one memo or picture
// field of a data set's current record. A memo can be changed while the data
// set adds or edits a record (when the grid allows it); what is typed goes
// into the record. The window closes when the data set closes.
class TMemoFieldWindow : public QWidget
{
    Q_OBJECT

public:
    explicit TMemoFieldWindow(QWidget* owner);

    void ShowField(TQXQuery* query, const QString& field, bool editable);

    QString Field() const { return field_; }
    bool ShowsPicture() const;
    QPlainTextEdit* Memo() const { return memo_; }
    QLabel* Picture() const { return picture_; }

private:
    void Refresh();
    void FollowState();
    void WriteBack();

    QPointer<TQXQuery> query_;
    QString field_;
    bool editable_ = true;
    bool refreshing_ = false;
    bool writing_ = false;
    QList<QMetaObject::Connection> connections_;
    QStackedLayout* pages_;
    QPlainTextEdit* memo_;
    QLabel* picture_;
};
