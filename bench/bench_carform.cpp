// The vehicle archive at the size of a real fleet: opening the screen,
// choosing another node of the category tree and running a find, with 5,000
// vehicles in 50 categories (ten departments). Each figure is the best of
// several runs and includes the work of the window (tree, grid, fields).
// Run: build/bench/bench_carform [vehicles...]

#include "BenchSupport.h"
#include "CarForm.h"
#include "DatabaseEngine.h"
#include "Installer.h"
#include "ModalHook.h"
#include "QXComboBox.h"
#include "QXEdit.h"
#include "QXFindForm.h"
#include "QXQuery.h"
#include "QXTreeView.h"
#include "SelectItemForm.h"
#include "Session.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QToolButton>
#include <memory>

namespace {

// Five top-level categories of ten each, ten departments, and `count`
// vehicles spread over the fifty leaf categories.
void GenerateFleet(int count)
{
    // Every insert below runs in one transaction, committed at the end.
    TDatabaseEngine::BeginTransaction(MainDatabaseName);
    TDatabaseEngine::Run(MainDatabaseName, "INSERT INTO SYS_COMPANY_TABLE(COMPANY_ID,PRIOR_ID,COMPANY_NAME,ORDER_ID) "
                                           "VALUES('G001','G002','宏达运输',1)");
    for (int top = 0; top < 5; ++top) {
        // Five top categories, T0 to T4, under G001. Each gets ten leaves named by top and leaf
        // digit, such as T31.
        TDatabaseEngine::Run(MainDatabaseName,
                             "INSERT INTO QX_CAR_TYPE_TABLE(CAR_TYPE_ID,CAR_TYPE_NAME,PRIOR_ID,ORDER_ID) "
                             "VALUES(:ID,:NAME,'G001',:ORDER)",
                             {{"ID", "T" + QString::number(top)}, {"NAME", "大类" + QString::number(top)}, {"ORDER", top + 1}});
        for (int leaf = 0; leaf < 10; ++leaf)
            TDatabaseEngine::Run(MainDatabaseName,
                                 "INSERT INTO QX_CAR_TYPE_TABLE(CAR_TYPE_ID,CAR_TYPE_NAME,PRIOR_ID,ORDER_ID) "
                                 "VALUES(:ID,:NAME,:PARENT,:ORDER)",
                                 {{"ID", QString("T%1%2").arg(top).arg(leaf)},
                                  {"NAME", QString("类别%1%2").arg(top).arg(leaf)},
                                  {"PARENT", "T" + QString::number(top)},
                                  {"ORDER", leaf + 1}});
    }
    // Ten departments, B0 to B9, all under G001.
    for (int department = 0; department < 10; ++department)
        TDatabaseEngine::Run(MainDatabaseName,
                             "INSERT INTO SYS_COMPANY_TABLE(COMPANY_ID,PRIOR_ID,COMPANY_NAME,ORDER_ID) "
                             "VALUES(:ID,'G001',:NAME,:ORDER)",
                             {{"ID", "B" + QString::number(department)},
                              {"NAME", "车队" + QString::number(department)},
                              {"ORDER", department + 1}});
    // Vehicle i goes to leaf T(i%5)((i/5)%10) and department B(i%10). For example, i = 123 gives
    // T34 and B3. The pair repeats every 50 vehicles, so 5,000 vehicles give 100 per leaf.
    for (int i = 0; i < count; ++i)
        TDatabaseEngine::Run(MainDatabaseName,
                             "INSERT INTO QX_CAR_TABLE(CAR_RECORD_ID,CAR_TYPE_ID,COMPANY_ID,CAR_ID,CAR_ORDER_ID,CAR_NAME,"
                             "CAR_STATUS) VALUES(:RECORD,:TYPE,:COMPANY,:PLATE,:ORDER,:NAME,'正常')",
                             {{"RECORD", QString("A%1").arg(i, 12, 10, QChar('0'))},
                              {"TYPE", QString("T%1%2").arg(i % 5).arg((i / 5) % 10)},
                              {"COMPANY", "B" + QString::number(i % 10)},
                              {"PLATE", QString("京A%1").arg(i, 5, 10, QChar('0'))},
                              {"ORDER", QString("C%1").arg(i, 5, 10, QChar('0'))},
                              {"NAME", "解放牌载货汽车"}});
    TDatabaseEngine::Commit(MainDatabaseName);
}

// Answers the ordering choice with its first option, and fills the find
// window with 车辆牌号 相似 "京A012" before confirming it.
void AnswerDialogs(QDialog& dialog)
{
    // findText gives -1 for an absent entry, which leaves that combo box with no current item.
    if (auto* find = qobject_cast<TQXFindForm*>(&dialog)) {
        find->ComboBox1->setCurrentIndex(find->ComboBox1->findText("车辆牌号"));
        find->ComboBox2->setCurrentIndex(find->ComboBox2->findText("相似"));
        find->TextEdit->setText("京A012");
        find->DownButton->click();
        find->SureButton->click();
        return;
    }
    // Any other dialog is left untouched by this handler.
    if (auto* choice = qobject_cast<TSelectItemForm*>(&dialog)) {
        choice->SetItemIndex(0);
        choice->button_ok->click();
    }
}

class TOpenedForm
{
public:
    // Showing the form and handling its queued events makes both part of what the open timing
    // measures.
    TOpenedForm() : form_(std::make_unique<TCarForm>())
    {
        form_->show();
        QApplication::processEvents();
    }
    TCarForm& Form() { return *form_; }

private:
    std::unique_ptr<TCarForm> form_;
};

// Each size gets its own temporary installation and settings file, so no rows carry over between
// sizes.
void Measure(int count, QTextStream& out)
{
    QTemporaryDir folder;
    qputenv("VEKORA_SETTINGS", (folder.path() + "/settings.ini").toLocal8Bit());
    QString message;
    TInstaller::Install(folder.path() + "/data", message);
    TDatabaseEngine::Connect(MainDatabaseName, folder.path() + "/data");
    GenerateFleet(count);
    SessionUserName = "测试";
    SessionCompanyName = "宏达运输";
    // Set only after the data exist, and before any form opens.
    TModalHook::Set(AnswerDialogs);

    // Each of five runs builds, shows and destroys a whole form; the fastest is kept.
    const double open = BestOf(5, [] { TOpenedForm opened; });

    TOpenedForm opened;
    TQXTreeView* tree = opened.Form().QXTreeView;
    QTreeWidgetItem* root = tree->Root();
    int turn = 0;
    // Each run selects the next child of the root in turn, cycling back to the first after the
    // last.
    const double node = BestOf(5, [&] {
        tree->setCurrentItem(root->child(turn++ % root->childCount()));
        QApplication::processEvents();
    });
    // The rows listed under the node chosen in the last run.
    const int listed = opened.Form().Query->RecordCount();

    tree->setCurrentItem(root);
    QApplication::processEvents();
    const double find = BestOf(5, [&] {
        // The click opens the find window, which AnswerDialogs fills and confirms through the
        // hook.
        opened.Form().button_find->click();
        QApplication::processEvents();
    });
    const int found = opened.Form().Query->RecordCount();
    TModalHook::Clear();
    // One table row: the size, three times in ms to one decimal, and the two row counts.
    out << QString("| %1 | %2 | %3 | %4 | %5 | %6 |\n")
               .arg(count)
               .arg(open, 0, 'f', 1)
               .arg(node, 0, 'f', 1)
               .arg(listed)
               .arg(find, 0, 'f', 1)
               .arg(found);
    out.flush();
    // Disconnects while the folder still exists; QTemporaryDir removes it when the function
    // returns.
    TDatabaseEngine::Disconnect(MainDatabaseName);
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed, which is when the platform is chosen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TSilentYes silent;
    SetMessageHandler(&silent);
    // Sizes come from the arguments, with 5000 when none are given.
    const QList<int> sizes = RowCounts(argc, argv, {5000});
    QTextStream out(stdout);
    out << "| vehicles | open the screen (ms) | choose a tree node (ms) | listed under the node | find (ms) | "
           "found |\n"
        << "|---:|---:|---:|---:|---:|---:|\n";
    for (const int count : sizes)
        Measure(count, out);
    return 0;
}
