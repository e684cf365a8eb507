#pragma once

#include <QString>
#include <Qt>
#include <functional>

class TRowView;

// One column of a report's ruled table: its caption in the table header and
// what each detail line shows in it.
struct TReportColumn
{
    QString Caption;
    // Millimetres. The widths of all columns are scaled together so that the
    // table fills the printable width of the page.
    double Width = 20;
    Qt::Alignment Align = Qt::AlignLeft;

    // The field shown ...
    QString FieldName;
    // ... or a text computed for each record (this wins over FieldName);
    // `number` is the record's running number 1, 2, ...
    std::function<QString(const TRowView& record, int number)> Compute;

    // Wrap the text every WrapBytes GBK bytes (WrapText); 0 keeps one line.
    int WrapBytes = 0;
    // A text longer than SmallFontAbove GBK bytes is printed in SmallFontSize
    // points; 0 never changes the font.
    int SmallFontAbove = 0;
    double SmallFontSize = 8;

    // "序号": the running number of the record, centred.
    static TReportColumn Numbering(double width, const QString& caption = "序号");
    // A field's text as it stands.
    static TReportColumn Field(const QString& caption, const QString& field, double width,
                               Qt::Alignment align = Qt::AlignLeft);
    // A field's amount as money text with two decimals (5,678.50), right-aligned.
    static TReportColumn Money(const QString& caption, const QString& field, double width);
    // A field's text wrapped every `bytes` GBK bytes, in `smallFontSize` points
    // when it is longer than `bytes`.
    static TReportColumn Wrapped(const QString& caption, const QString& field, double width, int bytes,
                                 double smallFontSize = 8);
};
