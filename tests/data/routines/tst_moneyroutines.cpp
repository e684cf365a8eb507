/*
 * Tests the money helpers. RoundToText rounds a value to text under a named rounding mode, and
 * NumberToMoney formats an amount with thousands commas and an optional ￥ sign. MoneyToNumber
 * reads such text back, and ZeroPad left-fills a number text with zeros. Each *_data slot lists
 * inputs with the exact result expected, and the slot after it compares the call against that
 * result.
 */
#include "MoneyRoutines.h"

#include <QTest>

class TestMoneyRoutines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundToText_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");

        // The four named modes move the threshold of the first dropped digit.
        QTest::newRow("5/6 down at 5") << 2 << "五舍六入" << 2.345 << "2.34";
        QTest::newRow("5/6 up at 6") << 2 << "五舍六入" << 2.346 << "2.35";
        // For 3/4 the offset is +0.001: 2.344 becomes 2.345 and gives 2.35, while 2.343 becomes
        // 2.344 and gives 2.34.
        QTest::newRow("3/4 up at 4") << 2 << "三舍四入" << 2.344 << "2.35";
        QTest::newRow("3/4 down at 3") << 2 << "三舍四入" << 2.343 << "2.34";
        QTest::newRow("2/3 down at 2") << 2 << "二舍三入" << 2.342 << "2.34";
        QTest::newRow("2/3 up at 3") << 2 << "二舍三入" << 2.343 << "2.35";
        QTest::newRow("1/2 down at 1") << 2 << "一舍二入" << 2.341 << "2.34";
        QTest::newRow("1/2 up at 2") << 2 << "一舍二入" << 2.342 << "2.35";
        // The value is first written with one more decimal (ordinary rounding).
        QTest::newRow("5/6 of 2.3449 via 2.345") << 2 << "五舍六入" << 2.3449 << "2.34";
        QTest::newRow("5/6 of 2.3455 via 2.346") << 2 << "五舍六入" << 2.3455 << "2.35";
        // 9.994 with the 3/4 offset is 9.995, which rounds up into the integer as 10.00.
        QTest::newRow("3/4 carries into the integer") << 2 << "三舍四入" << 9.994 << "10.00";
        QTest::newRow("5/6 with no decimals, 2.5") << 0 << "五舍六入" << 2.5 << "2";
        QTest::newRow("5/6 with no decimals, 2.6") << 0 << "五舍六入" << 2.6 << "3";
        // With no decimals the extra digit is the first decimal. For 1/2 the offset is +0.3, so
        // 0.2 becomes 0.5 and gives 1, while 0.1 becomes 0.4 and gives 0.
        QTest::newRow("1/2 with no decimals, 0.2") << 0 << "一舍二入" << 0.2 << "1";
        QTest::newRow("1/2 with no decimals, 0.1") << 0 << "一舍二入" << 0.1 << "0";
        // The offset is added with its sign, also to a negative value.
        QTest::newRow("5/6 of -2.345") << 2 << "五舍六入" << -2.345 << "-2.35";
        QTest::newRow("3/4 of -2.344") << 2 << "三舍四入" << -2.344 << "-2.34";
        // -0.002 plus the 1/2 offset of +0.003 is 0.001, so the result is 0.00 with no sign.
        QTest::newRow("1/2 crossing zero") << 2 << "一舍二入" << -0.002 << "0.00";
        QTest::newRow("5/6 of zero has no minus") << 2 << "五舍六入" << 0.0 << "0.00";

        // Ordinary rounding: half away from zero, on the decimal value.
        QTest::newRow("ordinary 2.3451") << 2 << "" << 2.3451 << "2.35";
        QTest::newRow("ordinary 0.4, no decimals") << 0 << "" << 0.4 << "0";
        // A mode name outside the four falls back to ordinary rounding.
        QTest::newRow("unknown mode is ordinary") << 2 << "四舍五入" << 2.345 << "2.35";
        QTest::newRow("2.345 is not 2.3449999") << 2 << "" << 2.345 << "2.35";
        // The double nearest 1.005 lies just below it, yet the result is 1.01, so rounding follows
        // the decimal digits rather than the binary value.
        QTest::newRow("1.005 is not 1.0049999") << 2 << "" << 1.005 << "1.01";
        QTest::newRow("2.675") << 2 << "" << 2.675 << "2.68";
        QTest::newRow("0.5 away from zero") << 0 << "" << 0.5 << "1";
        QTest::newRow("2.5 away from zero, not to even") << 0 << "" << 2.5 << "3";
        QTest::newRow("-0.5 away from zero") << 0 << "" << -0.5 << "-1";
        QTest::newRow("-2.345") << 2 << "" << -2.345 << "-2.35";
        QTest::newRow("-0.004 has no minus") << 2 << "" << -0.004 << "0.00";
        QTest::newRow("zero, two decimals") << 2 << "" << 0.0 << "0.00";
        QTest::newRow("zero, no decimals") << 0 << "" << 0.0 << "0";
        QTest::newRow("nine decimals") << 9 << "" << 0.1234567895 << "0.123456790";
        QTest::newRow("pads with zeros") << 3 << "" << 7.5 << "7.500";
        // The double nearest 123456789012345678 is 123456789012345680, and the expected text
        // prints it in full with both decimals.
        QTest::newRow("beyond twenty places is not cut") << 2 << "" << 123456789012345678.0 << "123456789012345680.00";
        QTest::newRow("large value with a half") << 0 << "" << 1000000000000000.5 << "1000000000000001";

        // Decimals outside 1..9 mean none.
        QTest::newRow("12 decimals mean 0") << 12 << "" << 3.7 << "4";
        QTest::newRow("10 decimals mean 0") << 10 << "" << 1.23456 << "1";
        QTest::newRow("negative decimals mean 0") << -1 << "" << 3.7 << "4";
        // 12 decimals mean none, so 3.5 with the 5/6 offset of -0.1 becomes 3.4 and gives 3.
        QTest::newRow("12 decimals with a mode") << 12 << "五舍六入" << 3.5 << "3";
    }

    void roundToText()
    {
        QFETCH(int, decimals);
        QFETCH(QString, mode);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(RoundToText(decimals, mode, value), expected);
    }

    void numberToMoney_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("withSign");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");

        QTest::newRow("sign, two decimals") << 2 << true << 5678.5 << "￥5,678.50";
        QTest::newRow("zero, two decimals") << 2 << false << 0.0 << "0.00";
        QTest::newRow("zero, four decimals, sign") << 4 << true << 0.0 << "￥0.0000";
        QTest::newRow("below one") << 3 << false << 0.5 << "0.500";
        // Seven decimals are shown as four.
        QTest::newRow("7 decimals mean 4") << 7 << false << 1.0 << "1.0000";
        QTest::newRow("whole number padded") << 2 << false << 123.0 << "123.00";
        QTest::newRow("millions") << 2 << false << 1234567.891 << "1,234,567.89";
        QTest::newRow("exact thousands") << 2 << false << 100000.0 << "100,000.00";
        // 999999.995 rounds to 1,000,000.00, so the grouping is applied after rounding.
        QTest::newRow("rounding adds a group") << 2 << false << 999999.995 << "1,000,000.00";
        QTest::newRow("one decimal") << 1 << false << 999.96 << "1,000.0";
        QTest::newRow("four decimals") << 4 << false << 1234567.12345 << "1,234,567.1235";
        QTest::newRow("1.005 rounds up") << 2 << false << 1.005 << "1.01";
        QTest::newRow("negative") << 2 << false << -1234.5 << "-1,234.50";
        QTest::newRow("negative below one keeps its zero") << 2 << false << -0.5 << "-0.50";
        // The ￥ sign goes before the minus.
        QTest::newRow("negative with sign") << 2 << true << -5678.5 << "￥-5,678.50";

        // 10: two decimals, not filled up with zeros.
        QTest::newRow("10, one decimal shown") << 10 << false << 5678.5 << "5,678.5";
        QTest::newRow("10, zero with sign") << 10 << true << 0.0 << "￥0.00";
        // With 10 decimals a zero shows as "0" alone, but as "￥0.00" when the sign is requested.
        QTest::newRow("10, zero without sign") << 10 << false << 0.0 << "0";
        QTest::newRow("10, rounds to two decimals") << 10 << false << 1234567.891 << "1,234,567.89";
        QTest::newRow("10, whole number") << 10 << false << 1234567.0 << "1,234,567";
        QTest::newRow("10, below one") << 10 << false << 0.5 << "0.5";
        QTest::newRow("10, rounds to zero") << 10 << false << 0.004 << "0";
        QTest::newRow("10, negative below one") << 10 << false << -0.25 << "-0.25";

        // No decimals.
        QTest::newRow("0, rounds and groups") << 0 << false << 1234.5 << "1,235";
        QTest::newRow("0, zero without sign") << 0 << false << 0.0 << "0";
        // With the sign, a zero amount shows two decimals even when no decimals are asked for.
        QTest::newRow("0, zero with sign") << 0 << true << 0.0 << "￥0.00";
        QTest::newRow("0, with sign") << 0 << true << 1234567.0 << "￥1,234,567";
    }

    void numberToMoney()
    {
        QFETCH(int, decimals);
        QFETCH(bool, withSign);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(NumberToMoney(decimals, withSign, value), expected);
    }

    void moneyToNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");

        QTest::newRow("money text") << "5,678.50" << 5678.5;
        QTest::newRow("millions") << "1,234,567" << 1234567.0;
        QTest::newRow("blanks around") << "  12.5  " << 12.5;
        QTest::newRow("negative") << "-1,234.5" << -1234.5;
        QTest::newRow("leading point") << ".5" << 0.5;
        // Every comma is removed wherever it stands, so "12,5" reads as 125, not 12.5.
        QTest::newRow("every comma goes") << "12,5" << 125.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("blanks only") << "   " << 0.0;
        // Another character, here a trailing letter, makes the whole text read as 0 rather than as
        // the number before it.
        QTest::newRow("trailing letter") << "12,5x" << 0.0;
        QTest::newRow("currency sign") << "￥5" << 0.0;
        QTest::newRow("minus only") << "-" << 0.0;
        QTest::newRow("two points") << "1.2.3" << 0.0;
        QTest::newRow("blank inside") << "12 34" << 0.0;
    }

    void moneyToNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(MoneyToNumber(text), expected);
    }

    void moneyTextReadsBack_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("value");

        // Each value fits within its number of decimals, so the round trip can compare for
        // equality.
        QTest::newRow("two decimals") << 2 << 1234567.25;
        QTest::newRow("negative") << 2 << -98765.5;
        QTest::newRow("four decimals") << 4 << 0.1234;
        QTest::newRow("10") << 10 << 5678.5;
    }

    // What NumberToMoney writes, MoneyToNumber reads back to the same amount.
    void moneyTextReadsBack()
    {
        QFETCH(int, decimals);
        QFETCH(double, value);
        // The text is written without the sign, since a ￥ makes MoneyToNumber return 0.
        QCOMPARE(MoneyToNumber(NumberToMoney(decimals, false, value)), value);
    }

    void zeroPad_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");

        QTest::newRow("pads") << "123" << 5 << "00123";
        QTest::newRow("exact width") << "123" << 3 << "123";
        // Longer text is cut from the left, keeping only its last width characters.
        QTest::newRow("longer text keeps its end") << "12345" << 3 << "345";
        QTest::newRow("nine zeros at most") << "7" << 9 << "000000007";
        // At most nine zeros are added, so "7" at width 12 gives ten characters, not twelve.
        QTest::newRow("no more than nine zeros") << "7" << 12 << "0000000007";
        QTest::newRow("empty text") << "" << 4 << "0000";
        QTest::newRow("zero width") << "5" << 0 << "";
    }

    void zeroPad()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, expected);
        QCOMPARE(ZeroPad(text, width), expected);
    }
};

QTEST_APPLESS_MAIN(TestMoneyRoutines)
#include "tst_moneyroutines.moc"
