/*
 * Drives the vehicle screen's document page: a query of QX_CAR_FILE_TABLE rows for the vehicle
 * that is current in the screen's query, shown through a field strip and a grid. While the page is
 * entered, the screen routes its add, edit, save, delete and find to it. Enter and VehicleChanged
 * reload the list only when the vehicle differs from the one loaded. A chosen file travels as a
 * TPendingStoredFile from Attach to SaveClick, which stores it under the saved row's
 * FILE_RECORD_ID; StateChanged drops it when editing ends any other way.
 */
#include "CarDocumentPage.h"

#include "AskChoice.h"
#include "CarDocumentRows.h"
#include "CarStrip.h"
#include "ControlTag.h"
#include "EditKeyFilter.h"
#include "FileChoice.h"
#include "FileRoutines.h"
#include "FindFormDialog.h"
#include "MessageBoxes.h"
#include "PendingStoredFile.h"
#include "QXDBComboEdit.h"
#include "QXDBEdit.h"
#include "QXDBMemo.h"
#include "QXDForm.h"
#include "QXDataSource.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "StoredFile.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TCarDocumentPage::TCarDocumentPage(TQXDForm& form, QWidget* parent)
    : TCarPage(parent),
      Documents(new TQXQuery(this)),
      DocumentSource(new TQXDataSource(this)),
      DBGrid2(new TQXNDBGrid(this)),
      FindFormDialog(new TFindFormDialog(this)),
      FileEdit(new TQXDBComboEdit(this)),
      NoteEdit(new TQXDBMemo(this)),
      form_(form),
      fieldRules_(TCarDocumentRows::FieldRules())
{
    setObjectName("DocumentPage");
    Documents->setObjectName("Documents");
    Documents->SetTableName(TCarDocumentRows::Table);
    Documents->UpdateSql = TCarDocumentRows::UpdateSql();
    Documents->SetFieldRules(fieldRules_);
    Documents->SetCheckRules(TCarDocumentRows::CheckRules());
    DocumentSource->setObjectName("DocumentSource");
    DocumentSource->SetDataSet(Documents);
    // State changes go through StateChanged, which also forwards them to this page's own
    // OnStateChange.
    DocumentSource->IS_DETAIL_CHANGE = true;
    DocumentSource->OnStateChange = [this] { StateChanged(); };

    DBGrid2->setObjectName("DBGrid2");
    DBGrid2->FormName = "CarForm";
    DBGrid2->LayoutTable = "SYS_CAR2_TABLE";
    DBGrid2->SetFieldRules(&fieldRules_);
    DBGrid2->SetQuery(Documents);
    SetTag(DBGrid2, tagDetailOffset);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new TCarStrip(TCarStrip::PageFields(), form.DS, this));
    layout->addWidget(BuildFields());
    layout->addWidget(DBGrid2, 1);
    // BuildFields must run before this line, since FieldControl only finds controls registered
    // there.
    Documents->ActiveControl = FieldControl("FILE_TITLE_NAME")->objectName();
    FindFormDialog->Caption = "车辆相关文档资料";
    FindFormDialog->SetFields(fieldRules_);
}

TCarDocumentPage::~TCarDocumentPage() = default;

QWidget* TCarDocumentPage::BuildFields()
{
    auto* box = new QWidget(this);
    TQXDBEdit* title = TQXDBEdit::ForField(box, DocumentSource, "FILE_TITLE_NAME", tagDetailOffset);
    FileEdit->setParent(box);
    FileEdit->Bind(DocumentSource, "FILE_SAVE_NAME");
    // tagNeverTyped is added to the detail tag here, because FILE_SAVE_NAME gets its value from
    // Attach as the chosen file's name.
    SetTag(FileEdit, tagDetailOffset + tagNeverTyped);
    FileEdit->OnButtonClick = [this] { FileButtonClick(); };
    auto* saveDate = new TQXDBComboEdit(box);
    saveDate->Bind(DocumentSource, "SAVE_DATE");
    saveDate->SetEditType(TEditType::etDate);
    SetTag(saveDate, tagDetailOffset);
    NoteEdit->setParent(box);
    NoteEdit->Bind(DocumentSource, "NOTE");
    SetTag(NoteEdit, tagDetailOffset);
    NoteEdit->setMaximumHeight(60);
    fields_.Add("FILE_TITLE_NAME", title);
    fields_.Add("FILE_SAVE_NAME", FileEdit);
    fields_.Add("SAVE_DATE", saveDate);
    fields_.Add("NOTE", NoteEdit);
    fields_.ConnectPicker(
        "SAVE_DATE", *Documents, [this] { fields_.PickDay(*Documents, "SAVE_DATE", "NOTE"); }, true);

    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel("文档题目", box), 0, 0);
    grid->addWidget(title, 0, 1);
    grid->addWidget(new QLabel("文档名称", box), 0, 2);
    grid->addWidget(FileEdit, 0, 3);
    grid->addWidget(new QLabel("保存日期", box), 0, 4);
    grid->addWidget(saveDate, 0, 5);
    grid->addWidget(new QLabel("备注", box), 1, 0);
    grid->addWidget(NoteEdit, 1, 1, 1, 5);
    return box;
}

