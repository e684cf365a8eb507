#pragma once

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class TQXQuery;
class TSelectTreeForm;

// The edits of a screen's fields, found by the column they show. A screen
// builds its edits from its table of fields, adds them here, and then wires
// its pickers and the program's own numbers through this one place.
class TFieldControls
{
public:
    // Names the edit "edit_" + column (the data set names its active control
    // so) and keeps it.
    void Add(const QString& column, QWidget* control);
    QWidget* Control(const QString& column) const;
    // Names the label "label_" + column and keeps it.
    void AddLabel(const QString& column, QLabel* label);
    QLabel* Label(const QString& column) const;
    // Gives the edit of `column` the focus when it is on screen.
    void Focus(const QString& column) const;

    // The combo edit of `column` runs `pick` from its button while `query`
    // adds or edits a record, and also from Enter on the empty field when
    // `onEmptyEnter`.
    void ConnectPicker(const QString& column, const TQXQuery& query, const std::function<void()>& pick,
                       bool onEmptyEnter) const;
    // Writes a picked value into the combo edit of `column` and moves the
    // cursor to the edit of `next`.
    void WritePicked(const QString& column, const QString& value, const QString& next) const;

    // The look-up list editor on `table` with `caption`; the confirmed value
    // goes into the field of `column` and the cursor to `next`.
    void PickLookup(QWidget* owner, const QString& column, const QString& caption, const QString& table,
                    const QString& next) const;
    // The same, listing only the values that contain the field's trimmed text.
    void PickLookupContaining(QWidget* owner, const QString& column, const QString& caption, const QString& table,
                              const QString& next) const;
    // The look-up list editor of `column` (PickLookup), opened from its
    // button or from Enter on the empty field while `query` adds or edits.
    void ConnectLookup(QWidget* owner, const TQXQuery& query, const QString& column, const QString& caption,
                       const QString& table, const QString& next) const;
    // The date picker on the field's date (the working date when empty); the
    // chosen day goes into the field and the cursor to `next`.
    void PickDay(const TQXQuery& query, const QString& column, const QString& next) const;

    // The tree picker `picker`: a confirmed node goes into the fields
    // `idColumn` and `nameColumn` of `query` and the cursor to `next`.
    void PickNode(TSelectTreeForm& picker, TQXQuery& query, const QString& idColumn, const QString& nameColumn,
                  const QString& next) const;

    // A number the program gives: label and edit in blue, never typed, not a
    // tab stop.
    static void MarkProgramNumber(QLabel* label, QWidget* edit);

private:
    QList<QPointer<QWidget>> controls_;
    QList<QPointer<QLabel>> labels_;
};
