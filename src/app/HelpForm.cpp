/*
 * Shows the manual's HTML pages in a QTextBrowser. ShowSection builds a file URL from
 * ManualFolder, the section's page and its anchor, loads it and brings the window forward. Links
 * are followed inside the browser, 后退 follows the browser's history, and 目录 loads
 * THelpSections::Contents(). Escape and F12 close the window, and other keys go to QWidget.
 */
#include "HelpForm.h"

#include "Session.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

THelpForm::THelpForm(QWidget* parent)
    : QWidget(parent, Qt::Window), Browser(new QTextBrowser(this)), ContentsButton(new QPushButton("目录", this)),
      BackButton(new QPushButton("后退", this)), CloseButton(new QPushButton("关闭", this))
{
    setObjectName("HelpForm");
    setWindowTitle("Vekora 用户手册");
    Browser->setObjectName("Browser");
    // Links load in this pane; setOpenExternalLinks(false) keeps them from being handed to the
    // desktop.
    Browser->setOpenLinks(true);
    Browser->setOpenExternalLinks(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ContentsButton);
    buttons->addWidget(BackButton);
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(Browser, 1);

    // Starts disabled, and backwardAvailable then keeps it in step with the browser's history.
    BackButton->setEnabled(false);
    connect(Browser, &QTextBrowser::backwardAvailable, BackButton, &QPushButton::setEnabled);
    connect(BackButton, &QPushButton::clicked, Browser, &QTextBrowser::backward);
    connect(ContentsButton, &QPushButton::clicked, this, [this] { ShowSection(THelpSections::Contents()); });
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
    // Wide enough for the pictures of the screens (1000 pixels) where the
    // screen allows it.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1024, 768);
    // An available area of 1280 x 720 gives 1060 x 720. With no primary screen, the 1024 x 768
    // fallback gives 1024 x 740.
    resize(qMin(1060, screen.width()), qMin(740, screen.height()));
}

QString THelpForm::ManualFolder()
{
    return QFileInfo(HelpFileName).absolutePath();
}

void THelpForm::ShowSection(const THelpSection& section)
{
    QUrl url = QUrl::fromLocalFile(ManualFolder() + "/" + section.Page);
    // Without an anchor the page opens at its top.
    if (!section.Anchor.isEmpty())
        url.setFragment(section.Anchor);
    Browser->setSource(url);
    show();
    // show() alone would leave a minimised window minimised.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void THelpForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F12) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
