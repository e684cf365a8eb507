// 从电子表格导入资料 from the main menu, as an operator uses it: preview,
// a refused row with its reason, import of the rows taken.

#include "ImportForm.h"
#include "ImportSeed.h"
#include "ScreenFixture.h"
#include "Session.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

// Each test function gets a new screen fixture with a seeded office, dropped again in cleanup.
class TestImportForm : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TScreenFixture> fixture_;

    // Takes bytes, not text, so the file holds exactly the bytes given with no conversion; returns
    // the full path.
    QString WriteFile(const QString& name, const QByteArray& text) const
    {
        QFile file(fixture_->Installation.Root() + "/" + name);
        file.open(QIODevice::WriteOnly);
        file.write(text);
        return file.fileName();
    }

private Q_SLOTS:
    void init()
    {
        fixture_ = std::make_unique<TScreenFixture>();
        QVERIFY(SeedOffice());
    }

    void cleanup() { fixture_.reset(); }

    void previewThenImport()
    {
        const QString path = WriteFile("vehicles.csv", "车辆牌号,车辆型号,车辆类别,所属部门\n京A10001,东风,客车,修理厂\n"
                                                       "京A10002,东风,飞机,修理厂\n");
        const int before = TScreenFixture::Count("SELECT COUNT(*) FROM QX_CAR_TABLE");
        QString shown;
        bool importEnabledAfterPreview = false;
        // Answers yes ahead of time to the question asked when rows are refused, so the import
        // goes on to write the rows taken.
        fixture_->Messages.Answer(true);
        // The callback runs for each dialog opened while driving and leaves any dialog but the
        // import form alone; the report is read after preview and before Import is clicked.
        fixture_->DriveDialogs([&](QDialog& dialog) {
            auto* form = qobject_cast<TImportForm*>(&dialog);
            if (!form)
                return;
            form->KindBox->setCurrentIndex(form->KindBox->findText("车辆资料"));
            QTest::keyClicks(form->FileEdit, path);
            QTest::mouseClick(form->PreviewButton, Qt::LeftButton);
            shown = form->ReportView->toPlainText();
            importEnabledAfterPreview = form->ImportButton->isEnabled();
            QTest::mouseClick(form->ImportButton, Qt::LeftButton);
            QTest::mouseClick(form->CloseButton, Qt::LeftButton);
        });
        fixture_->OpenScreen("从电子表格导入资料");
        fixture_->StopDrivingDialogs();
        // Close must have shut the form, leaving no dialog open.
        QCOMPARE(fixture_->DialogsLeftOpen, 0);
        QVERIFY2(shown.contains("第 2 行 增加: 京A10001 东风"), qPrintable(shown));
        QVERIFY2(shown.contains("第 3 行 拒绝 [车辆类别]: 没有名为“飞机”的车辆类别"), qPrintable(shown));
        QVERIFY(shown.contains("这是预览,还没有写入任何资料"));
        QVERIFY(importEnabledAfterPreview);
        // Only 京A10001 is written; the row with category 飞机 is refused, so the count goes up by 1.
        QCOMPARE(TScreenFixture::Count("SELECT COUNT(*) FROM QX_CAR_TABLE"), before + 1);
        // Messages are kept in order: the question before writing, then the result.
        QCOMPARE(fixture_->Messages.Messages(),
                 QStringList({"ask: 有 1 行不能导入,是否只导入可以增加的 1 行", "done: 成功导入 1 行车辆资料"}));
    }

    void withoutAddRights()
    {
        // U2 becomes the session user and not a system user, so no import kind is allowed and
        // opening the screen only shows the rights message.
        fixture_->Installation.AddUser("U2", "刘芳", "pw", false);
        SessionUserId = "U2";
        IsSysUser = false;
        QVERIFY(TImportForm::AllowedKinds().isEmpty());
        fixture_->OpenScreen("从电子表格导入资料");
        QCOMPARE(fixture_->Messages.Last(), QString("info: 您没有在程序\"从电子表格导入资料\"中的权限"));
    }
};

QTEST_MAIN(TestImportForm)
#include "tst_importform.moc"
