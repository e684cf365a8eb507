/*
 * Builds the usual kinds of report column; Money and Wrapped start from Field, so the caption,
 * field, width and alignment are set in one place and the kind only adds a computed text or
 * wrapping settings.
 */
#include "ReportColumn.h"

#include "MoneyRoutines.h"
#include "RowView.h"

TReportColumn TReportColumn::Numbering(double width, const QString& caption)
{
    TReportColumn column;
    column.Caption = caption;
    column.Width = width;
    column.Align = Qt::AlignHCenter;
    // The record is ignored; the text is just the running number the report passes in, so the
    // first printed record shows "1".
    column.Compute = [](const TRowView&, int number) { return QString::number(number); };
    return column;
}

TReportColumn TReportColumn::Field(const QString& caption, const QString& field, double width,
                                   Qt::Alignment align)
{
    TReportColumn column;
    column.Caption = caption;
    column.FieldName = field;
    column.Width = width;
    column.Align = align;
    return column;
}

TReportColumn TReportColumn::Money(const QString& caption, const QString& field, double width)
{
    TReportColumn column = Field(caption, field, width, Qt::AlignRight);
    // Since Compute is set, the field is read through it rather than through FieldName: its text
    // is turned into a number and printed again as money with two decimals.
    column.Compute = [field](const TRowView& record, int) {
        return NumberToMoney(2, false, MoneyToNumber(record.FieldText(field)));
    };
    return column;
}

TReportColumn TReportColumn::Wrapped(const QString& caption, const QString& field, double width, int bytes,
                                     double smallFontSize)
{
    TReportColumn column = Field(caption, field, width);
    column.WrapBytes = bytes;
    // The small-font threshold equals the wrap width, so any text long enough to wrap is also
    // printed in the smaller font.
    column.SmallFontAbove = bytes;
    column.SmallFontSize = smallFontSize;
    return column;
}
