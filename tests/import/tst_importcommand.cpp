// vekora --import as a script runs it: its exit codes, what it prints, and
// what it writes.

#include "Clock.h"
#include "ImportSeed.h"
#include "QueryShortcuts.h"
#include "Session.h"
#include "SettingsTable.h"
#include "TestInstallation.h"
#include "VekoraCommand.h"

#include <QFile>
#include <memory>

// init builds a new installation and seeds the office before each test function, and cleanup drops
// it again afterwards.
class TestImportCommand : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTestInstallation> installation_;

    // Writes the text as UTF-8 into a file under the installation root, replacing any file of that
    // name, and returns the full path to pass on the command line.
    QString WriteFile(const QString& name, const QString& text) const
    {
        QFile file(installation_->Root() + "/" + name);
        file.open(QIODevice::WriteOnly);
        file.write(text.toUtf8());
        return file.fileName();
    }

    // Counts every vehicle row; one row added to the seeded office makes it 2, so the seed holds
    // one.
    int Vehicles() const
    {
        return static_cast<int>(QueryNumber(MainDatabaseName, "SELECT COUNT(*) FROM QX_CAR_TABLE"));
    }

    // A new command is built on the installation's settings file for every call, and its printed
    // text is copied out only when output is given.
    int Run(const QStringList& arguments, QString* output = nullptr) const
    {
        TVekoraCommand command{installation_->SettingsFile()};
        const int code = command.Run(arguments);
        if (output)
            *output = command.Output;
        return code;
    }

private Q_SLOTS:
    void init()
    {
        installation_ = std::make_unique<TTestInstallation>();
        RefreshWorkDate();
        QVERIFY(SeedOffice());
    }

    void cleanup() { installation_.reset(); }

    void wrongArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown option") << QStringList{"--bogus"};
        QTest::newRow("no kind") << QStringList{"--import"};
        QTest::newRow("unknown kind") << QStringList{"--import", "trucks", "a.csv"};
        QTest::newRow("no file") << QStringList{"--import", "vehicles"};
        QTest::newRow("unknown encoding") << QStringList{"--import", "vehicles", "a.csv", "--encoding", "latin1"};
        QTest::newRow("unknown import option") << QStringList{"--import", "vehicles", "a.csv", "--all"};
    }

    // Exit code 2 with the usage text (用法) marks arguments rejected before any import, apart from
    // 1 for an import that fails.
    void wrongArguments()
    {
        QFETCH(QStringList, arguments);
        QString output;
        QCOMPARE(Run(arguments, &output), 2);
        QVERIFY2(output.contains("用法"), qPrintable(output));
    }

    void exitCodes()
    {
        // good holds one row the seed accepts; mixed holds one good row and then a row whose
        // category 飞机 the seed does not have.
        const QString good = WriteFile("good.csv", "车辆牌号,车辆型号,车辆类别,所属部门\n京A10001,东风,客车,修理厂\n");
        const QString mixed = WriteFile("mixed.csv", "车辆牌号,车辆型号,车辆类别,所属部门\n京A10002,东风,客车,修理厂\n"
                                                     "京A10003,东风,飞机,修理厂\n");
        QString output;
        QCOMPARE(Run({"--import", "vehicles", good}, &output), 0);
        QVERIFY2(output.contains("已写入 1 行"), qPrintable(output));
        QCOMPARE(Vehicles(), 2);

        // Again: refused row by row, nothing written.
        QCOMPARE(Run({"--import", "vehicles", good}, &output), 1);
        // The header counts as row 1, so the first data row is reported as 第 2 行.
        QVERIFY2(output.contains("第 2 行 拒绝 [车辆牌号]: 已有该牌号的车辆,车辆牌号重复"), qPrintable(output));
        QCOMPARE(Vehicles(), 2);

        // Without --accept-partial one refused row keeps the good row out as well, and the output
        // names that option; utf-8 is an accepted encoding.
        QCOMPARE(Run({"--import", "vehicles", mixed, "--encoding", "utf-8"}, &output), 1);
        QVERIFY2(output.contains("第 3 行 拒绝 [车辆类别]"), qPrintable(output));
        QVERIFY(output.contains("--accept-partial"));
        QCOMPARE(Vehicles(), 2);

        // The good row is now written, so 2 becomes 3, yet the exit code stays 1 because a row was
        // refused.
        QCOMPARE(Run({"--import", "vehicles", mixed, "--accept-partial"}, &output), 1);
        QCOMPARE(Vehicles(), 3);

        // A missing file is a failed import, exit code 1, not a usage error.
        QCOMPARE(Run({"--import", "vehicles", installation_->Root() + "/missing.csv"}, &output), 1);
        QVERIFY(output.contains("文件不存在或不能读取"));
    }
};

QTEST_GUILESS_MAIN(TestImportCommand)
#include "tst_importcommand.moc"
