// The cells an import reads from CSV files and .xlsx workbooks.

#include "CsvReader.h"
#include "ImportFile.h"
#include "WorkbookReader.h"

#include <QTemporaryDir>
#include <QTest>
#include <iconv.h>
#include <zip.h>

namespace {

// Converts text to GB18030 through iconv, starting from its UTF-8 bytes; iconv moves `out` past
// every byte it writes.
QByteArray ToGb18030(const QString& text)
{
    QByteArray input = text.toUtf8();
    QByteArray output(input.size() * 2 + 8, '\0');
    iconv_t converter = iconv_open("GB18030", "UTF-8");
    char* in = input.data();
    char* out = output.data();
    std::size_t inLeft = static_cast<std::size_t>(input.size());
    std::size_t outLeft = static_cast<std::size_t>(output.size());
    iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    // Trims the zero-filled spare space: with 20 UTF-8 bytes the buffer starts at 48 and ends at
    // the converted length.
    output.resize(out - output.data());
    return output;
}

// A zip file of the given parts, as a spreadsheet program writes a workbook.
void WriteZip(const QString& path, const QList<QPair<QString, QByteArray>>& parts)
{
    // APPEND_STATUS_CREATE makes a new archive at path; QFile::encodeName gives the byte path
    // zipOpen64 takes.
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    // On failure these macros record it and return from this helper only.
    QVERIFY(zip);
    for (const auto& [name, data] : parts) {
        // Each part is stored deflated under its name, so "xl/workbook.xml" becomes that path
        // inside the archive.
        QCOMPARE(zipOpenNewFileInZip64(zip, name.toUtf8().constData(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                                       Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0),
                 ZIP_OK);
        QCOMPARE(zipWriteInFileInZip(zip, data.constData(), static_cast<unsigned>(data.size())), ZIP_OK);
        QCOMPARE(zipCloseFileInZip(zip), ZIP_OK);
    }
    // The archive is complete only after zipClose.
    QCOMPARE(zipClose(zip, nullptr), ZIP_OK);
}

using TRows = QList<QStringList>;

} // namespace

class TestImportFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void csvFields_data()
    {
        QTest::addColumn<QString>("text");
        // One QStringList per CSV line, so an empty list marks a line with no fields.
        QTest::addColumn<TRows>("rows");
        QTest::newRow("plain, LF") << "车辆牌号,车辆型号\n京A1,解放\n" << TRows{{"车辆牌号", "车辆型号"}, {"京A1", "解放"}};
        // Both CRLF ends split rows, and the last line counts though no line break follows it.
        QTest::newRow("CRLF, no last line end") << "a,b\r\nc,d" << TRows{{"a", "b"}, {"c", "d"}};
        // Quoted fields may hold commas, and a doubled quote inside them stands for one quote.
        QTest::newRow("quoted comma and quote") << "\"a,1\",\"say \"\"hi\"\"\"\n"
                                                << TRows{{"a,1", "say \"hi\""}};
        // A line break inside quotes stays in the field instead of ending the row.
        QTest::newRow("line break inside quotes") << "\"line 1\nline 2\",x\n" << TRows{{"line 1\nline 2", "x"}};
        // A trailing comma adds one more empty field, so "a,,c," gives four.
        QTest::newRow("empty fields kept") << "a,,c,\n" << TRows{{"a", "", "c", ""}};
        // The empty line comes back as a row with no fields, not as one empty field.
        QTest::newRow("blank line kept as a row") << "a\n\nb\n" << TRows{{"a"}, {}, {"b"}};
        QTest::newRow("empty quoted field") << "\"\",x\n" << TRows{{"", "x"}};
    }

    void csvFields()
    {
        QFETCH(QString, text);
        QFETCH(TRows, rows);
        // Parse takes decoded text; Read below starts from bytes and an encoding choice.
        QCOMPARE(TCsvReader::Parse(text).Rows, rows);
    }

    void csvEncodings()
    {
        const QString text = "车辆牌号,备注\n京A1,冀·新疆\n";
        const TRows expected{{"车辆牌号", "备注"}, {"京A1", "冀·新疆"}};
        const QByteArray gbk = ToGb18030(text);
        // The GB18030 bytes must differ from the UTF-8 ones, or the detection checks below would
        // prove nothing.
        QVERIFY(gbk != text.toUtf8());
        QCOMPARE(TCsvReader::Read(text.toUtf8(), TTextEncoding::Detect).Rows, expected);
        // The three prefixed bytes must not reach the first field, which still reads as the plain
        // header.
        QCOMPARE(TCsvReader::Read("\xEF\xBB\xBF" + text.toUtf8(), TTextEncoding::Detect).Rows, expected);
        QCOMPARE(TCsvReader::Read(gbk, TTextEncoding::Detect).Rows, expected);
        // Naming Gbk reads the same bytes without detection.
        QCOMPARE(TCsvReader::Read(gbk, TTextEncoding::Gbk).Rows, expected);
        // Chosen wrongly, the text is not what was written.
        QVERIFY(TCsvReader::Read(gbk, TTextEncoding::Utf8).Rows != expected);
    }

