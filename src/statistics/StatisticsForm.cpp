/*
 * Runs a statistics screen described by a TStatisticsTerms. It shows a category tree, one stacked
 * grid and query per grouping, and a bar chart of the shown grouping. FormShow prepares the
 * queries, fills the tree, asks for a find and loads grouping 0. Later, a tree change, a grouping
 * change or a new find calls Load, which asks for a sort order the first time and rebuilds the
 * query from Statement. Each grouping remembers the node and the find it was loaded for, so
 * returning to it reloads only if either has changed. The shown chart goes onto the printed report
 * and can be saved as a PNG.
 */
#include "StatisticsForm.h"

#include "AskChoice.h"
#include "BarChartPainter.h"
#include "BarChartView.h"
#include "ControlTag.h"
#include "FindFormDialog.h"
#include "ListReport.h"
#include "MessageBoxes.h"
#include "ModalHook.h"
#include "PrevForm.h"
#include "QXDForm.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "QXTreeView.h"
#include "Report.h"
#include "Session.h"
#include "SubtreeCondition.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// PrintClick compares the label with this prefix alone, to leave an empty find off the report.
const QString LabelPrefix = "查找条件：";
// A condition no row meets.
const QString NoRows = "1 = 0";
// Height in millimetres that the chart takes on the printed report.
constexpr double ChartHeightMm = 120;

} // namespace

TStatisticsForm::TStatisticsForm(const TStatisticsTerms& terms, QWidget* owner)
    : TQXAnalyzeForm(owner),
      FindLabel(new QLabel(Panel1)),
      QXTreeView(new TQXTreeView(Panel1)),
      GridStack(new QStackedWidget(Panel1)),
      ChartAmount(new QComboBox(Panel1)),
      SaveChartButton(new QPushButton("保存图表", Panel1)),
      Chart(new TBarChartView(Panel1)),
      FindFormDialog(new TFindFormDialog(this)),
      terms_(terms),
      selectedName_(terms.RootCaption)
{
    setObjectName(terms.FormName);
    button_analyze->setVisible(false);
    FindLabel->setObjectName("FindLabel");
    FindLabel->setAlignment(Qt::AlignCenter);
    QXTreeView->setObjectName("QXTreeView");
    ChartAmount->setObjectName("ChartAmount");
    SaveChartButton->setObjectName("SaveChartButton");
    SaveChartButton->setFocusPolicy(Qt::NoFocus);
    Chart->setObjectName("Chart");
    for (const TStatisticsAmount& amount : terms_.Amounts)
        ChartAmount->addItem(amount.Caption, amount.Field);
    // ChartAmount must be a valid index into Amounts. The combo's items follow Amounts in order,
    // and each holds its field as item data.
    ChartAmount->setCurrentIndex(terms_.ChartAmount);
    FindFormDialog->Caption = terms_.FindCaption;
    FindFormDialog->AllDataSql = "ALLSQLStr";
    FindFormDialog->SetFields(terms_.FindFields);

    BuildGrids();
    LayOut();
    // ShowChart points the chart at the shown grouping's query before any data is loaded.
    QXTreeView->OnChange = [this](QTreeWidgetItem* node) { SelectNode(node); };
    connect(ChartAmount, &QComboBox::currentIndexChanged, this, [this] { ShowChart(); });
    connect(SaveChartButton, &QPushButton::clicked, this, [this] { SaveChart(); });
    ShowChart();
}

