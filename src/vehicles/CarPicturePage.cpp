/*
 * Runs the vehicle screen's picture page. It keeps a query of the current vehicle's picture rows,
 * lists their titles in a grid that the screen places on its left, and draws the current row's
 * stored copy in a label. Enter and VehicleChanged go through Load, which reads the list again
 * only when the vehicle differs or a reload is forced. Every load and every move of the current
 * row ends in Display, which decodes the stored copy and, while the page is active, sets the tool
 * bar. Add and edit run the picture dialog; afterwards any open edit is cancelled, and the list is
 * either redrawn or read anew.
 */
#include "CarPicturePage.h"

#include "CarPictureRows.h"
#include "CarStrip.h"
#include "ControlTag.h"
#include "EditPictureForm.h"
#include "FileChoice.h"
#include "MessageBoxes.h"
#include "PictureFile.h"
#include "PictureForm.h"
#include "QXDBGrid.h"
#include "QXDForm.h"
#include "QXDataSource.h"
#include "QXQuery.h"
#include "StoredFile.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

TCarPicturePage::TCarPicturePage(TQXDForm& form, QWidget* parent)
    : TCarPage(parent),
      Pictures(new TQXQuery(this)),
      PictureSource(new TQXDataSource(this)),
      TitleList(new TQXDBGrid(this)),
      PictureArea(new QLabel(this)),
      ExportButton(form.Button_Other),
      form_(form)
{
    setObjectName("PicturePage");
    Pictures->setObjectName("Pictures");
    Pictures->SetTableName(TCarPictureRows::Table);
    Pictures->UpdateSql = TCarPictureRows::UpdateSql();
    // Kept in a member because BuildTitleBox hands the title grid the address of these rules
    // rather than a copy.
    fieldRules_ = TCarPictureRows::FieldRules();
    Pictures->SetFieldRules(fieldRules_);
    Pictures->SetCheckRules(TCarPictureRows::CheckRules());
    Pictures->SetSqlText(TCarPictureRows::ListSql);
    PictureSource->setObjectName("PictureSource");
    PictureSource->SetDataSet(Pictures);
    PictureSource->IS_DETAIL_CHANGE = true;
    // Passes the data source's state changes on to whoever set the page's OnStateChange; when none
    // is set, nothing happens.
    PictureSource->OnStateChange = [this] {
        if (OnStateChange)
            OnStateChange();
    };
    // Load draws the first picture itself once the open is done, so moves of the current row that
    // happen while it opens are ignored here.
    connect(Pictures, &TQXQuery::CurrentChanged, this, [this] {
        if (!opening_)
            Display();
    });

    PictureArea->setObjectName("PictureArea");
    PictureArea->setAlignment(Qt::AlignCenter);
    // Shown at its natural size: a larger picture is cut at the edges.
    PictureArea->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    PictureArea->setMinimumSize(1, 1);
    // Double-clicks on the picture are caught in eventFilter and open the viewer.
    PictureArea->installEventFilter(this);
    // Hidden until Display finds a stored copy that decodes.
    PictureArea->hide();
    // Built only after fieldRules_ is filled, since the grid takes their address; the box stays
    // out of this page's layout because the screen places it.
    TitleBox = BuildTitleBox();

    auto* layout = new QVBoxLayout(this);
    // Bound to the screen's vehicle data source, so the strip shows the particulars of whichever
    // vehicle is current.
    layout->addWidget(new TCarStrip({{"CAR_ORDER_ID", "车辆编号"},
                                     {"CAR_ID", "车辆牌号"},
                                     {"CAR_NAME", "型号规格"},
                                     {"CAR_TYPE_NAME", "车辆类别"}},
                                    form.DS, this));
    // Stretch factor 1 gives the picture all the height the strip leaves.
    layout->addWidget(PictureArea, 1);
}

QWidget* TCarPicturePage::BuildTitleBox()
{
    auto* box = new QWidget(this);
    box->setObjectName("PictureTitles");
    TitleList->setParent(box);
    TitleList->setObjectName("TitleList");
    SetTag(TitleList, tagDetailOffset);
    TitleList->SetFieldRules(&fieldRules_);
    TitleList->SetQuery(Pictures);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel("车辆图片", box));
    layout->addWidget(TitleList, 1);
    // Stays hidden until Enter shows it; Leave hides it again.
    box->hide();
    return box;
}

void TCarPicturePage::Prepare()
{
    TQXDForm::PrepareQuery(*Pictures);
    // The screen's add, edit and delete buttons are handed over before PrepareDataSource runs with
    // the operator's edit right.
    PictureSource->ButtonAdd = form_.button_add;
    PictureSource->ButtonEdit = form_.button_edit;
    PictureSource->ButtonDelete = form_.button_delete;
    TQXDForm::PrepareDataSource(*PictureSource, this, form_.EditRight(), false, false);
    PictureSource->ActiveColor = true;
}

QString TCarPicturePage::VehicleId() const
{
    // Empty when the screen's query is closed or has no rows.
    return HasVehicle() ? form_.Query->FieldText("CAR_RECORD_ID") : QString();
}

bool TCarPicturePage::HasVehicle() const
{
    return form_.Query->IsOpen() && !form_.Query->IsEmpty();
}

void TCarPicturePage::Enter()
{
    // Set before Load so that the Display inside Load also sets the tool bar.
    active_ = true;
    TitleBox->show();
    Load(false);
    ApplyButtons();
}

void TCarPicturePage::Leave()
{
    active_ = false;
    TitleBox->hide();
}