void TCarDocumentPage::Prepare()
{
    TQXDForm::PrepareQuery(*Documents);
    // New documents take their CAR_RECORD_ID from the screen's vehicle query, so the rules are
    // built against that query.
    Documents->SetInsertRules(TCarDocumentRows::InsertRules(*form_.Query));
    Documents->SetEditRules(form_.EditData);
    DocumentSource->ButtonAdd = form_.button_add;
    DocumentSource->ButtonEdit = form_.button_edit;
    DocumentSource->ButtonDelete = form_.button_delete;
    DocumentSource->ButtonSave = form_.button_save;
    DocumentSource->ButtonCancel = form_.button_cancel;
    DocumentSource->ButtonFind = form_.button_find;
    TQXDForm::PrepareDataSource(*DocumentSource, this, form_.EditRight(), false, false);
    DocumentSource->ActiveColor = true;
    FindFormDialog->Color = DocumentSource->EditColor;
}

QString TCarDocumentPage::VehicleId() const
{
    const TQXQuery& vehicles = *form_.Query;
    // The id is empty when the vehicle query is closed or has no rows, and the list then asks for
    // an empty CAR_RECORD_ID.
    return vehicles.IsOpen() && !vehicles.IsEmpty() ? vehicles.FieldText("CAR_RECORD_ID") : QString();
}

void TCarDocumentPage::Enter()
{
    active_ = true;
    Load(false);
    // This refreshes the screen's buttons for this page at once, because ApplyButtons runs only
    // while active_ is set.
    DocumentSource->StateChanged();
}

void TCarDocumentPage::Leave()
{
    active_ = false;
}

void TCarDocumentPage::VehicleChanged()
{
    // A page that is not shown skips the reload; Enter catches up later because Load compares the
    // vehicle with loadedVehicle_.
    if (active_)
        Load(false);
}

void TCarDocumentPage::Load(bool force)
{
    const QString vehicle = VehicleId();
    // For example, returning to the page for the same vehicle reuses the open list. A find passes
    // force because the vehicle has not changed.
    if (!force && Documents->IsOpen() && loadedVehicle_ == vehicle)
        return;
    TParams params;
    Documents->CloseData();
    // find_ stays in the statement, so one find narrows the lists of later vehicles as well until
    // the next find.
    Documents->SetSqlText(TCarDocumentRows::ListStatement(vehicle, find_, params));
    Documents->Params = params;
    Documents->OpenData();
    loadedVehicle_ = vehicle;
}

void TCarDocumentPage::StateChanged()
{
    // When an edit ends by cancel or any other path, the chosen file is dropped.
    if (!Documents->IsEditing())
        pendingFile_.reset();
    // The file button also exports and opens the attached file while browsing.
    FileEdit->SetButtonEnabled(true);
    if (active_)
        ApplyButtons();
    if (OnStateChange)
        OnStateChange();
}

void TCarDocumentPage::ApplyButtons()
{
    // Print and other are unavailable on this page, and find works only outside editing.
    form_.button_print->setEnabled(false);
    form_.Button_Other->setEnabled(false);
    form_.button_find->setEnabled(!Documents->IsEditing());
}

void TCarDocumentPage::AddClick()
{
    // The qualified call runs TQXDForm's own handler rather than a virtual override.
    form_.TQXDForm::AddClick();
}

void TCarDocumentPage::EditClick()
{
    form_.TQXDForm::EditClick();
}

// The row first, then the file chosen for it in its place (the row's id is
// final only once it is saved).
void TCarDocumentPage::SaveClick()
{
    // The pending file is taken out before saving: the save ends editing, and StateChanged would
    // otherwise drop it.
    std::unique_ptr<TPendingStoredFile> pending = std::move(pendingFile_);
    const QString previousName = pendingPreviousName_;
    form_.TQXDForm::SaveClick();
    // Still editing means the save was refused, so the row and the chosen file stay as they were.
    if (Documents->IsEditing()) {
        pendingFile_ = std::move(pending); // refused: the file waits for the next save
        return;
    }
    // The file is stored only after the row saved successfully; without a pending file nothing is
    // stored.
    if (pending && Documents->Succeeded && !pending->StoreAs(Documents->FieldText("FILE_RECORD_ID")))
        TakeBackFileName(previousName);
}

