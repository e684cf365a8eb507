#pragma once

#include <QColor>
#include <QPointer>
#include <QTabWidget>
#include <functional>

class TQXDataSource;
class TQXQuery;

// A page control that will not leave its page while a watched data set is
// being edited, or (on the first page) while the master data set is empty.
class TQXPageControl : public QTabWidget
{
    Q_OBJECT

public:
    explicit TQXPageControl(QWidget* parent = nullptr);

    QPointer<TQXDataSource> DataSource1, DataSource2, DataSource3, DataSource4, DataSource5, DataSource6, DataSource7;
    QPointer<TQXQuery> QyMaster;
    QColor Color;
    // The screen's own page-changing handler: false keeps the page.
    std::function<bool()> OnChanging;
    // Called once the guard allows the change, before the page at the index
    // is shown (a screen may build that page then).
    std::function<void(int index)> BeforeShowPage;

    // Asks the guard; true when the page may change (messages shown otherwise).
    bool CanChangePage();
    // Changes to `index` when the guard allows it.
    bool RequestPage(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
