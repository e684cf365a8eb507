/*
 * Ties a refresh callback to one field of a data source's query. Bind stores the source and field,
 * reconnects to the query's signals and refreshes at once. Text, CanWrite and Write all use the
 * query found at that moment, so a new data set behind the source is seen only after another Bind.
 */
#include "FieldLink.h"

#include "QXDataSource.h"
#include "QXQuery.h"

#include <QLineEdit>

TFieldLink::TFieldLink(QObject* owner, std::function<void()> refresh) : QObject(owner), refresh_(std::move(refresh))
{
}

void TFieldLink::Bind(TQXDataSource* source, const QString& field)
{
    source_ = source;
    field_ = field;
    Connect();
    // Shows the newly bound field at once instead of waiting for the first signal.
    refresh_();
}

TQXDataSource* TFieldLink::Source() const
{
    return source_;
}

TQXQuery* TFieldLink::Query() const
{
    return query_;
}

void TFieldLink::Connect()
{
    // Drops the old query's connections so that it can no longer trigger refreshes after a rebind.
    for (const QMetaObject::Connection& connection : connections_)
        disconnect(connection);
    connections_.clear();
    query_ = source_ ? source_->DataSet() : nullptr;
    if (!query_)
        return;
    auto refresh = [this] { refresh_(); };
    connections_ << connect(query_, &TQXQuery::CurrentChanged, this, refresh)
                 << connect(query_, &TQXQuery::StateChanged, this, refresh)
                 << connect(query_, &TQXQuery::FieldChanged, this, [this](const QString& field) {
                        // An empty field name also refreshes, as does this field's name in any
                        // case.
                        if (field.isEmpty() || field.compare(field_, Qt::CaseInsensitive) == 0)
                            refresh_();
                    });
}

QString TFieldLink::Text() const
{
    return query_ ? query_->FieldText(field_) : QString();
}

bool TFieldLink::CanWrite() const
{
    return query_ && query_->IsEditing() && query_->HasField(field_);
}

bool TFieldLink::Write(const QString& text)
{
    if (!CanWrite())
        return false;
    query_->SetFieldText(field_, text);
    return true;
}

TFieldLink* TFieldLink::ForLineEdit(QLineEdit* edit)
{
    auto* link = new TFieldLink(edit, {});
    // The callback is set after construction because it needs the `link` pointer itself.
    link->refresh_ = [link, edit] {
        const QString value = link->Text();
        // While the typed text is being written, the field's value is not pushed back into the
        // edit.
        if (!link->Writing() && value != edit->text())
            edit->setText(value);
    };
    connect(edit, &QLineEdit::textEdited, link, [link](const QString& text) {
        link->writing_ = true;
        const bool written = link->Write(text);
        link->writing_ = false;
        // When the write is refused, the field's value is put back, undoing the keystroke.
        if (!written)
            link->refresh_();
    });
    return link;
}
