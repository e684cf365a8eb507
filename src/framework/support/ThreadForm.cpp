/*
 * Builds the working window at fixed positions: a kind icon beside a busy bar, three hidden
 * progress bars stacked from the top as bar 3, 2, 1, and a stop button. SetKind swaps the icon to
 * suit the work. Pressing the button sets a flag that StopRequested reports, and each new showing
 * clears that flag.
 */
#include "ThreadForm.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

namespace {

constexpr int FormWidth = 320;
constexpr int BarLeft = 12;
// Bars span the form less a margin on each side: 320 - 2 × 12 = 296 pixels.
constexpr int BarWidth = FormWidth - 2 * BarLeft;
constexpr int BarHeight = 18;

// Each bar starts hidden at the shared left edge and width; only its top differs.
QProgressBar* MakeBar(QWidget* parent, const QString& name, int top)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setGeometry(BarLeft, top, BarWidth, BarHeight);
    bar->setVisible(false);
    return bar;
}

} // namespace

TThreadForm::TThreadForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("ThreadForm");
    setWindowTitle("提示窗口");
    setFont(QFont(QStringList{"WenQuanYi Micro Hei", "Noto Sans CJK SC"}, 9));

    // Everything sits on one panel at fixed places; the stop button lies
    // below the part of the window that is normally shown.
    auto* panel = new QWidget(this);
    panel->setObjectName("Panel1");
    panel->setGeometry(0, 0, FormWidth, 200);

    KindImage = new QLabel(panel);
    KindImage->setObjectName("KindImage");
    KindImage->setGeometry(BarLeft, 12, 32, 32);
    Animate1 = new QProgressBar(panel);
    Animate1->setObjectName("Animate1");
    // A range of 0 to 0 makes Qt draw a moving busy indicator instead of a percentage.
    Animate1->setRange(0, 0);
    Animate1->setTextVisible(false);
    Animate1->setGeometry(BarLeft + 44, 19, BarWidth - 44, BarHeight);

    // Tops are 24 pixels apart, so bar 3 sits highest at 62 and bar 1 lowest at 110.
    ProgressBar3 = MakeBar(panel, "ProgressBar3", 62);
    ProgressBar2 = MakeBar(panel, "ProgressBar2", 86);
    ProgressBar1 = MakeBar(panel, "ProgressBar1", 110);

    button_stop = new QPushButton("停止", panel);
    button_stop->setObjectName("button_stop");
    button_stop->setCursor(Qt::PointingHandCursor);
    button_stop->setAutoDefault(false);
    // Centred across the form: (320 - 80) / 2 = 120.
    button_stop->setGeometry((FormWidth - 80) / 2, 164, 80, 26);
    // The click only records the request; work has to poll StopRequested to stop.
    connect(button_stop, &QPushButton::clicked, this, [this] { stopRequested_ = true; });

    setFixedSize(FormWidth, 200);
    SetKind(TOptionKind::crCopy);
}

void TThreadForm::SetKind(TOptionKind kind)
{
    kind_ = kind;
    QStyle::StandardPixmap picture = QStyle::SP_FileIcon;
    if (kind == TOptionKind::crDelete)
        picture = QStyle::SP_TrashIcon;
    else if (kind == TOptionKind::crFind)
        picture = QStyle::SP_FileDialogContentsView;
    KindImage->setPixmap(style()->standardIcon(picture).pixmap(32, 32));
}

void TThreadForm::showEvent(QShowEvent* event)
{
    // Cleared before the base handler runs, so a request from an earlier showing never carries
    // over.
    stopRequested_ = false;
    QDialog::showEvent(event);
}
