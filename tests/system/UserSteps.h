#pragma once

#include "LogonForm.h"
#include "QXDBEdit.h"
#include "QXNDBGrid.h"
#include "QXPageControl.h"
#include "QXQuery.h"
#include "ScreenFixture.h"
#include "TestKeys.h"
#include "UserForm.h"
#include "UserRightsPage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTest>

// What the administrator and the operators do in the tests of the user
// screens, by mouse and keys.
namespace UserSteps {

// Logs in through the login dialog as the operator does; false when the
// dialog refused.
inline bool LogIn(TScreenFixture& fixture, const QString& id, const QString& password)
{
    TLogonForm logon;
    fixture.DriveDialogs([&logon, &id, &password](QDialog&) {
        ReplaceText(logon.UserIDBox, id);
        ReplaceText(logon.PasswordEdit, password);
        QTest::keyClick(logon.PasswordEdit, Qt::Key_F3);
    });
    const bool accepted = logon.RunModal() == QDialog::Accepted;
    fixture.StopDrivingDialogs();
    return accepted;
}

// Clicks the row of a list that shows `text`; false when there is none.
inline bool ClickRow(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
    if (items.isEmpty())
        return false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
    return list->currentItem() == items.first();
}

// Clicks the grid row of user `id` on the page "用户列表"; false when it is
// not there or the click did not make it the current user.
inline bool ClickUserRow(TUserForm* form, const QString& id)
{
    TQXNDBGrid* grid = form->DBGrid1;
    const int idColumn = form->Query->Model()->FieldIndex("USE_ID");
    int shown = 0;
    while (shown < grid->model()->columnCount() && grid->isColumnHidden(shown))
        ++shown;
    for (int row = 0; row < form->Query->RecordCount(); ++row) {
        if (form->Query->Model()->Value(row, idColumn).toString() != id)
            continue;
        const QModelIndex cell = grid->model()->index(row, shown);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        return form->Query->FieldText("USE_ID") == id;
    }
    return false;
}

inline void ClickTab(TUserForm* form, int index)
{
    QTabBar* tabs = form->PageControl1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

// The grid row of a user becomes the current one.
inline bool SelectUser(TUserForm* form, const QString& id)
{
    const int column = form->Query->Model()->FieldIndex("USE_ID");
    for (int row = 0; row < form->Query->RecordCount(); ++row) {
        if (form->Query->Model()->Value(row, column).toString() == id)
            return form->Query->MoveTo(row);
    }
    return false;
}

// On the rights page: the user, the group and the program, as clicks.
inline bool ChooseProgram(TUserForm* form, const QString& user, const QString& group, const QString& program)
{
    if (form->PageControl1->currentIndex() != 1)
        ClickTab(form, 1);
    TUserRightsPage* page = form->RightsPage;
    if (!ClickRow(page->UserList, user))
        return false;
    const int groupIndex = page->GroupBox->findText(group);
    if (groupIndex < 0)
        return false;
    page->GroupBox->setCurrentIndex(groupIndex);
    return ClickRow(page->ProgramList, program);
}

// Ticks or unticks a box with the space bar.
inline void Toggle(QWidget* box)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
}

// Adds a user on the page "用户列表" with the keys.
inline void AddUser(TUserForm* form, const QString& id, const QString& name)
{
    QTest::keyClick(form, Qt::Key_F5);
    TypeText(form->NumberEdit, id);
    TypeText(form->NameEdit, name);
    QTest::keyClick(form, Qt::Key_F8);
}

// A right as stored ("" when the user has no row or the right was never set).
inline QString StoredRight(const QString& user, int group, int program, const QString& column)
{
    return QueryString(MainDatabaseName,
                       "SELECT COALESCE(" + column
                           + ",'') FROM SYS_RIGHT_TABLE WHERE USE_ID = :U AND COMPOSE_ID = :G AND PROGRAM_ID = :P",
                       {{"U", user}, {"G", group}, {"P", program}});
}

} // namespace UserSteps
