/*
 * A modal directory picker built from a drive list, a directory-only tree over a QFileSystemModel,
 * an up button and a path field. Any change of the tree's current entry, whether made by the user,
 * SelectDirectory or GoUp, writes its native-separator path into the field. ChosenDirectory reads
 * the field back, normalised and ending with a separator. followSelection_ is set when the program
 * selects a path and cleared by the event filter on the user's first press, key or wheel. While it
 * is set, rows the model loads late scroll the current entry back to the centre.
 */
#include "DirOpenForm.h"

#include "MessageBoxes.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

TDirOpenForm::TDirOpenForm(QWidget* parent)
    : TQXDialog(parent),
      DriveComboBox1(new QComboBox(this)),
      DirectoryListBox1(new QTreeView(this)),
      button_up(new QToolButton(this)),
      EditPath(new QLineEdit(this)),
      button_ok(new QPushButton("确定", this)),
      button_cancel(new QPushButton("取消", this)),
      model_(new QFileSystemModel(this))
{
    setObjectName("DirOpenForm");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    DriveComboBox1->setObjectName("DriveComboBox1");
    DirectoryListBox1->setObjectName("DirectoryListBox1");
    button_up->setObjectName("button_up");
    EditPath->setObjectName("EditPath");
    button_ok->setObjectName("button_ok");
    button_cancel->setObjectName("button_cancel");

    // Each drive root becomes one entry in native form. Choosing an entry goes through
    // SelectDirectory like any other path.
    for (const QFileInfo& drive : QDir::drives())
        DriveComboBox1->addItem(QDir::toNativeSeparators(drive.absoluteFilePath()));

    // The tree shows only directories and drive roots, without "." and "..", so it never lists
    // files.
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // An empty root path starts the model at the top level above all drives, so index() can look
    // up a path on any drive.
    model_->setRootPath(QString());
    DirectoryListBox1->setModel(model_);
    DirectoryListBox1->setHeaderHidden(true);
    // Only the name column stays visible; every later column of the model is hidden.
    for (int column = 1; column < model_->columnCount(); ++column)
        DirectoryListBox1->hideColumn(column);

    button_up->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    button_up->setToolTip("上一级目录");

    for (QPushButton* button : {button_ok, button_cancel})
        button->setAutoDefault(false);
    SetConfirmButton(button_ok);
    SetCloseButton(button_cancel);
    connect(button_ok, &QPushButton::clicked, this, &TDirOpenForm::OkClick);
    connect(button_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(button_up, &QToolButton::clicked, this, &TDirOpenForm::GoUp);
    // activated fires only when the user picks an entry, not when the current item is changed in
    // code.
    connect(DriveComboBox1, &QComboBox::activated, this,
            [this] { SelectDirectory(DriveComboBox1->currentText()); });
    // The tree reads directories in the background and rows arrive late: the
    // entry selected by the program is kept in view until the user acts.
    connect(model_, &QAbstractItemModel::rowsInserted, this, &TDirOpenForm::KeepSelectionInView);
    connect(model_, &QAbstractItemModel::layoutChanged, this, &TDirOpenForm::KeepSelectionInView);
    // Both the tree and its viewport are filtered: key events reach the tree, while mouse and
    // wheel events reach the viewport.
    DirectoryListBox1->installEventFilter(this);
    DirectoryListBox1->viewport()->installEventFilter(this);
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // An invalid current index, such as after a reset, leaves the field as it was.
                if (current.isValid())
                    EditPath->setText(QDir::toNativeSeparators(model_->filePath(current)));
            });

    auto* treeHead = new QHBoxLayout;
    treeHead->addWidget(new QLabel("目录搜寻", this), 1);
    treeHead->addWidget(button_up);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button_ok);
    buttons->addWidget(button_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DriveComboBox1);
    layout->addLayout(treeHead);
    layout->addWidget(DirectoryListBox1, 1);
    layout->addWidget(new QLabel("目录名称", this));
    layout->addWidget(EditPath);
    layout->addLayout(buttons);
    resize(380, 420);
}

void TDirOpenForm::SelectDirectory(const QString& path)
{
    // The path is trimmed and turned into '/' separators before the lookup. A path that is not
    // found, or that names a file, changes nothing, and followSelection_ keeps its old value.
    const QModelIndex index = model_->index(QDir::fromNativeSeparators(path.trimmed()));
    if (!index.isValid() || !model_->isDir(index))
        return;
    // This is set before selecting, so rows inserted while the model reads the directories keep
    // the new entry centred.
    followSelection_ = true;
    SelectIndex(index);
}

void TDirOpenForm::KeepSelectionInView()
{
    // Once the user has clicked, typed or scrolled, the tree stays where the user left it.
    if (followSelection_)
        DirectoryListBox1->scrollTo(DirectoryListBox1->currentIndex(), QAbstractItemView::PositionAtCenter);
}

bool TDirOpenForm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Only these three event types count as the user acting. The event is never consumed here; the
    // base filter still decides what happens to it.
    if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress || type == QEvent::Wheel)
        followSelection_ = false;
    return TQXDialog::eventFilter(watched, event);
}

void TDirOpenForm::SelectIndex(const QModelIndex& index)
{
    DirectoryListBox1->setCurrentIndex(index);
    DirectoryListBox1->scrollTo(index, QAbstractItemView::PositionAtCenter);
    // The field is also set directly, because currentChanged does not fire when the index is
    // already current.
    EditPath->setText(QDir::toNativeSeparators(model_->filePath(index)));
}

// The directory above the current one.
void TDirOpenForm::GoUp()
{
    // For a drive root the parent is the model's invalid top-level index, and with no current
    // entry the parent is invalid too; in both cases nothing happens.
    const QModelIndex parent = DirectoryListBox1->currentIndex().parent();
    if (parent.isValid())
        SelectIndex(parent);
}

QString TDirOpenForm::ChosenDirectory() const
{
    // This reads the field, not the tree, so a path typed by hand is returned without any check
    // that it exists.
    return WithTrailingSeparator(EditPath->text());
}

QString TDirOpenForm::WithTrailingSeparator(const QString& path)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty())
        return {};
    // cleanPath removes doubled separators, "." and ".." parts and the trailing separator, and one
    // separator is then appended. For example, on Unix " /home/x//y/ " becomes "/home/x/y" and
    // then "/home/x/y/". The root "/" already ends with the separator and stays "/".
    QString directory = QDir::toNativeSeparators(QDir::cleanPath(QDir::fromNativeSeparators(trimmed)));
    if (!directory.endsWith(QDir::separator()))
        directory += QDir::separator();
    return directory;
}

void TDirOpenForm::OkClick()
{
    // Text made only of spaces also counts as empty, and focus goes back to the field so the user
    // can type.
    if (EditPath->text().trimmed().isEmpty()) {
        ShowInfo("必须选择一个目录", this);
        EditPath->setFocus();
        return;
    }
    accept();
}
