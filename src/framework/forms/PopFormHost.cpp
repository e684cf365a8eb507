/*
 * Runs a form inside a dialog frame: the constructor moves the form into the frame's layout and
 * follows its title, and the destructor gives the form back its old parent and window flags.
 */
#include "PopFormHost.h"

#include <QKeyEvent>
#include <QVBoxLayout>

TPopFormHost::TPopFormHost(QWidget& form)
    : QDialog(form.parentWidget()), form_(&form), formParent_(form.parentWidget()), formFlags_(form.windowFlags())
{
    setObjectName("PopFormHost");
    setWindowTitle(form.windowTitle());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(&form, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);

    // The size the form was given as a window becomes the frame's size.
    const bool sized = form.testAttribute(Qt::WA_Resized);
    const QSize size = form.size();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    form.setParent(this, Qt::Widget);
    layout->addWidget(&form);
    form.show();
    if (sized)
        resize(size);
    else
        adjustSize();
}

TPopFormHost::~TPopFormHost()
{
    if (!form_)
        return;
    disconnect(form_, nullptr, this, nullptr);
    form_->setParent(formParent_, formFlags_);
}

// Rejecting closes the form rather than the frame; the dialog rejects itself only once the form is
// gone.
void TPopFormHost::reject()
{
    if (form_)
        form_->close();
    else
        QDialog::reject();
}

void TPopFormHost::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        reject();
        return;
    }
    // Other keys are ignored, so they pass on to the parent widget.
    event->ignore();
}
