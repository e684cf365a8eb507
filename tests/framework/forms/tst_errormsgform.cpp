/*
 * Checks that the message form keeps the lines given by SetLines and then AddLine in order, and
 * that its save button writes them as UTF-8, one per line with a trailing newline, to the path
 * chosen in the file dialog. TModalHook answers that dialog by selecting a file inside a temporary
 * directory.
 */
#include "ErrorMsgForm.h"
#include "ModalHook.h"

#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TestErrorMsgForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void messageListSavesItsLines()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        TErrorMsgForm form;
        QCOMPARE(form.windowTitle(), QString("信息显示窗口"));
        form.SetLines({"QX_CAR_TABLE 正常", "QX_CAR_WORK_TABLE 已修复"});
        form.AddLine("完成");
        const QString path = root.path() + "/信息.txt";
        // The hook is set before the click because the file dialog opens inside click(), and it is
        // cleared right after so that it answers only this dialog.
        TModalHook::Set([&path](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            files.selectFile(path);
            static_cast<QDialog&>(files).accept();
        });
        form.SaveButton()->click();
        TModalHook::Clear();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), QString("QX_CAR_TABLE 正常\nQX_CAR_WORK_TABLE 已修复\n完成\n"));
    }
};

QTEST_MAIN(TestErrorMsgForm)
#include "tst_errormsgform.moc"
