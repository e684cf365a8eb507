/*
 * Shows one field of a query's current record in a stacked layout: a blob field as a scaled
 * picture, any other field as text in a memo. ShowField drops the previous query's connections and
 * follows the new query's record, state and field changes. Refresh reloads the page, FollowState
 * sets the memo's read-only state or closes the window, and WriteBack copies typed text into the
 * field.
 */
#include "MemoFieldWindow.h"

#include "QXQuery.h"

#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStackedLayout>

TMemoFieldWindow::TMemoFieldWindow(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint),
      pages_(new QStackedLayout(this)),
      memo_(new QPlainTextEdit(this)),
      picture_(new QLabel(this))
{
    setWindowTitle("Memofield");
    resize(360, 240);
    picture_->setScaledContents(true);
    picture_->setMinimumSize(1, 1);
    pages_->addWidget(memo_);
    pages_->addWidget(picture_);
    connect(memo_, &QPlainTextEdit::textChanged, this, &TMemoFieldWindow::WriteBack);
}

void TMemoFieldWindow::ShowField(TQXQuery* query, const QString& field, bool editable)
{
    // The old connections go first, so a window moved to another query stops reacting to the
    // previous one.
    for (const QMetaObject::Connection& connection : connections_)
        disconnect(connection);
    connections_.clear();
    query_ = query;
    field_ = field;
    editable_ = editable;
    if (!query)
        return;
    connections_ << connect(query, &TQXQuery::CurrentChanged, this, &TMemoFieldWindow::Refresh);
    connections_ << connect(query, &TQXQuery::StateChanged, this, &TMemoFieldWindow::FollowState);
    connections_ << connect(query, &TQXQuery::FieldChanged, this, [this](const QString& changed) {
        // writing_ skips the echo of WriteBack's own change; an empty field name is taken to mean
        // any field may have changed.
        if (!writing_ && (changed.isEmpty() || changed.compare(field_, Qt::CaseInsensitive) == 0))
            Refresh();
    });
    Refresh();
    show();
    raise();
}

bool TMemoFieldWindow::ShowsPicture() const
{
    return pages_->currentWidget() == picture_;
}

void TMemoFieldWindow::Refresh()
{
    if (!query_)
        return;
    if (query_->FieldType(field_) == TFieldType::Blob) {
        QPixmap picture;
        picture.loadFromData(query_->FieldValue(field_).toByteArray());
        picture_->setPixmap(picture);
        pages_->setCurrentWidget(picture_);
        return;
    }
    // refreshing_ stops the textChanged signal raised by setPlainText from writing the loaded text
    // back into the record.
    refreshing_ = true;
    memo_->setPlainText(query_->FieldText(field_));
    refreshing_ = false;
    pages_->setCurrentWidget(memo_);
    FollowState();
}

void TMemoFieldWindow::FollowState()
{
    if (!query_)
        return;
    if (!query_->IsOpen()) {
        close();
        return;
    }
    // Typing never starts an edit: the memo takes text only while the
    // record is being added or edited.
    memo_->setReadOnly(!(editable_ && query_->IsEditing()));
}

void TMemoFieldWindow::WriteBack()
{
    if (refreshing_ || !query_ || !query_->IsEditing())
        return;
    writing_ = true;
    query_->SetFieldText(field_, memo_->toPlainText());
    writing_ = false;
}
