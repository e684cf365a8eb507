#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QLineEdit;
class TQXDataSource;
class TQXQuery;

// Binds a control to one field of a data set (through its data source): the
// control is told to show the field again whenever the record, the field or
// the state changes, and writes typed text back only while the data set is
// adding or editing a record.
class TFieldLink : public QObject
{
    Q_OBJECT

public:
    TFieldLink(QObject* owner, std::function<void()> refresh);
    // A link that keeps a line edit showing the field and writes what is typed
    // (outside an edit the field's value comes back: typing never starts one).
    static TFieldLink* ForLineEdit(QLineEdit* edit);

    void Bind(TQXDataSource* source, const QString& field);
    TQXDataSource* Source() const;
    TQXQuery* Query() const;
    QString Field() const { return field_; }

    // The field's text in the current record ("" when there is none).
    QString Text() const;
    bool CanWrite() const;
    // Writes `text` into the field; false (nothing written) outside an edit.
    bool Write(const QString& text);
    // True while a value typed into the control is being written, so the
    // control keeps the text as typed ("12." is not shown as "12").
    bool Writing() const { return writing_; }

private:
    void Connect();

    QPointer<TQXDataSource> source_;
    QPointer<TQXQuery> query_;
    QString field_;
    std::function<void()> refresh_;
    QList<QMetaObject::Connection> connections_;
    bool writing_ = false;
};
