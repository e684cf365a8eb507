/*
 * Each function checks for an empty query first, so on an empty data set there is neither movement
 * nor a message.
 */
#include "RecordNavigation.h"

#include "MessageBoxes.h"
#include "QXQuery.h"

#include <QWidget>

void TRecordNavigation::First(TQXQuery& query)
{
    if (!query.IsEmpty())
        query.First();
}

void TRecordNavigation::Prior(TQXQuery& query, QWidget* owner)
{
    if (!query.IsEmpty() && !query.Prior())
        ShowInfo("已到第一个纪录", owner);
}

void TRecordNavigation::Next(TQXQuery& query, QWidget* owner)
{
    if (!query.IsEmpty() && !query.Next())
        ShowInfo("已到最后一个纪录", owner);
}

void TRecordNavigation::Last(TQXQuery& query)
{
    if (!query.IsEmpty())
        query.Last();
}
