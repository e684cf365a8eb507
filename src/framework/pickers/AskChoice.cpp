/*
 * Wraps the selection dialogs as numbered choices. RunChoice fills a form, applies the
 * preselection, runs it modally and turns the result into a 1-based option number. AskWithClose
 * uses TSelectItemQueryForm and Ask uses TSelectItemForm, each parented to the active window; the
 * public routines only gather their option strings into a list.
 */
#include "AskChoice.h"

#include "SelectItemForm.h"
#include "SelectItemQueryForm.h"

#include <QApplication>

namespace {

// preselected is 1-based; 0 or less leaves the form's own starting selection.
int RunChoice(TSelectItemForm& form, const QStringList& options, const QString& title, int preselected = 0)
{
    form.SetOptions(options);
    form.setWindowTitle(title);
    if (preselected > 0)
        form.SetItemIndex(preselected - 1);
    // The modal run shows the window in front and active.
    if (form.RunModal() != QDialog::Accepted)
        return 0;
    // Example: the third option chosen gives ItemIndex 2 and returns 3.
    return form.ItemIndex() + 1;
}

int AskWithClose(const QStringList& options, const QString& title)
{
    TSelectItemQueryForm form(QApplication::activeWindow());
    return RunChoice(form, options, title);
}

int Ask(const QStringList& options, const QString& title, int preselected = 0)
{
    TSelectItemForm form(QApplication::activeWindow());
    return RunChoice(form, options, title, preselected);
}

} // namespace

int AskChoice2(const QString& option1, const QString& option2, const QString& title)
{
    return AskWithClose({option1, option2}, title);
}

int AskChoice3(int preselected, const QString& option1, const QString& option2, const QString& option3,
               const QString& title)
{
    return Ask({option1, option2, option3}, title, preselected);
}

int AskChoice4(const QString& option1, const QString& option2, const QString& option3, const QString& option4,
               const QString& title)
{
    return Ask({option1, option2, option3, option4}, title);
}

int AskChoice4Q(const QString& option1, const QString& option2, const QString& option3, const QString& option4,
                const QString& title)
{
    return AskWithClose({option1, option2, option3, option4}, title);
}

int AskChoice5(int preselected, const QString& option1, const QString& option2, const QString& option3,
               const QString& option4, const QString& option5, const QString& title)
{
    return Ask({option1, option2, option3, option4, option5}, title, preselected);
}

int AskChoice6(const QString& option1, const QString& option2, const QString& option3, const QString& option4,
               const QString& option5, const QString& option6, const QString& title)
{
    return Ask({option1, option2, option3, option4, option5, option6}, title);
}

int AskSortOrder(const QStringList& captions)
{
    // The list opens with its first caption already selected.
    return Ask(captions, "排序选择窗口", 1);
}
