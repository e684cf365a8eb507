#pragma once

#include "FindCondition.h"
#include "QXAnalyzeForm.h"
#include "StatisticsTerms.h"

#include <QList>
#include <QPointer>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidgetItem;
class TBarChartView;
class TFindFormDialog;
class TPrevForm;
class TQXNDBGrid;
class TQXTreeView;

// A statistics screen: the category tree on the left chooses whose rows are
// totalled, a find narrows them, and three groupings (by category, by
// department, by vehicle) each total them in their own data set, grid and
// sort order; one is shown at a time, with a bar chart of one of its amounts
// under it. The database adds everything up. The screen fills in its terms
// and its find pickers; everything else happens here.
class TStatisticsForm : public TQXAnalyzeForm
{
    Q_OBJECT

public:
    static constexpr int GroupingCount = 3;

    TStatisticsForm(const TStatisticsTerms& terms, QWidget* owner = nullptr);

    QLabel* FindLabel;
    TQXTreeView* QXTreeView;
    QStackedWidget* GridStack;
    std::array<TQXQuery*, GroupingCount> Queries; // the first is the form's Query
    std::array<TQXNDBGrid*, GroupingCount> Grids;
    std::array<QRadioButton*, GroupingCount> GroupingButtons;
    QComboBox* ChartAmount;
    QPushButton* SaveChartButton; // 保存图表
    TBarChartView* Chart;
    TFindFormDialog* FindFormDialog;

    const TStatisticsTerms& Terms() const { return terms_; }
    int ShownGrouping() const { return shown_; }
    QString OrderText(int grouping) const { return states_[grouping].Order; }
    // The last preview the screen opened, while it is open.
    TPrevForm* Preview() const;

protected:
    void FormShow() override;
    void FindClick() override;
    void PrintClick() override;

private:
    // What a grouping remembers of its last load.
    struct TGroupingState
    {
        QString Order;
        QString LoadedNode;
        int LoadedFind = -1; // the find it was loaded with (counted from 0)
    };

    void BuildGrids();
    void LayOut();
    void SelectNode(QTreeWidgetItem* node);
    void ShowGrouping(int grouping);
    void Load(int grouping);
    QString ChooseOrder(int grouping) const;
    QString Statement(int grouping, TParams& params) const;
    void SetFind(const TFindCondition& find, const QString& label);
    void ShowChart();
    void SaveChart();

    const TStatisticsTerms terms_;
    std::array<TFieldsDataArray, GroupingCount> gridRules_;
    std::array<TGroupingState, GroupingCount> states_;
    int shown_ = 0;
    QTreeWidgetItem* selectedNode_ = nullptr;
    QString selectedId_ = "G001";
    QString selectedName_;
    bool building_ = false; // the tree's first selection loads nothing
    TFindCondition find_;
    int findCount_ = 0;
    QPointer<QWidget> preview_;
};