// Each grouping's grid: the name column with "合计" under it, the amounts
// summed in ledger cells, the group's id hidden.
void TStatisticsForm::BuildGrids()
{
    for (int g = 0; g < GroupingCount; ++g) {
        const TStatisticsGrouping& grouping = terms_.Groupings[g];
        TFieldsDataArray& rules = gridRules_[g];
        rules << TFieldsData{.FieldName = grouping.NameField, .Caption = grouping.NameCaption, .Footer = "合计",
                             .DataType = "C"};
        for (const TStatisticsAmount& amount : terms_.Amounts) {
            rules << TFieldsData{.FieldName = amount.Field, .Caption = amount.Caption, .Width = amount.Money ? 16 : 0,
                                 .Ledger = amount.Money, .LedgerDigits = amount.Money ? grouping.LedgerCells : 0,
                                 .Footer = "@Sum", .DataType = "N"};
        }
        if (!grouping.IdField.isEmpty())
            rules << TFieldsData{.FieldName = grouping.IdField, .Caption = grouping.IdField, .Width = -2,
                                 .DataType = "C", .Shown = false};

        // Grouping 0 uses the form's own Query, the one SelectNode closes on a null node. The
        // other groupings get new queries owned by the form.
        TQXQuery* query = g == 0 ? Query : new TQXQuery(this);
        query->setObjectName(QString("Query%1").arg(g + 1));
        query->SetFieldRules(rules);
        // The chart repaints whenever any of these queries opens, including the ones not shown.
        query->AfterOpen = [this] { Chart->update(); };
        Queries[g] = query;

        auto* grid = new TQXNDBGrid(GridStack);
        grid->setObjectName(QString("DBGrid%1").arg(g + 1));
        grid->FormName = terms_.FormName;
        grid->LayoutTable = terms_.LayoutTable;
        // The grid is given the address of the rules array held in gridRules_, not a copy.
        grid->SetFieldRules(&rules);
        grid->SetQuery(query);
        GridStack->addWidget(grid);
        Grids[g] = grid;

        auto* button = new QRadioButton(grouping.RadioCaption, Panel1);
        button->setObjectName(QString("GroupingButton%1").arg(g + 1));
        button->setFocusPolicy(Qt::NoFocus);
        // The first grouping is shown from the start; it loads when the screen opens.
        button->setChecked(g == 0);
        GroupingButtons[g] = button;
        // toggled also fires for the button losing its check; only the button turned on shows its
        // grouping.
        connect(button, &QRadioButton::toggled, this, [this, g](bool on) {
            if (on)
                ShowGrouping(g);
        });
    }
}

void TStatisticsForm::LayOut()
{
    auto* choices = new QHBoxLayout;
    // The button group keeps exactly one grouping radio checked.
    auto* group = new QButtonGroup(this);
    for (QRadioButton* button : GroupingButtons) {
        group->addButton(button);
        choices->addWidget(button);
    }
    choices->addStretch(1);
    choices->addWidget(new QLabel("图表金额", Panel1));
    choices->addWidget(ChartAmount);
    choices->addWidget(SaveChartButton);

    auto* right = new QVBoxLayout;
    right->addWidget(GridStack, 3);
    right->addLayout(choices);
    right->addWidget(Chart, 2);
    auto* sides = new QHBoxLayout;
    sides->addWidget(QXTreeView, 1);
    sides->addLayout(right, 4);
    auto* layout = new QVBoxLayout(Panel1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FindLabel);
    layout->addLayout(sides, 1);
    QXTreeView->setMinimumWidth(160);

    // A StartScreenWidth above 695 gives a minimum height of 670, otherwise 646. The width is at
    // least 1000, and there is no maximum size.
    const int height = StartScreenWidth > 695 ? 670 : 646;
    setMinimumSize(1000, height);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(1000, height);
}

void TStatisticsForm::FormShow()
{
    TQXAnalyzeForm::FormShow();
    // Disabled after the base FormShow, so the hidden analyze button stays off whatever that call
    // sets.
    button_analyze->setEnabled(false);
    // The chart leaves the program like a print or an export does.
    SaveChartButton->setEnabled(PrintRight());
    for (TQXQuery* query : Queries)
        TQXDForm::PrepareQuery(*query);
    // building_ stops SelectNode from loading while ShowTreeTable fills the tree and moves the
    // current node. The single load happens at the end.
    building_ = true;
    QXTreeView->ShowTreeTable(TTreeTable::Of(terms_.Tree), terms_.RootCaption);
    building_ = false;
    // A cancelled find still loads, with a condition no row meets. The grid then shows its columns
    // empty, and the label says no data is shown.
    if (FindFormDialog->Execute())
        SetFind(FindFormDialog->Condition(), LabelPrefix + FindFormDialog->Condition().Text);
    else
        SetFind(TFindCondition{NoRows, {}, {}}, LabelPrefix + "不显示数据");
    // Load(0) does nothing unless grouping 0 is the shown one.
    Load(0);
}

void TStatisticsForm::SetFind(const TFindCondition& find, const QString& label)
{
    find_ = find;
    // findCount_ changes on every find, even one equal to the last. So Load treats every grouping
    // as out of date afterwards.
    ++findCount_;
    FindLabel->setText(label);
}

