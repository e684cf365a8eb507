#pragma once

#include "FindFormDialog.h"
#include "QXFindForm.h"
#include "QXQuery.h"
#include "QXTreeView.h"
#include "RecordModel.h"
#include "ScreenFixture.h"
#include "SelectItemForm.h"
#include "StatisticsForm.h"

#include <QComboBox>
#include <QPushButton>
#include "QXComboBox.h"
#include "QXEdit.h"
#include <QRadioButton>
#include <QTest>

// What the find window does when it shows: nothing typed means 全部数据;
// `Close` closes it.
struct TStatisticsFind
{
    QString Field;
    QString Relation;
    QString Text;
    bool Close = false;
};

// Drives a statistics screen as the operator does: the sort choice and the
// find window answered when they show, groupings chosen with their radio
// buttons, nodes clicked in the tree.
class TStatisticsDriver
{
public:
    explicit TStatisticsDriver(TScreenFixture& fixture) : fixture_(fixture) {}

    int SortDialogs = 0; // sort choices shown so far

    using TFind = TStatisticsFind;

    // Answers sort choices with option `order` (0-based) and the find
    // window with `find` from now on.
    void Answer(int order, const TFind& find = {})
    {
        fixture_.DriveDialogs([this, order, find](QDialog& dialog) {
            if (auto* sort = dynamic_cast<TSelectItemForm*>(&dialog); sort && dialog.windowTitle() == "排序选择窗口") {
                ++SortDialogs;
                sort->SetItemIndex(order);
                sort->button_ok->click();
                return;
            }
            auto* form = dynamic_cast<TQXFindForm*>(&dialog);
            if (!form || find.Close) {
                dialog.reject();
                return;
            }
            if (find.Field.isEmpty()) {
                form->AllDataButton->click();
                return;
            }
            form->ComboBox1->setCurrentIndex(form->ComboBox1->findText(find.Field));
            form->ComboBox2->setCurrentIndex(form->ComboBox2->findText(find.Relation));
            form->TextEdit->setText(find.Text);
            form->DownButton->click();
            QTest::keyClick(form->ComboBox1, Qt::Key_F3);
        });
    }

    template <typename TScreen>
    TScreen* Open(const QString& menuCaption, int order = 0, const TFind& find = {})
    {
        Answer(order, find);
        return fixture_.Open<TScreen>(menuCaption);
    }

    static void Choose(TStatisticsForm* form, int grouping)
    {
        form->GroupingButtons[grouping]->click();
    }

    static void Select(TStatisticsForm* form, const QStringList& path)
    {
        TScreenFixture::Select(form->QXTreeView, TScreenFixture::Node(form->QXTreeView, path));
    }

    // The shown grouping's rows: the group's name, then its amounts with two
    // decimals, joined by ":".
    static QStringList Rows(TStatisticsForm* form)
    {
        const int grouping = form->ShownGrouping();
        const TQXQuery* query = form->Queries[grouping];
        QStringList rows;
        if (!query->IsOpen())
            return rows;
        const TRecordModel& model = *query->Model();
        for (int row = 0; row < model.RowCount(); ++row) {
            QStringList cells{
                model.Value(row, model.FieldIndex(form->Terms().Groupings[grouping].NameField)).toString()};
            for (const TStatisticsAmount& amount : form->Terms().Amounts) {
                const QVariant value = model.Value(row, model.FieldIndex(amount.Field));
                cells << (value.isNull() ? QString("NULL") : QString::number(value.toDouble(), 'f', 2));
            }
            rows << cells.join(':');
        }
        return rows;
    }

private:
    TScreenFixture& fixture_;
};
