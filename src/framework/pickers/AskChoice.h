#pragma once

#include <QString>
#include <QStringList>

// The choice routines: each shows the options in order under `title` and
// returns the 1-based number of the chosen option, or 0 when the window was
// closed. `preselected` (1-based) is the option selected at start; otherwise
// the first one is. AskChoice2 and AskChoice4Q offer a 关闭 button as well.

int AskChoice2(const QString& option1, const QString& option2, const QString& title);
int AskChoice3(int preselected, const QString& option1, const QString& option2, const QString& option3,
               const QString& title);
int AskChoice4(const QString& option1, const QString& option2, const QString& option3, const QString& option4,
               const QString& title);
int AskChoice4Q(const QString& option1, const QString& option2, const QString& option3, const QString& option4,
                const QString& title);
int AskChoice5(int preselected, const QString& option1, const QString& option2, const QString& option3,
               const QString& option4, const QString& option5, const QString& title);
// The sort orders of a list under "排序选择窗口", the first one selected.
int AskSortOrder(const QStringList& captions);
int AskChoice6(const QString& option1, const QString& option2, const QString& option3, const QString& option4,
               const QString& option5, const QString& option6, const QString& title);