void TCarPicturePage::VehicleChanged()
{
    // While the page is hidden a change of vehicle is not read; the next Enter catches up, because
    // Load compares the id with loadedVehicle_.
    if (active_)
        Load(false);
}

// The list is read once per vehicle; each load shows its first picture once.
void TCarPicturePage::Load(bool force)
{
    const QString vehicle = VehicleId();
    // Example: entering the page twice on vehicle A reads the list once, and the second time it
    // only redraws. Switching to vehicle B, or forcing a reload after a dialog took a row back,
    // closes the list and opens it with the new id.
    if (!force && Pictures->IsOpen() && loadedVehicle_ == vehicle) {
        Display();
        return;
    }
    Pictures->CloseData();
    Pictures->Params = {{"CAR_RECORD_ID", vehicle}};
    // opening_ stops the CurrentChanged handler from redrawing while OpenData runs.
    opening_ = true;
    Pictures->OpenData();
    opening_ = false;
    loadedVehicle_ = vehicle;
    Display();
}

// The stored copy of the current picture, read by its content; without one
// the picture area hides.
void TCarPicturePage::Display()
{
    // A picture shows only when its stored copy exists and its content decodes. A copy that exists
    // but fails to decode warns the operator; a missing copy just hides the area.
    const TStoredFile stored(Pictures->IsEmpty() ? QString() : Pictures->FieldText("CAR_PICTURE_ID"));
    showsPicture_ = false;
    if (stored.Exists()) {
        shown_ = TPictureFile::FromContent(stored.Content());
        showsPicture_ = !shown_.isNull();
        if (!showsPicture_)
            ShowInfo("图形文件装载过程发生错误", this);
    }
    if (showsPicture_)
        PictureArea->setPixmap(QPixmap::fromImage(shown_));
    PictureArea->setVisible(showsPicture_);
    if (active_)
        ApplyButtons();
}

void TCarPicturePage::ApplyButtons()
{
    // While a row is in edit, add and export are off; find and print are always off on this page.
    const bool browsing = !Pictures->IsEditing();
    form_.button_find->setEnabled(false);
    form_.button_print->setEnabled(false);
    form_.button_add->setEnabled(browsing && form_.EditRight());
    // The screen's shared button is relabelled each time, since other pages may put it to their
    // own use.
    ExportButton->setText("取图片");
    ExportButton->setEnabled(browsing && showsPicture_);
}

void TCarPicturePage::AddClick()
{
    // Ignored when there is no current vehicle or a row is already in edit.
    if (!HasVehicle() || Pictures->IsEditing())
        return;
    // Makes sure the list belongs to the current vehicle before appending to it.
    Load(false);
    // Rebuilt for every add because the rules carry the current vehicle's id, both as the value
    // and in the 序号 condition.
    Pictures->SetInsertRules(TCarPictureRows::InsertRules(*form_.Query));
    if (Pictures->AppendRecord())
        RunDialog();
}

void TCarPicturePage::EditClick()
{
    if (!HasVehicle() || Pictures->IsEmpty() || Pictures->IsEditing())
        return;
    if (Pictures->EditRecord())
        RunDialog();
}

void TCarPicturePage::RunDialog()
{
    // The dialog gets the picture label so that a chosen file previews in place.
    TEditPictureForm dialog(*Pictures, *PictureArea, this);
    dialog.RunModal();
    // However the dialog ended, the row is not left in edit.
    if (Pictures->IsEditing())
        Pictures->CancelRecord();
    // When the dialog undid a save by writing to the table directly, the query's rows no longer
    // match, so the list is read again; otherwise only the picture is redrawn.
    if (dialog.RowTakenBack())
        Load(true);
    else
        Display();
}

// The row goes first; its stored copy only once the row is gone.
void TCarPicturePage::DeleteClick()
{
    if (!HasVehicle() || Pictures->IsEmpty() || Pictures->IsEditing())
        return;
    // The id is read before the delete because the row is gone afterwards; the stored copy is
    // removed only if the delete succeeds, so a refused delete keeps its picture.
    const TStoredFile stored(Pictures->FieldText("CAR_PICTURE_ID"));
    if (Pictures->DeleteRecord())
        stored.Remove();
    Display();
}

void TCarPicturePage::ExportClick()
{
    if (!HasVehicle() || Pictures->IsEmpty())
        return;
    // CAR_PICTURE holds the chosen file's name, as the dialog writes it, and is offered as the
    // name to save under.
    const QString name = Pictures->FieldText("CAR_PICTURE");
    const QString target = TFileChoice::Save(this, name);
    // A cancelled save choice does nothing.
    if (target.isEmpty())
        return;
    const TStoredFile stored(Pictures->FieldText("CAR_PICTURE_ID"));
    // Each outcome tells the operator something: the stored copy is missing, the copy was
    // exported, or the copy failed.
    if (!stored.Exists())
        ShowInfo("\"" + name + "\"图片文件不存在", this);
    else if (stored.ExportTo(target))
        ShowDone("图片成功导出到：" + target, this);
    else
        ShowInfo("图片导出错误", this);
}

void TCarPicturePage::ViewClick()
{
    // Only a picture that decoded can be viewed; the viewer gets the image already decoded in
    // shown_.
    if (!showsPicture_)
        return;
    TPictureForm viewer(shown_, this);
    viewer.RunModal();
}

bool TCarPicturePage::eventFilter(QObject* watched, QEvent* event)
{
    // Consumes double-clicks on the picture area; every other event goes on as usual.
    if (watched == PictureArea && event->type() == QEvent::MouseButtonDblClick) {
        ViewClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
