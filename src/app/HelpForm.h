#pragma once

#include "HelpSections.h"

#include <QWidget>

class QPushButton;
class QTextBrowser;

// The user manual inside the program: its HTML pages in a browser pane with
// the buttons 目录, 后退 and 关闭. The pages are read from the folder of
// HelpFileName (the manual installed beside the program).
class THelpForm : public QWidget
{
    Q_OBJECT

public:
    explicit THelpForm(QWidget* parent = nullptr);

    QTextBrowser* Browser;
    QPushButton* ContentsButton;
    QPushButton* BackButton;
    QPushButton* CloseButton;

    // Shows the section and brings the window forward.
    void ShowSection(const THelpSection& section);
    static QString ManualFolder();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
