/*
 * Data-driven tests for three text routines: GbkLength, WrapText and ExtractPart. In GbkLength,
 * each ASCII character counts one byte and each Chinese or full-width character counts two. In
 * WrapText, breaks are placed at byte positions of that encoding. In ExtractPart, n counts
 * delimiter occurrences from the start, and -1 stands for the last one.
 */
#include "TextRoutines.h"

#include <QTest>

class TestTextRoutines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gbkLength_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");

        QTest::newRow("empty") << "" << 0;
        QTest::newRow("ascii") << "abc 12" << 6;
        // Four Chinese characters at two bytes each give 8; the mixed row "A车B辆" gives 1+2+1+2 =
        // 6.
        QTest::newRow("chinese") << "车辆管理" << 8;
        QTest::newRow("mixed") << "A车B辆" << 6;
        QTest::newRow("full-width sign and comma") << "￥，" << 4;
        QTest::newRow("longest setting name") << "不自动数据备份" << 14;
    }

    void gbkLength()
    {
        QFETCH(QString, text);
        QFETCH(int, length);
        QCOMPARE(GbkLength(text), length);
    }

    void wrapText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");

        // Every width + 1 positions of the growing text (the inserted CR LF
        // count as positions too) a break goes after the byte there, or before
        // it when that byte starts a Chinese character.
        QTest::newRow("ascii") << "abcdefghij" << 4 << "abcde\r\nfgh\r\nij";
        // Width 4 steps every 5 bytes. Byte 5 starts 管, so the break goes before it. The CR LF
        // take 5 and 6, and 理 ends on byte 10, so the break goes after it. Byte 15 starts 统, so
        // the break goes before it, which leaves 系 alone on its line.
        QTest::newRow("chinese") << "车辆管理系统" << 4 << "车辆\r\n管理\r\n系\r\n统";
        QTest::newRow("mixed, width 3") << "A车B辆CD管理" << 3 << "A车B\r\n辆\r\nCD\r\n管\r\n理";
        QTest::newRow("mixed, width 5") << "车辆ABC管理系统数据" << 5 << "车辆AB\r\nC管\r\n理系\r\n统数\r\n据";
        QTest::newRow("mixed, width 6") << "1号车去北京运货物" << 6 << "1号车去\r\n北京\r\n运货物";
        QTest::newRow("chinese, width 3") << "车辆管理" << 3 << "车辆\r\n管\r\n理";
        QTest::newRow("width 2") << "ab车c" << 2 << "ab\r\n车\r\nc";
        // Width 2 steps every 3 bytes. Byte 3 ends 理, so the break follows it, with CR LF at 4 and
        // 5. Byte 6 starts 辆, so the break goes before it, and that yields an empty line.
        QTest::newRow("width 2 keeps its empty line") << "X理辆" << 2 << "X理\r\n\r\n辆";
        // Width 1: a break is never followed at once by another one.
        QTest::newRow("width 1, ascii") << "abc" << 1 << "ab\r\nc";
        QTest::newRow("width 1, chinese") << "车辆管理" << 1 << "车\r\n辆\r\n管\r\n理";
        // Width 1 steps every 2 bytes. Byte 2 starts 车, so the break goes before it, with CR LF at
        // 2 and 3. Byte 4 again starts 车, but a second break right after the first is skipped.
        // Byte 6, b, is the end of the text, so no break is added.
        QTest::newRow("width 1, mixed") << "a车b" << 1 << "a\r\n车b";
        // No break at the very end of the text.
        QTest::newRow("exactly width + 1") << "abcde" << 4 << "abcde";
        // Text no longer than width + 1 bytes never reaches a step, so it is returned unchanged.
        QTest::newRow("shorter than width") << "abcd" << 4 << "abcd";
        QTest::newRow("chinese ending on a step") << "车辆管" << 5 << "车辆管";
        QTest::newRow("empty") << "" << 4 << "";
        // A width below 1 turns wrapping off instead of looping or failing.
        QTest::newRow("width 0 leaves the text") << "abcdef" << 0 << "abcdef";
        QTest::newRow("negative width leaves the text") << "abcdef" << -3 << "abcdef";
    }

    void wrapText()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, expected);
        QCOMPARE(WrapText(text, width), expected);
    }

    // Whatever the width, only line breaks are added, and the text ends with
    // its own last character.
    void wrapTextOnlyAddsBreaks()
    {
        // Each text is wrapped at every width from 1 to 12. The texts mix one-byte and two-byte
        // characters and full-width punctuation, so breaks fall on both kinds of byte.
        const QStringList texts{"车辆ABC管理系统数据北京运输公司2006年", "a车b辆c管d理e系f统", "1234567890abcdefghij",
                                "工作任务：北京到天津，运送货物二十吨"};
        for (const QString& text : texts) {
            for (int width = 1; width <= 12; ++width) {
                const QString wrapped = WrapText(text, width);
                QString joined = wrapped;
                // Removing every CR LF must give back the input exactly, so the wrap adds breaks
                // and changes nothing else.
                joined.remove("\r\n");
                QCOMPARE(joined, text);
                // The message names the width that left a trailing break.
                QVERIFY2(!wrapped.endsWith("\r\n"), qPrintable(QString::number(width)));
            }
        }
    }

    void extractPart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");

        // For n of 1 or more the result is the piece between the nth delimiter and the next one.
        // So for "a\b\c", n = 2 gives c and n = 3 gives empty, since there are only two
        // delimiters.
        QTest::newRow("first") << "a\\b\\c" << "\\" << 1 << "b";
        QTest::newRow("last") << "a\\b\\c" << "\\" << -1 << "c";
        QTest::newRow("after the second") << "a\\b\\c" << "\\" << 2 << "c";
        QTest::newRow("too few occurrences") << "a\\b\\c" << "\\" << 5 << "";
        QTest::newRow("one too many") << "a\\b\\c" << "\\" << 3 << "";
        QTest::newRow("before the first") << "a\\b\\c" << "\\" << 0 << "a";
        // Two adjacent delimiters enclose an empty piece, which is returned as an empty string.
        QTest::newRow("empty piece") << "a\\\\c" << "\\" << 1 << "";
        QTest::newRow("trailing delimiter") << "a\\b\\" << "\\" << -1 << "";
        QTest::newRow("no delimiter, last") << "abc" << "\\" << -1 << "abc";
        // Without any delimiter, n = -1 gives the whole text and n = 1 gives an empty string.
        QTest::newRow("no delimiter, first") << "abc" << "\\" << 1 << "";
        // A delimiter of several characters is matched as a whole.
        QTest::newRow("long delimiter") << "车辆::北京::天津" << "::" << 1 << "北京";
        QTest::newRow("file name") << "D:\\备份\\车辆照片.jpg" << "\\" << -1 << "车辆照片.jpg";
    }

    void extractPart()
    {
        QFETCH(QString, text);
        QFETCH(QString, delimiter);
        QFETCH(int, n);
        QFETCH(QString, expected);
        QCOMPARE(ExtractPart(text, delimiter, n), expected);
    }
};

// No application object is created; these routines need none.
QTEST_APPLESS_MAIN(TestTextRoutines)
#include "tst_textroutines.moc"