void TStatisticsForm::SelectNode(QTreeWidgetItem* node)
{
    selectedNode_ = node;
    // With no node, grouping 0's query is closed and the id and name are reset, but nothing is
    // reloaded.
    if (!node) {
        Query->CloseData();
        selectedId_ = "G001";
        selectedName_ = terms_.RootCaption;
        return;
    }
    selectedId_ = QXTreeView->NodeId(node);
    selectedName_ = QXTreeView->NodeName(node);
    // While the tree is being built, only the selection is recorded.
    if (!building_)
        Load(shown_);
}

void TStatisticsForm::ShowGrouping(int grouping)
{
    shown_ = grouping;
    GridStack->setCurrentIndex(grouping);
    ShowChart();
    Load(grouping);
}

// A grouping reloads when it is not open, has no sort order yet, or was
// last loaded for another node or another find, so every grouping shows the
// current find when it is next chosen.
void TStatisticsForm::Load(int grouping)
{
    // Only the shown grouping loads. The others catch up when ShowGrouping chooses them, since
    // their LoadedNode or LoadedFind will differ by then.
    if (grouping != shown_)
        return;
    TGroupingState& state = states_[grouping];
    TQXQuery* query = Queries[grouping];
    const bool current = query->IsOpen() && !state.Order.isEmpty() && state.LoadedNode == selectedId_
                         && state.LoadedFind == findCount_;
    if (current)
        return;
    const TStatisticsGrouping& terms = terms_.Groupings[grouping];
    // On a grouping's first load with a closed query, the query is opened with NoRows so the grid
    // has its columns while the sort order is asked.
    if (state.Order.isEmpty()) {
        if (!query->IsOpen()) {
            // The grid shows its empty columns behind the sort choice.
            query->SetSqlText(terms.Head + NoRows + terms.Tail);
            query->Params.clear();
            query->OpenData();
        }
        // A cancelled choice leaves the order empty. The data still loads unsorted, and the next
        // Load asks again.
        state.Order = ChooseOrder(grouping);
    }
    TParams params;
    const QString sql = Statement(grouping, params);
    // The query is closed before its text and params change, then reopened. The node and the find
    // are recorded only after the open.
    query->CloseData();
    query->SetSqlText(sql + state.Order);
    query->Params = params;
    query->OpenData();
    state.LoadedNode = selectedId_;
    state.LoadedFind = findCount_;
}

QString TStatisticsForm::ChooseOrder(int grouping) const
{
    const TStatisticsGrouping& terms = terms_.Groupings[grouping];
    QStringList captions;
    for (const TStatisticsOrder& order : terms_.Orders)
        captions << (order.Caption.isEmpty() ? terms.FirstOrderCaption : order.Caption);
    // choice is taken as 1-based, and 0 or less means no choice: a choice of 1 picks Orders[0].
    const int choice = AskSortOrder(captions);
    if (choice <= 0)
        return {};
    // The placeholder is replaced in a copy, so terms_ keeps {K}. With Key A.COMPANY_ID, " ORDER
    // BY {K},X DESC" becomes " ORDER BY A.COMPANY_ID,X DESC".
    return QString(terms_.Orders[choice - 1].Sql).replace("{K}", terms.Key);
}

// Head + find + " AND " + tree condition + tail; without conditions the
// head loses its last "WHERE " or " AND ".
QString TStatisticsForm::Statement(int grouping, TParams& params) const
{
    const TStatisticsGrouping& terms = terms_.Groupings[grouping];
    // The tree condition selects the rows of selectedId_'s subtree on TreeColumn. params gathers
    // the tree condition's parameters and then the find's.
    const TSubtreeCondition scope =
        TSubtreeCondition::RowsOf(TTreeTable::Of(terms_.Tree), terms_.TreeColumn, selectedId_, false);
    params = scope.Params;
    params.insert(find_.Params);
    QStringList conditions;
    if (!find_.IsEmpty())
        conditions << find_.Sql;
    if (!scope.IsEmpty())
        conditions << scope.Sql;
    QString head = terms.Head;
    // With no conditions, the department head loses its final "WHERE " (6 characters) and the
    // vehicle head its " AND " (5). The statement then runs straight into the GROUP BY tail.
    if (conditions.isEmpty())
        head.chop(terms.HeadCut.size());
    return head + conditions.join(" AND ") + terms.Tail;
}

