/*
 * An editor for a one-column look-up table, built on the Query, DS and buttons of TValueListForm.
 * SetLookupTable must run before the form is shown: from the value field and the table name it
 * builds the column rules, the list statement, the update, insert and delete statements, and a
 * uniqueness check. FormShow then opens the query. One input row switches between the search field
 * in browse state and the bound data field in edit state as DS changes state. The search field
 * also mirrors the current row's value after each scroll and each save, and Enter in it re-queries
 * with a LIKE match.
 */
#include "SelectEditForm.h"

#include "DataControl.h"
#include "MessageBoxes.h"
#include "QXDBEdit.h"
#include "QXDataSource.h"
#include "QXEdit.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "QXSetForm.h"
#include "Session.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>

namespace {

// The display width of the value column, in characters.
constexpr int ValueColumnWidth = 60;

} // namespace

TSelectEditForm::TSelectEditForm(QWidget* parent)
    : TValueListForm(parent),
      Label1(new QLabel("数据输入", Panel3)),
      QXEdit1(new TQXEdit(Panel3)),
      QXDBEdit1(new TQXDBEdit(Panel3)),
      button_all(new QPushButton("全部数据", Panel2)),
      inputStack_(new QStackedLayout)
{
    setObjectName("SelectEditForm");
    setWindowTitle("数据选择编辑窗口");
    QXEdit1->setObjectName("QXEdit1");
    QXDBEdit1->setObjectName("QXDBEdit1");
    button_all->setObjectName("button_all");
    button_all->setAutoDefault(false);
    // The search field is typed into while browsing: the state reaction
    // leaves it alone.
    SetTag(QXEdit1, tagUntouched);

    auto* input = new QHBoxLayout;
    input->addWidget(Label1);
    inputStack_->addWidget(QXEdit1);
    inputStack_->addWidget(QXDBEdit1);
    input->addLayout(inputStack_, 1);
    EditLayout()->addLayout(input);

    button_add->setText("增加[F5]");
    ArrangeButtons({button_close, button_Ok, button_add, button_edit, button_delete, button_save, button_cancel,
                    button_all});
    DS->SpeedButton1 = button_all;
    connect(button_all, &QPushButton::clicked, this, &TSelectEditForm::ShowAll);

    // This is the same string as QXDBEdit1's object name, set above.
    Query->ActiveControl = "QXDBEdit1";
    // Each move to another row copies that row's value into the search field, so browsing fills
    // it.
    Query->AfterScroll = [this] { ShowCurrentValue(); };
    DS->OnStateChange = [this] { FollowState(); };
    TQXSetForm::ApplyInputMethod(this, SessionImeName);
}

TSelectEditForm::~TSelectEditForm()
{
    // The data set is closed while the form's widgets still exist.
    Query->CloseData();
}

void TSelectEditForm::SetLookupTable(const QString& valueField, const QString& caption, const QString& table)
{
    caption_ = caption;
    table_ = table;
    const QString f = valueField;
    const QString t = table;

    // Only the value column gets an explicit width. The table must also hold the four CREATE_ and
    // EDIT_ columns that the statements below name.
    FieldsData = {{.FieldName = f, .Caption = caption, .Width = ValueColumnWidth},
                  {.FieldName = "CREATE_NAME", .Caption = "建档人员"},
                  {.FieldName = "CREATE_DATE", .Caption = "建档日期"},
                  {.FieldName = "EDIT_NAME", .Caption = "修改人员"},
                  {.FieldName = "EDIT_DATE", .Caption = "修改日期"}};
    Query->SetFieldRules(FieldsData);

    // This lists every row ordered by the value. It is kept in listSql_ so ShowAll can run it
    // again.
    listSql_ = "SELECT *  FROM " + t + " ORDER BY " + f;
    Query->SetTableName(t);
    Query->SetSqlText(listSql_);
    Query->Params.clear();
    // The row is found by :OLD_<field> while :<field> carries the value written. For example, for
    // field NAME in table T this gives "UPDATE T SET NAME = :NAME, ... WHERE NAME = :OLD_NAME".
    Query->UpdateSql.ModifySql = QStringList{"UPDATE " + t,
                                             "SET",
                                             "  " + f + " = :" + f + ",",
                                             "  EDIT_NAME = :EDIT_NAME,",
                                             "  EDIT_DATE = :EDIT_DATE,",
                                             "  CREATE_NAME = :CREATE_NAME,",
                                             "  CREATE_DATE = :CREATE_DATE",
                                             "WHERE",
                                             "  " + f + " = :OLD_" + f}
                                     .join('\n');
    Query->UpdateSql.InsertSql = QStringList{"INSERT INTO " + t,
                                             "  (" + f + ", EDIT_NAME, EDIT_DATE, CREATE_NAME, CREATE_DATE)",
                                             "VALUES",
                                             "  (:" + f + ", :EDIT_NAME, :EDIT_DATE, :CREATE_NAME, :CREATE_DATE)"}
                                     .join('\n');
    Query->UpdateSql.DeleteSql = QStringList{"DELETE FROM " + t, "WHERE", "  " + f + " = :OLD_" + f}.join('\n');

    // There is one check rule: the value must not already exist in the table. A duplicate reports
    // "<caption>重复" against QXDBEdit1, and the rule is triggered by the value field.
    TCheckData unique;
    unique.Fields = {{.FieldName = f, .Column = f, .DataType = "C"}};
    unique.Message = caption + "重复";
    unique.TriggerField = f;
    unique.Control = QXDBEdit1;
    unique.SelectSql = "SELECT " + f + " FROM " + t + " WHERE ";
    unique.MustNotExist = true;
    Query->SetCheckRules({unique});

    // Binds the edit-state field to the value column.
    SetValueEdit(QXDBEdit1, f);
    Label1->setText(caption);
    setWindowTitle(caption + "数据选择编辑窗口");
}

