#pragma once

#include "DataSetForm.h"
#include "QXQuery.h"

#include <QColor>
#include <QObject>
#include <QStringList>

// Stands in for the window of a data set and records what the data set asks
// of it: each focus request as "field:NAME", "control:NAME" (a rule's
// control, by object name) or "named:NAME" (the active control), and the
// colour painted on the active control. A rule's control shows the text of
// its dynamic property "shownText".
class TRecordingForm : public TDataSetForm
{
public:
    void SetReactionActive(bool active) override { ReactionActive = active; }
    void FocusNamedControl(const QString& name) override { Focused << "named:" + name; }
    void PaintNamedControl(const QString& name, const QColor& color) override;
    bool FocusFieldControl(const TQXQuery& query, const QString& field) override;
    void FocusControl(QObject* control) override;
    QString ShownText(QObject* control) const override;

    // The last focus request; empty when there was none.
    QString LastFocus() const { return Focused.isEmpty() ? QString() : Focused.last(); }

    bool ReactionActive = true;
    QStringList Focused;
    QString PaintedControl;
    QColor PaintedColor;
    // Fields that have a control; a request for any other field fails.
    QStringList FieldControls;
};

// One data set over the work-task table (key CAR_WORK_ID), written with the
// usual statement templates, shown by a recording window.
class TQueryFixture
{
public:
    explicit TQueryFixture(const QString& table = "QX_CAR_WORK_TABLE", const QString& key = "CAR_WORK_ID");

    QObject Owner;
    TRecordingForm Form;
    TQXQuery* Query;

    static void InsertWorkTask(const QString& id, const QString& workId = {}, const QString& status = {},
                               double price = 0);
    static int CountRows(const QString& sql);
    // The check rule "任务编号重复": a task number must not be stored twice.
    static TCheckData UniqueWorkId();
};

// Makes data sets read on demand fetch in small batches (first rows, then
// per later read) for as long as it lives, so a few rows show the batches.
class TSmallFetchBatches
{
public:
    TSmallFetchBatches(int first, int more);
    ~TSmallFetchBatches();
    TSmallFetchBatches(const TSmallFetchBatches&) = delete;
    TSmallFetchBatches& operator=(const TSmallFetchBatches&) = delete;

private:
    int first_;
    int more_;
};