// The file could not be put in place: the row names its old file again,
// whose copy was left as it was.
void TCarDocumentPage::TakeBackFileName(const QString& previousName)
{
    ShowError("附件保存过程发生错误", this);
    // Unchecked is raised only for this corrective edit and lowered on every path.
    Documents->Unchecked = true;
    if (Documents->EditRecord()) {
        Documents->SetFieldText("FILE_SAVE_NAME", previousName);
        // A refused save is cancelled so the row does not stay in the edit state.
        if (!Documents->SaveRecord() && Documents->IsEditing())
            Documents->CancelRecord();
    }
    Documents->Unchecked = false;
}

void TCarDocumentPage::FindClick()
{
    if (Documents->IsEditing())
        return;
    // 全部数据 lists all the vehicle's documents: the find is lifted.
    TParams params;
    // 全部数据 gets an empty find, that is, just this vehicle's rows.
    FindFormDialog->AllDataSql = TCarDocumentRows::ListStatement(VehicleId(), {}, params);
    if (!FindFormDialog->Execute())
        return;
    // The condition is kept in find_, and the list is reloaded with force because the vehicle did
    // not change.
    find_ = FindFormDialog->Condition();
    Load(true);
    if (OnStateChange)
        OnStateChange();
}

// The row goes first; its stored copy only once the row is gone.
void TCarDocumentPage::DeleteClick()
{
    if (!Documents->IsOpen() || Documents->IsEmpty() || Documents->IsEditing())
        return;
    // The id is read before deleting, since the row is gone afterwards; a failed delete leaves the
    // stored copy in place.
    const TStoredFile stored(Documents->FieldText("FILE_RECORD_ID"));
    if (Documents->DeleteRecord())
        stored.Remove();
}

void TCarDocumentPage::FileButtonClick()
{
    if (Documents->IsEditing())
        Attach();
    else
        UseFile();
}

// The chosen file is read at once (a file that cannot be read is refused
// now) and stored when the document is saved; until then the old copy stays
// and 取消 gives up the choice.
void TCarDocumentPage::Attach()
{
    const QString previous = Documents->FieldText("FILE_SAVE_NAME");
    // An existing attachment must be confirmed before the file dialog opens.
    if (!previous.isEmpty() && !AskYes("以前保存的文件\"" + previous + "\"将被新选的文件替换，是否继续"))
        return;
    const QString path = TFileChoice::Open(this);
    // Editing is checked again after the dialog, since the edit may have ended while the dialog
    // was open.
    if (path.isEmpty() || !Documents->IsEditing())
        return;
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty()) {
        ShowInfo("必须选择要保存的文件", this);
        return;
    }
    auto pending = std::make_unique<TPendingStoredFile>(path);
    // The file is read now, so an unreadable file is refused before the row changes.
    if (!pending->IsReady()) {
        ShowError("附件保存过程发生错误", this);
        return;
    }
    // Only the first choice in an edit records the previous name. Choosing b.doc and then c.doc
    // over a.doc keeps a.doc for TakeBackFileName.
    if (!pendingFile_)
        pendingPreviousName_ = previous;
    pendingFile_ = std::move(pending);
    // The row keeps only the file name, without its folder.
    Documents->SetFieldText("FILE_SAVE_NAME", name);
    fields_.Focus("NOTE");
}

void TCarDocumentPage::UseFile()
{
    if (!Documents->IsOpen() || Documents->IsEmpty())
        return;
    const QString name = Documents->FieldText("FILE_SAVE_NAME");
    if (name.isEmpty())
        return;
    const int choice = AskChoice2("导出文件", "浏览文件", "操作选择窗口");
    // 0 means the choice window was dismissed; 1 exports, and any other value opens a browse copy.
    if (choice == 0)
        return;
    const TStoredFile stored(Documents->FieldText("FILE_RECORD_ID"));
    // The save target is asked for before checking that the stored copy exists.
    const QString target = choice == 1 ? TFileChoice::Save(this, name) : QString();
    if (choice == 1 && target.isEmpty())
        return;
    if (!stored.Exists()) {
        ShowInfo("\"" + name + "\"文件不存在", this);
        return;
    }
    if (choice == 1) {
        if (stored.ExportTo(target))
            ShowDone("文件成功导出到：" + target, this);
        else
            ShowInfo("文件导出错误", this);
        return;
    }
    // An empty path means the browse copy could not be made.
    const QString copy = stored.BrowseCopy(name);
    if (copy.isEmpty()) {
        ShowInfo("文件导出错误", this);
        return;
    }
    ShellOpen(copy);
}