QString TSelectEditForm::Value() const
{
    // Reads the value column of whichever row is current in Query.
    return Query->FieldText(ValueField());
}

void TSelectEditForm::FormShow()
{
    TValueListForm::FormShow();
    QXDBEdit1->setProperty("ImeName", SessionImeName);
    // The query is opened after the base FormShow, so its statement must already be set by
    // SetLookupTable or ListContaining.
    Query->OpenData();
}

void TSelectEditForm::Reload(const QString& sql, const TParams& params)
{
    // The query is closed before its text and parameters are replaced; OpenData then runs it with
    // the new ones.
    Query->CloseData();
    Query->SetSqlText(sql);
    Query->Params = params;
    Query->OpenData();
}

void TSelectEditForm::Search()
{
    const QString text = QXEdit1->text();
    // The trimmed text is wrapped in % so that it matches anywhere in the value. An empty field
    // gives "%%", which matches every non-null value.
    Reload("SELECT * FROM " + table_ + " WHERE " + ValueField() + " LIKE :TEXT ORDER BY " + ValueField(),
           {{"TEXT", "%" + text.trimmed() + "%"}});
    // The text searched for stays in the field.
    QXEdit1->setText(text);
    // Focus returns to the search field so the user can type the next search.
    QXEdit1->setFocus();
}

void TSelectEditForm::ListContaining(const QString& text)
{
    // Unlike Search, this neither opens the query nor trims the text; the OpenData in FormShow
    // runs it later.
    Query->CloseData();
    Query->SetSqlText("SELECT * FROM " + table_ + " WHERE " + ValueField() + " LIKE :TEXT ORDER BY " + ValueField());
    Query->Params = {{"TEXT", "%" + text + "%"}};
}

void TSelectEditForm::ShowAll()
{
    Reload(listSql_, {});
}

void TSelectEditForm::ShowCurrentValue()
{
    QXEdit1->setText(Value());
}

// Browse: the search field and its hint; edit: the data field under the
// caption. 确定 is offered exactly when 增加 is.
void TSelectEditForm::FollowState()
{
    const bool editing = Query->IsEditing();
    Label1->setText(editing ? caption_ : "按回车键进行查找");
    // The cast is needed because the two branches of the conditional are pointers of different
    // types.
    inputStack_->setCurrentWidget(editing ? static_cast<QWidget*>(QXDBEdit1) : QXEdit1);
    if (editing)
        QXDBEdit1->setFocus();
    button_Ok->setEnabled(button_add->isEnabled());
}

// Enter in the search field searches.
bool TSelectEditForm::PreviewKey(QKeyEvent& key, QWidget* target)
{
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    // Only plain Enter in the search field triggers a search. Returning true consumes the key; any
    // other key, or Enter with modifiers, goes to the base form.
    if (enter && target == QXEdit1 && key.modifiers() == Qt::NoModifier) {
        Search();
        return true;
    }
    return TValueListForm::PreviewKey(key, target);
}
