#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

class TQXQuery;

// The choices of a look-up control: the rows of a list data set, each shown
// by one field and identified by another (the key written into the record).
class TLookupList
{
public:
    void Set(TQXQuery* list, const QString& keyField, const QString& listField);
    // Reads the choices again from the list data set.
    void Reload();

    const QStringList& Keys() const { return keys_; }
    const QStringList& Texts() const { return texts_; }
    int IndexOfKey(const QString& key) const { return keys_.indexOf(key); }

private:
    QPointer<TQXQuery> list_;
    QString keyField_;
    QString listField_;
    QStringList keys_;
    QStringList texts_;
};