    void encodingNames()
    {
        TTextEncoding encoding = TTextEncoding::Detect;
        // The same variable is passed each time; a recognised name overwrites it and the call
        // returns true.
        QVERIFY(TCsvReader::EncodingByName("GBK", encoding) && encoding == TTextEncoding::Gbk);
        QVERIFY(TCsvReader::EncodingByName("utf-8", encoding) && encoding == TTextEncoding::Utf8);
        // An empty name is accepted and means Detect.
        QVERIFY(TCsvReader::EncodingByName("", encoding) && encoding == TTextEncoding::Detect);
        // An unknown name gives false.
        QVERIFY(!TCsvReader::EncodingByName("latin1", encoding));
    }

    // The first sheet is found through the workbook's relationships; texts
    // come shared (rich runs joined, phonetic guides left out) or inline.
    void workbookCells()
    {
        QTemporaryDir folder;
        // A non-ASCII file name, so the path must reach the zip reader intact.
        const QString path = folder.path() + "/车辆.xlsx";
        // Two sheets: the first points at rId7, whose target is data.xml, while sheet1.xml, named
        // like a first sheet, is empty.
        const QByteArray workbook =
            R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
            R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
            R"(<sheet name="数据" sheetId="1" r:id="rId7"/><sheet name="其它" sheetId="2" r:id="rId1"/>)"
            R"(</sheets></workbook>)";
        const QByteArray relations =
            R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
            R"(<Relationship Id="rId1" Target="worksheets/sheet1.xml" Type="x"/>)"
            R"(<Relationship Id="rId7" Target="/xl/worksheets/data.xml" Type="x"/></Relationships>)";
        const QByteArray shared =
            R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>车辆牌号</t></si>)"
            R"(<si><r><t>购置</t></r><r><rPr><b/></rPr><t>日期</t></r><rPh><t>gouzhi</t></rPh></si></sst>)";
        const QByteArray sheet =
            R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
            R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="C1" t="s"><v>1</v></c></row>)"
            R"(<row r="3"><c r="A3" t="inlineStr"><is><t>京A 1</t></is></c><c r="B3"><v>0.30000000000000004</v></c>)"
            R"(<c r="C3" s="2"><v>45000</v></c><c r="D3" t="b"><v>1</v></c><c r="E3" s="1"/></row>)"
            R"(<row><c><f>1+1</f><v>2</v></c><c t="str"><v>公式文字</v></c></row>)"
            R"(</sheetData></worksheet>)";
        WriteZip(path, {{"xl/workbook.xml", workbook},
                        {"xl/_rels/workbook.xml.rels", relations},
                        {"xl/sharedStrings.xml", shared},
                        {"xl/worksheets/sheet1.xml", "<worksheet/>"},
                        {"xl/worksheets/data.xml", sheet}});
        TImportSheet read;
        QString error;
        QVERIFY2(TImportFile::Read(path, TTextEncoding::Detect, read, error), qPrintable(error));
        // Traced: row 1 has A1 and C1, so B1 becomes ""; row 2 is missing and gives an empty row;
        // 0.30000000000000004 prints as "0.3"; C3's styled 45000 stays a number; the boolean 1
        // gives "TRUE"; E3 holds only a style and adds nothing at the row's end; the last row's
        // cells have no references and fall in order, the formula giving its stored value "2".
        const TRows expected{{"车辆牌号", "", "购置日期"}, {}, {"京A 1", "0.3", "45000", "TRUE"}, {"2", "公式文字"}};
        QCOMPARE(read.Rows, expected);
    }

    void serialDates_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("date");
        QTest::newRow("2023-03-15") << "45000" << "2023-03-15";
        // The fraction is a time of day and is cut off, not rounded: .75 would round to the next
        // day.
        QTest::newRow("time of day dropped") << "45000.75" << "2023-03-15";
        // Serials count a 1900-02-29 that never was, so 61 is one day past the plain count.
        QTest::newRow("after the missing 1900-02-29") << "61" << "1900-03-01";
        // Text that is no number gives an empty result.
        QTest::newRow("no number") << "2023-03-15" << "";
        QTest::newRow("zero") << "0" << "";
    }

    void serialDates()
    {
        QFETCH(QString, serial);
        QFETCH(QString, date);
        QCOMPARE(TWorkbookReader::SerialDate(serial), date);
    }

    void unreadableFiles()
    {
        QTemporaryDir folder;
        // The lambda does not check that the file opened; it returns the path for Read to try.
        const auto write = [&folder](const QString& name, const QByteArray& data) {
            QFile file(folder.path() + "/" + name);
            file.open(QIODevice::WriteOnly);
            file.write(data);
            return file.fileName();
        };
        TImportSheet sheet;
        QString error;
        // A .xlsx whose bytes do not open as a workbook fails with this fixed message.
        QVERIFY(!TImportFile::Read(write("damaged.xlsx", "PK\x03\x04 no zip"), TTextEncoding::Detect, sheet, error));
        QCOMPARE(error, QString("不是可以读取的 .xlsx 电子表格文件"));
        // An .xls file is refused; the message points to saving it as .xlsx or CSV.
        QVERIFY(!TImportFile::Read(write("old.xls", "\xD0\xCF\x11\xE0"), TTextEncoding::Detect, sheet, error));
        QVERIFY(error.contains("另存为 .xlsx 或 CSV"));
        QVERIFY(!TImportFile::Read(folder.path() + "/missing.csv", TTextEncoding::Detect, sheet, error));
        // Only the start of this message is fixed, so more may follow it.
        QVERIFY(error.startsWith("文件不存在或不能读取"));
    }
};

QTEST_GUILESS_MAIN(TestImportFiles)
#include "tst_importfiles.moc"
