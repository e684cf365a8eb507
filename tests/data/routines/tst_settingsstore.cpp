/*
 * Tests the settings functions RegWriteString, RegReadString and RegReadNumber, and the alias
 * functions, against an INI file whose path comes from the VEKORA_SETTINGS environment variable.
 * Before each test, init makes a fresh temporary folder and points the variable into it, so no
 * test sees another test's values. cleanup deletes that folder and unsets the variable. A
 * TMessageRecorder collects the messages the functions report. On normal use it must stay empty;
 * when the store cannot be opened it must hold exactly one message per call.
 */
#include "MessageRecorder.h"
#include "SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class TestSettingsStore : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so that init can build a new folder for every test and cleanup can delete it
    // before the next one.
    std::unique_ptr<QTemporaryDir> root_;

    // The config subfolder does not exist when init runs, so roundTrip only passes if the first
    // write creates the folder.
    QString SettingsFile() const { return root_->path() + "/config/vekora.ini"; }

private Q_SLOTS:
    void init()
    {
        root_ = std::make_unique<QTemporaryDir>();
        // Set before any store call; unusableStore overrides it with a broken path for its own
        // run.
        qputenv("VEKORA_SETTINGS", SettingsFile().toLocal8Bit());
    }

    void cleanup()
    {
        root_.reset();
        qunsetenv("VEKORA_SETTINGS");
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");

        QTest::newRow("input method") << "QXMotraImes" << "中文 (简体) - 微软拼音";
        QTest::newRow("backup folder") << "QXMotraData" << "D:\\车辆备份\\";
        QTest::newRow("picture") << "QXBank" << "/home/王/图片/背景 1.jpg";
        QTest::newRow("colour") << "QXMotraColor" << "16711680";
        // Leading and trailing blanks, an equals sign and a semicolon would be trimmed or split by
        // naive INI handling, and must come back unchanged.
        QTest::newRow("blanks, equals and semicolons") << "RepWorkPay" << " a = b ; c ";
        QTest::newRow("empty") << "QXMotraImes" << "";
    }

    void roundTrip()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        TMessageRecorder recorder;
        RegWriteString(name, value);
        QCOMPARE(RegReadString(name), value);
        QCOMPARE(recorder.Messages(), QStringList());

        // The value lives in the file named by VEKORA_SETTINGS.
        QSettings file(SettingsFile(), QSettings::IniFormat);
        // The value is expected under the group QXSOFTWARE, so QSettings can read it directly at
        // "QXSOFTWARE/<name>".
        QCOMPARE(file.value("QXSOFTWARE/" + name).toString(), value);
    }

    void laterWriteWins()
    {
        RegWriteString("QXMotraData", "/backup/one/");
        RegWriteString("QXMotraData", "/backup/two/");
        RegWriteString("QXBank", "/pictures/a.jpg");
        // The second write to the same name replaces the first, and a write to another name leaves
        // it alone.
        QCOMPARE(RegReadString("QXMotraData"), QString("/backup/two/"));
        QCOMPARE(RegReadString("QXBank"), QString("/pictures/a.jpg"));
    }

    void missingValue()
    {
        TMessageRecorder recorder;
        // A name never written reads as an empty string from both readers and produces no message.
        QCOMPARE(RegReadString("QXMotraColor"), QString());
        QCOMPARE(RegReadNumber("QXMotraColor"), QString());
        // After this write the file exists, and a missing name still reads as empty.
        RegWriteString("QXBank", "x");
        QCOMPARE(RegReadString("QXMotraColor"), QString());
        QCOMPARE(recorder.Messages(), QStringList());
    }

    void readNumber_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");

        QTest::newRow("colour") << "16711680" << "16711680";
        QTest::newRow("zero") << "0" << "0";
        QTest::newRow("negative") << "-7" << "-7";
        // Only a whole-string integer passes: "12.5" and "12abc" come back empty rather than as
        // 12.5 or 12.
        QTest::newRow("letters") << "abc" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("decimal") << "12.5" << "";
        QTest::newRow("number and letters") << "12abc" << "";
    }

    void readNumber()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        TMessageRecorder recorder;
        // The value is stored as plain text, so any check happens in RegReadNumber at read time.
        RegWriteString("QXMotraColor", stored);
        QCOMPARE(RegReadNumber("QXMotraColor"), expected);
        QCOMPARE(recorder.Messages(), QStringList());
    }

    void unusableStore_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder is a file") << "folder is a file";
        QTest::newRow("file is a folder") << "file is a folder";
    }

    // Permission bits do not stop root, so the store is made unusable by its
    // shape: a settings file whose folder is a regular file, or a folder
    // standing where the file should be.
    void unusableStore()
    {
        QFETCH(QString, kind);
        QString path;
        if (kind == "folder is a file") {
            // Opening for writing creates a regular file named blocker, which then stands where
            // the settings folder would have to be created.
            QFile blocker(root_->path() + "/blocker");
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
            path = root_->path() + "/blocker/vekora.ini";
        } else {
            path = root_->path() + "/folder.ini";
            // mkpath creates a directory at the exact path of the settings file.
            QVERIFY(QDir().mkpath(path));
        }
        qputenv("VEKORA_SETTINGS", path.toLocal8Bit());

        // Every failing call reports exactly this message. The recorder is cleared between calls
        // so that the messages are counted per call.
        const QStringList oneMessage{"info: 注册表打开错误"};
        TMessageRecorder recorder;
        QCOMPARE(RegReadString("QXMotraImes"), QString());
        QCOMPARE(recorder.Messages(), oneMessage);

        recorder.Clear();
        QCOMPARE(RegReadNumber("QXMotraColor"), QString());
        QCOMPARE(recorder.Messages(), oneMessage);

        recorder.Clear();
        RegWriteString("QXMotraData", "/backup/");
        QCOMPARE(recorder.Messages(), oneMessage);

        QCOMPARE(AliasPath("MotraLink"), QString());
        // With the store unusable, registering an alias fails, and before it the lookup gives an
        // empty path.
        QVERIFY(!RegisterAlias("MotraLink", root_->path()));
        // None of the failed calls changed the blocking shape: blocker is still a file and the
        // folder is still empty, hidden entries included.
        if (kind == "folder is a file")
            QVERIFY(QFileInfo(root_->path() + "/blocker").isFile());
        else
            QCOMPARE(QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    void aliases()
    {
        QVERIFY(!AliasExists("MotraLink"));
        QCOMPARE(AliasPath("MotraLink"), QString());
        // The path containing "/data/../data" is expected back as root/data, so the store resolves
        // the dots; the data folder itself never exists.
        QVERIFY(RegisterAlias("MotraLink", root_->path() + "/data/../data"));
        QVERIFY(AliasExists("MotraLink"));
        QCOMPARE(AliasPath("MotraLink"), QDir(root_->path() + "/data").absolutePath());
        // Aliases and the values of the key do not mix.
        QCOMPARE(RegReadString("MotraLink"), QString());
        // A stored value of this name must not turn up as an alias path.
        RegWriteString("QXMotraImes", "五笔");
        QCOMPARE(AliasPath("QXMotraImes"), QString());
    }
};

// Runs the tests under a QCoreApplication without a GUI.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