void TStatisticsForm::FindClick()
{
    // A find needs a selected node; otherwise the terms' own message is shown.
    if (!selectedNode_) {
        ShowInfo(terms_.FindNoNodeMessage, this);
        return;
    }
    if (!FindFormDialog->Execute())
        return;
    const TFindCondition find = FindFormDialog->Condition();
    SetFind(find, LabelPrefix + find.Text);
    // Clearing the order makes Load ask for a sort again on the shown grouping. The other
    // groupings keep their orders but reload because findCount_ has changed.
    states_[shown_].Order.clear();
    Load(shown_);
}

void TStatisticsForm::ShowChart()
{
    const TStatisticsGrouping& grouping = terms_.Groupings[shown_];
    // The chart title is the amount caption followed by the grouping caption in full-width
    // parentheses.
    Chart->ShowRows(Queries[shown_], grouping.NameField, ChartAmount->currentData().toString(),
                    ChartAmount->currentText() + "（" + grouping.RadioCaption + "）");
}

void TStatisticsForm::PrintClick()
{
    TQXQuery* rows = Queries[shown_];
    // Nothing is printed unless the rows are open and not empty.
    if (!rows->IsOpen() || rows->IsEmpty())
        return;
    const TStatisticsGrouping& grouping = terms_.Groupings[shown_];
    TListReport report;
    report.Name = "RepSumMoney";
    report.Orientation = QPageLayout::Portrait;
    report.MinDetailLines = 34;
    report.Title = terms_.ReportTitle;
    report.HeaderLines = {TReportHeaderLine{SessionCompanyName, Qt::AlignHCenter}, TReportHeaderLine::Title()};
    // The find line goes under the title only when the label has text beyond the prefix.
    if (FindLabel->text() != LabelPrefix)
        report.HeaderLines << TReportHeaderLine{FindLabel->text(), Qt::AlignLeft};
    report.Columns = {TReportColumn::Numbering(12), TReportColumn::Field(grouping.NameCaption, grouping.NameField, 40)};
    report.Summary = {TSummaryCell{.Row = 0, .Column = 0, .Span = 2, .Align = Qt::AlignLeft, .Text = "合计："}};
    report.ExportColumns = {TExcelColumn{grouping.NameField, {}, grouping.NameCaption}};
    for (int i = 0; i < terms_.Amounts.size(); ++i) {
        const TStatisticsAmount& amount = terms_.Amounts[i];
        report.Columns << (amount.Money ? TReportColumn::Money(amount.PrintCaption, amount.Field, 28)
                                        : TReportColumn::Field(amount.PrintCaption, amount.Field, 20, Qt::AlignRight));
        // Report column 2 + i comes after the numbering and name columns, and export column 1 + i
        // comes after the name. The first amount therefore lands in report column 2 and export
        // column 1.
        report.Summary << TSummaryCell{.Column = 2 + i, .TotalOf = amount.Field};
        report.ExportColumns << TExcelColumn{amount.Field, {}, amount.Caption};
        report.ExportTotals << TExportTotal{.Column = 1 + i, .TotalOf = amount.Field};
    }
    // The chart as the screen shows it now, on the report's last page.
    const TBarChart chart = Chart->Chart();
    // The chart is captured by value now, so reloads after this point do not change the printed
    // picture.
    report.Picture = TReportPicture{ChartHeightMm, [chart](QPainter& painter, const QRectF& area, double mm) {
                                        TBarChartPainter::Paint(painter, area, mm, chart);
                                    }};
    // Preview casts preview_ back and gives null when it does not hold a TPrevForm.
    preview_ = report.Show(this, rows);
}

TPrevForm* TStatisticsForm::Preview() const
{
    return qobject_cast<TPrevForm*>(preview_.data());
}

void TStatisticsForm::SaveChart()
{
    // The print right is checked here as well as when FormShow enables the button.
    if (!PrintRight())
        return;
    // Uses HomeDir when it is set, otherwise the user's home folder; the proposed file name is the
    // report title plus ".png".
    const QString folder = HomeDir.isEmpty() ? QDir::homePath() : HomeDir;
    QFileDialog dialog(this, "保存图表", QDir(folder).filePath(terms_.ReportTitle + ".png"), "PNG 图片 (*.png)");
    dialog.setObjectName("ChartFileDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("png");
    // Qt's own dialog, so that it runs through the modal hook like every other.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Cancelling, or choosing no file, leaves without saving.
    if (TModalHook::Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    // Picture uses its default size and scale. A failed save shows the path with native
    // separators.
    if (!Chart->Picture().save(path, "PNG"))
        ShowError("图表保存失败：" + QDir::toNativeSeparators(path), this);
}
