#pragma once

#include <QList>
#include <QString>

// What preparing a report laid out on one page, in millimetres from the
// paper's top edge. Painting reads only this, so the pages stay as they were
// prepared even when the report's description changes afterwards.

struct TPreparedCell
{
    QString Text; // lines separated by "\n"
    double FontSize = 0;
};

struct TPreparedLine
{
    double Top = 0;
    double Height = 0;
    bool HasData = false; // false: an extra line that shows only the ruling
    QList<TPreparedCell> Cells;
};

struct TPreparedPage
{
    QList<TPreparedLine> Details;
    bool HasSummary = false;
    double SummaryTop = 0;
    double SummaryHeight = 0;
    int SummaryLines = 0; // of equal height
    bool TableShown = true; // false on a page that holds only the report's picture
    bool HasPicture = false;
    double PictureTop = 0;
    double PictureHeight = 0;
};
