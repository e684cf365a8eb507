#pragma once

#include "FunctionKeys.h"
#include "QXBaseForm.h"

class QToolButton;
class QVBoxLayout;
class TFormToolBar;
class TQXDataSource;
class TQXQuery;

// The base of the statistics screens: a tool bar with 统计, 查找, the four
// navigation buttons, 打印 and 关闭, a result data set and the operator's
// rights. The screen supplies the 统计, 查找 and 打印 handlers.
class TQXAnalyzeForm : public TQXBaseForm
{
    Q_OBJECT

public:
    explicit TQXAnalyzeForm(QWidget* owner = nullptr);

    TFormToolBar* ToolBar1;
    QToolButton* Button_New;
    QToolButton* button_analyze;
    QToolButton* button_find;
    QToolButton* button_First;
    QToolButton* button_Prior;
    QToolButton* button_next;
    QToolButton* button_Last;
    QToolButton* button_print;
    QToolButton* button_close;
    QToolButton* button_Other;
    QWidget* Panel1000;
    TQXQuery* Query;
    TQXDataSource* DS;
    QWidget* Panel1;

    QVBoxLayout* ClientLayout() const { return clientLayout_; }

protected:
    void FormShow() override;
    virtual void AnalyzeClick() {}
    virtual void FindClick() {}
    virtual void PrintClick() {}
    void FirstClick();
    void PriorClick();
    void NextClick();
    void LastClick();

private:
    QToolButton* AddButton(const QString& name, const QString& caption, int glyph, void (TQXAnalyzeForm::*handler)());
    QVBoxLayout* clientLayout_;
    TFunctionKeys keys_;
};
