/*
 * Checks the HTML manual in VEKORA_MANUAL_DIR against the program. THelpSections maps each
 * main-menu item to a page and anchor. The pages are scanned with a regular expression for
 * relative href and src targets. F1 is pressed on an opened screen and inside a modal find dialog.
 * The help window is found by scanning the application's visible widgets, and the section it shows
 * is read from its browser's source URL as page#fragment. HelpFileName is pointed at the manual's
 * index before any screen is opened.
 */
#include "CarForm.h"
#include "CarWorkForm.h"
#include "HelpForm.h"
#include "HelpSections.h"
#include "MainMenuItems.h"
#include "ScreenFixture.h"
#include "SelectItemForm.h"
#include "Session.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>

// The user manual: a section for every menu item, links and pictures that
// resolve, and F1 opening the section of the window it is pressed in.
class TestManual : public QObject
{
    Q_OBJECT

    static QString Folder() { return VEKORA_MANUAL_DIR; }

    // Reads a page as UTF-8. A missing file gives an empty string, so HasAnchor then fails for any
    // named anchor.
    static QString Page(const QString& name)
    {
        QFile file(Folder() + "/" + name);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    static bool HasAnchor(const QString& page, const QString& anchor)
    {
        // An empty anchor always passes. Otherwise the page must literally contain name="anchor",
        // so an anchor written only as id= would not count.
        return anchor.isEmpty() || Page(page).contains("name=\"" + anchor + "\"");
    }

    static THelpForm* HelpWindow()
    {
        for (QWidget* widget : QApplication::allWidgets()) {
            // Only a visible help form counts, and the first one found is returned.
            if (auto* help = qobject_cast<THelpForm*>(widget); help && help->isVisible())
                return help;
        }
        return nullptr;
    }

    static QString Shown(const THelpForm& help)
    {
        const QUrl source = help.Browser->source();
        // A source ending in vehicles.html#car gives vehicles.html#car; a source without a
        // fragment keeps a trailing #, as in index.html#.
        return QFileInfo(source.toLocalFile()).fileName() + "#" + source.fragment();
    }

private slots:
    void everyMenuItemHasASectionInTheManual()
    {
        for (const TMainMenuItem& item : MainMenuItems()) {
            const auto section = THelpSections::Find(THelpSections::KeyOf(item));
            QVERIFY2(section, qPrintable("no section for " + item.Caption));
        }
        for (const THelpSection& section : THelpSections::All())
            QVERIFY2(HasAnchor(section.Page, section.Anchor), qPrintable(section.Page + "#" + section.Anchor));
    }

    void linksAndPicturesOfThePagesResolve()
    {
        // Values holding ':' are not captured, so targets with a scheme such as http: or mailto:
        // are skipped. Only relative targets are checked.
        const QRegularExpression reference("(?:href|src)=\"([^\":]+)\"");
        const QStringList pages = QDir(Folder()).entryList({"*.html"});
        QVERIFY(pages.contains("index.html"));
        for (const QString& page : pages) {
            auto matches = reference.globalMatch(Page(page));
            while (matches.hasNext()) {
                const QString target = matches.next().captured(1);
                const QString file = target.section('#', 0, 0);
                const QString anchor = target.section('#', 1);
                // A target that is only #anchor refers to the page it appears in.
                const QString named = file.isEmpty() ? page : file;
                QVERIFY2(QFile::exists(Folder() + "/" + named), qPrintable(page + ": " + target));
                if (named.endsWith(".html"))
                    QVERIFY2(HasAnchor(named, anchor), qPrintable(page + ": " + target));
            }
        }
    }

    void f1OnAScreenShowsItsSection()
    {
        TScreenFixture fixture;
        HelpFileName = Folder() + "/index.html";
        auto* cars = fixture.OpenSorted<TCarForm>("车辆资料录入编辑");
        QVERIFY(cars);
        // F1 goes to the car screen's focused widget, or to the screen itself if nothing has
        // focus.
        QTest::keyClick(cars->focusWidget() ? cars->focusWidget() : cars, Qt::Key_F1);
        THelpForm* help = HelpWindow();
        QVERIFY(help);
        QCOMPARE(Shown(*help), QString("vehicles.html#car"));
        QVERIFY(help->Browser->toPlainText().contains("车辆资料录入编辑"));
        // With the picture of the screen, found beside the page.
        QVERIFY(help->Browser->toHtml().contains("pictures/car.png"));
        // The picture must also load through the browser's own resource lookup, relative to the
        // page's folder.
        QVERIFY(!help->Browser->loadResource(QTextDocument::ImageResource, QUrl("pictures/car.png")).isNull());

        // Back to the contents with the button the window shows.
        QVERIFY(help->ContentsButton->isVisible() && help->ContentsButton->isEnabled());
        // Contents shows index.html without a fragment, and Back then returns to the section shown
        // before.
        QTest::mouseClick(help->ContentsButton, Qt::LeftButton);
        QCOMPARE(Shown(*help), QString("index.html#"));
        QVERIFY(help->BackButton->isVisible() && help->BackButton->isEnabled());
        QTest::mouseClick(help->BackButton, Qt::LeftButton);
        QCOMPARE(Shown(*help), QString("vehicles.html#car"));
    }

    // A modal dialog blocks every other window: the manual opened from it
    // belongs to it, so that it can be read and scrolled.
    void f1InAModalDialogShowsAManualItCanUse()
    {
        TScreenFixture fixture;
        HelpFileName = Folder() + "/index.html";
        QString shown;
        bool usable = false;
        // Answers each dialog that opening the screen raises. The sort choice is accepted and
        // other dialogs are rejected. In QXFindForm, F1 is pressed and the help window is
        // inspected before rejecting.
        fixture.DriveDialogs([&](QDialog& dialog) {
            if (auto* sort = qobject_cast<TSelectItemForm*>(&dialog)) {
                QVERIFY(sort->button_ok->isVisible());
                return QTest::mouseClick(sort->button_ok, Qt::LeftButton);
            }
            if (dialog.objectName() != "QXFindForm")
                return dialog.reject();
            QTest::keyClick(&dialog, Qt::Key_F1);
            if (THelpForm* help = HelpWindow()) {
                shown = Shown(*help);
                // The help window must be a child of the modal dialog itself, not of the main
                // window.
                usable = help->parentWidget() == &dialog;
            }
            dialog.reject();
        });
        QVERIFY(fixture.Open<TCarWorkForm>("车辆工作任务管理"));
        QCOMPARE(shown, QString("common.html#find"));
        QVERIFY(usable);
    }
};

QTEST_MAIN(TestManual)
#include "tst_manual.moc"
