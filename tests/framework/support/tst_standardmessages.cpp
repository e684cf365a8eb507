/*
 * Tests that ShowInfo, ShowDone and ShowError show a message box with the caption and icon of a
 * refusal, a success or an error. Shown polls the top-level widgets on a timer while its callable
 * runs, records the first visible QMessageBox and answers it with OK.
 */
#include "MessageBoxes.h"
#include "StandardMessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

struct TShownBox
{
    QString Caption;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
};

// Shows one box through the real handler and answers it with OK once it is
// up; returns what it showed.
TShownBox Shown(const std::function<void()>& show)
{
    TShownBox shown;
    QTimer answer;
    // Polls every 10 ms until a visible box appears.
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&shown, &answer] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (!box || !box->isVisible())
                continue;
            shown = {box->windowTitle(), box->text(), box->icon()};
            // The timer stops before the click so no second box is recorded or answered.
            answer.stop();
            box->button(QMessageBox::Ok)->click();
            return;
        }
    });
    answer.start();
    // The timer fires only while show() processes events, so the box is answered from inside the
    // call.
    show();
    return shown;
}

} // namespace

class TestStandardMessages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A refusal warns; a command that did its job informs; a fault is an
    // error.
    void iconsSayWhatHappened_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("icon");
        // kind 0, 1 and 2 call ShowInfo, ShowDone and ShowError in turn.
        QTest::newRow("refusal") << 0 << "提示信息" << int(QMessageBox::Warning);
        QTest::newRow("success") << 1 << "提示信息" << int(QMessageBox::Information);
        QTest::newRow("error") << 2 << "错误信息" << int(QMessageBox::Critical);
    }

    void iconsSayWhatHappened()
    {
        QFETCH(int, kind);
        const TStandardMessages boxes;
        const TShownBox shown = Shown([kind] {
            if (kind == 0)
                ShowInfo("必须选择一个节点");
            else if (kind == 1)
                ShowDone("数据成功删除");
            else
                ShowError("附件保存过程发生错误");
        });
        QTEST(shown.Caption, "caption");
        QTEST(int(shown.Icon), "icon");
        // Only checks that some text was shown, not its wording.
        QVERIFY(!shown.Text.isEmpty());
    }
};

QTEST_MAIN(TestStandardMessages)
#include "tst_standardmessages.moc"
