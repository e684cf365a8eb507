/*
 * An input-method chooser. Its combo box holds KnownInputMethods followed by three empty entries.
 * ImeName returns the current text, so choosing any empty entry gives "". The initial choice is
 * the session's name when there is one, else the first empty entry.
 */
#include "SelectImesForm.h"

#include "QXComboBox.h"
#include "Session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// How many empty entries follow the names.
constexpr int EmptyEntries = 3;

} // namespace

TSelectImesForm::TSelectImesForm(QWidget* parent)
    : TQXDialog(parent),
      QXComboBox1(new TQXComboBox(this)),
      button_ok(new QPushButton("确定", this)),
      button_close(new QPushButton("关闭", this))
{
    setObjectName("SelectImesForm");
    setWindowTitle("输入法选择窗口");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QXComboBox1->setObjectName("QXComboBox1");
    button_ok->setObjectName("button_ok");
    button_close->setObjectName("button_close");

    QXComboBox1->addItems(KnownInputMethods());
    for (int i = 0; i < EmptyEntries; ++i)
        QXComboBox1->addItem(QString());
    // For example, with no session name and only QT_IM_MODULE "abc", the items are
    // {"abc","","",""}: the count is 4 and index 1 selects the first empty entry. With a session
    // name, index 0 is that name.
    QXComboBox1->setCurrentIndex(SessionImeName.isEmpty() ? QXComboBox1->count() - EmptyEntries : 0);
    QXComboBox1->setMinimumWidth(240);

    for (QPushButton* button : {button_ok, button_close})
        button->setAutoDefault(false);
    SetConfirmButton(button_ok);
    SetCloseButton(button_close);
    connect(button_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(button_close, &QPushButton::clicked, this, &QDialog::reject);

    auto* label = new QLabel("输入法", this);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(QXComboBox1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button_ok);
    buttons->addWidget(button_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    CentreOnScreen();
}

QString TSelectImesForm::ImeName() const
{
    return QXComboBox1->currentText();
}

QStringList TSelectImesForm::KnownInputMethods()
{
    QStringList names;
    if (!SessionImeName.isEmpty())
        names << SessionImeName;
    // The environment value is trimmed. It is added only when it is non-empty and differs from the
    // session name, so no name appears twice.
    const QString module = qEnvironmentVariable("QT_IM_MODULE").trimmed();
    if (!module.isEmpty() && !names.contains(module))
        names << module;
    return names;
}
