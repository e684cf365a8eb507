/*
 * Builds the base of the statistics screens: a tool bar of ten buttons, a result query bound to a
 * data source, and a fixed-size client area. AddButton wires each button that has a handler to a
 * virtual method through TGuardedCall, and F5, F10, F11 and F12 press the matching buttons before
 * controls see the keys. The rights are read in FormShow, at the first show, and decide which
 * buttons are enabled before the query and data source are prepared. The navigation buttons work
 * directly on Query.
 */
#include "QXAnalyzeForm.h"

#include "DataControl.h"
#include "GuardedCall.h"
#include "FormToolBar.h"
#include "KeyPreview.h"
#include "QXChild.h"
#include "QXDForm.h"
#include "QXDataSource.h"
#include "QXQuery.h"
#include "RecordNavigation.h"
#include "Session.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

TQXAnalyzeForm::TQXAnalyzeForm(QWidget* owner)
    : TQXBaseForm(owner),
      ToolBar1(new TFormToolBar(this)),
      Panel1000(new QWidget(ToolBar1)),
      Query(new TQXQuery(this)),
      DS(new TQXDataSource(this)),
      Panel1(new QWidget(this)),
      clientLayout_(new QVBoxLayout)
{
    // Only buttons given a handler here are wired to a method. 新 and 其他 get none and are hidden,
    // and 关闭 is connected straight to close() below.
    Button_New = AddButton("Button_New", "新", TToolGlyphs::Add, nullptr);
    button_analyze = AddButton("button_analyze", "统计F5", TToolGlyphs::Check, &TQXAnalyzeForm::AnalyzeClick);
    button_find = AddButton("button_find", "查找F10", TToolGlyphs::Find, &TQXAnalyzeForm::FindClick);
    button_First = AddButton("button_First", "头一条", TToolGlyphs::First, &TQXAnalyzeForm::FirstClick);
    button_Prior = AddButton("button_Prior", "前一条 ", TToolGlyphs::Prior, &TQXAnalyzeForm::PriorClick);
    button_next = AddButton("button_next", "下一条", TToolGlyphs::Next, &TQXAnalyzeForm::NextClick);
    button_Last = AddButton("button_Last", "末一条", TToolGlyphs::Last, &TQXAnalyzeForm::LastClick);
    button_print = AddButton("button_print", "打印F11", TToolGlyphs::Print, &TQXAnalyzeForm::PrintClick);
    button_close = AddButton("button_close", "关闭F12", TToolGlyphs::Close, nullptr);
    button_Other = AddButton("button_Other", "其他", TToolGlyphs::Other, nullptr);
    // Closing goes through the form's close rules, so a refused close leaves the form open.
    connect(button_close, &QToolButton::clicked, this, &QWidget::close);
    Button_New->setVisible(false);
    button_Other->setVisible(false);
    SetTag(button_print, tagUsableWhileEditing);
    Panel1000->setObjectName("Panel1000");
    // Panel1000 is created inside the tool bar but kept hidden.
    Panel1000->setVisible(false);
    ToolBar1->Finish();

    // DS->ButtonPrint is set to the print button, so the data source knows which button prints.
    DS->LinkFormDataSet(*Query, false);
    DS->ButtonPrint = button_print;

    Panel1->setObjectName("Panel1");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    clientLayout_->setContentsMargins(4, 4, 4, 4);
    clientLayout_->addWidget(Panel1, 1);
    layout->addLayout(clientLayout_, 1);
    // Statistics screens have a fixed size of 760 by 500 and cannot be resized.
    setFixedSize(760, 500);

    keys_ = {{Qt::Key_F5, button_analyze}, {Qt::Key_F10, button_find}, {Qt::Key_F11, button_print},
             {Qt::Key_F12, button_close}};
    new TKeyPreview(this, [this](QKeyEvent& key, QWidget*) { return keys_.Press(key, this); });
}

QToolButton* TQXAnalyzeForm::AddButton(const QString& name, const QString& caption, int glyph,
                                       void (TQXAnalyzeForm::*handler)())
{
    // The glyph arrives as an int and is cast back to the tool bar's glyph kind, so callers must
    // pass a TToolGlyphs::TKind value.
    QToolButton* button = ToolBar1->AddButton(name, caption, static_cast<TToolGlyphs::TKind>(glyph));
    if (handler) {
        // The lambda captures the member pointer, so a subclass override of AnalyzeClick,
        // FindClick or PrintClick is the one that runs.
        connect(button, &QToolButton::clicked, this, [this, handler] {
            TGuardedCall::Run([this, handler] { (this->*handler)(); });
        });
    }
    return button;
}

void TQXAnalyzeForm::FormShow()
{
    // The base handler runs first, as every override of FormShow must do.
    TQXBaseForm::FormShow();
    // Unlike the document forms, the rights are read even without names.
    const TRightsRecord rights = QXChild->ReadRights(ComposeName, ProgramName, SessionUserId);
    editRight_ = rights.Add;
    printRight_ = rights.Print;
    // Without the print right, 打印 stays disabled. Without the add right, 统计 does. Both were
    // enabled at construction until this point.
    button_print->setEnabled(printRight_);
    button_analyze->setEnabled(editRight_);
    TQXDForm::PrepareQuery(*Query);
    // checkRight_ is not set here, so it passes false unless a subclass has set it before this
    // call.
    TQXDForm::PrepareDataSource(*DS, this, editRight_, printRight_, checkRight_);
    DS->RightPrint = printRight_;
}

void TQXAnalyzeForm::FirstClick()
{
    TRecordNavigation::First(*Query);
}

void TQXAnalyzeForm::LastClick()
{
    TRecordNavigation::Last(*Query);
}

void TQXAnalyzeForm::PriorClick()
{
    // Prior and Next get the form as well, which First and Last do not take.
    TRecordNavigation::Prior(*Query, this);
}

void TQXAnalyzeForm::NextClick()
{
    TRecordNavigation::Next(*Query, this);
}
