/*
 * Tests for the vehicle screen's picture and document pages, driven through keys, buttons and
 * dialogs. Each test starts in init with one vehicle type, two vehicles (A1 and A2) and a fresh
 * temporary folder. It opens the screen on the first vehicle with Open. It answers the modal
 * dialogs a key press brings up with a callback passed to the fixture's DriveDialogs, then calls
 * StopDrivingDialogs. Helpers write sample files, fill the picture dialog from a TPictureInput and
 * read back database rows, the copies stored under DataDir by record id, and the messages shown.
 */
#include "CarDocumentPage.h"
#include "CarForm.h"
#include "CarPicturePage.h"
#include "EditPictureForm.h"
#include "FileRoutines.h"
#include "PictureForm.h"
#include "QXComboEdit.h"
#include "QXComboBox.h"
#include "QXDBComboEdit.h"
#include "QXDBGrid.h"
#include "QXDBMemo.h"
#include "QXEdit.h"
#include "QXFindForm.h"
#include "QXPageControl.h"
#include "QXQuery.h"
#include "ScreenFixture.h"
#include "SelectItemForm.h"
#include "Session.h"
#include "TestKeys.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// The smallest GIF: one white pixel (Qt writes no GIF files).
const QByteArray OnePixelGif = QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c0000000001"
                                                   "0001000002024401003b");

// Returns an empty array when the file cannot be opened, so comparing a missing file with an
// existing one fails instead of throwing.
QByteArray Content(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Stored copies are named by the record id alone, directly in DataDir, with no extension.
QString StoredPath(const QString& id)
{
    // For example, an id X maps to DataDir/X, whatever the name of the source file was.
    return QDir(DataDir).filePath(id);
}

// What the data directory holds besides the database.
QStringList DataDirFiles()
{
    // Hidden entries and subdirectories are listed too, so a stray folder or dot file left behind
    // shows up in the comparisons.
    QStringList files;
    for (const QString& name : QDir(DataDir).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        // The database files are skipped by their name prefix, in any case, so only stored copies
        // and leftovers are compared.
        if (!name.startsWith("QXMotraDataBase", Qt::CaseInsensitive))
            files << name;
    }
    return files;
}

// Chooses `path` in a file dialog as the operator does.
void ChooseFile(QFileDialog& dialog, const QString& path)
{
    // The path is only selected here, and accepting the dialog makes it the chosen file.
    dialog.selectFile(path);
    static_cast<QDialog&>(dialog).accept();
}

int PictureRows()
{
    // Counts rows of every vehicle, not only those of the current one.
    return TScreenFixture::Count("SELECT COUNT(*) FROM QX_CAR_PICTURE_TABLE");
}

// What one run of the picture dialog types and chooses; a null text is left
// as the dialog shows it.
struct TPictureInput
{
    // A null Order or Title leaves the field as shown, while an empty but non-null string clears
    // it.
    QString Order;
    QString Title;
    // An empty File means the file button is not clicked, so the picture keeps the file it had.
    QString File;
};

} // namespace

class TestCarPictures : public QObject
{
    Q_OBJECT

private:
    // Rebuilt in init and destroyed in cleanup, so no dialog driver or message record carries over
    // from one test to the next.
    std::unique_ptr<TScreenFixture> fixture_;
    // Holds the sample files and the temp folder that TempDir points into, and is removed after
    // each test.
    std::unique_ptr<QTemporaryDir> files_;
    // Points into the fixture's screen, so it is reset together with the fixture.
    TCarForm* form_ = nullptr;
    QString shownOrder_;        // 序号 as the picture dialog showed it
    // Set by any file dialog answered through the helpers, so a test can tell whether a question
    // stopped the dialog from being shown.
    bool fileDialogShown_ = false;
    // Runs inside the picture dialog after the file was chosen, before 保存.
    std::function<void(TEditPictureForm&)> beforeSave_;

    QString FilePath(const QString& name) const { return files_->filePath(name); }

    // Writes a solid-colour image in `format`, for example 64 × 48 by default, and returns its
    // path, or an empty string when saving fails.
    QString WritePicture(const QString& name, const char* format, const QSize& size = {64, 48})
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(QColor(30, 120, 200));
        const QString path = FilePath(name);
        if (!picture.save(path, format))
            return {};
        return path;
    }

    // Returns the full path only when every byte was written, so a short write reads as failure.
    QString WriteFile(const QString& name, const QByteArray& content)
    {
        QFile file(FilePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return {};
        return file.fileName();
    }

    // The screen on the page of `key` (Ctrl+B pictures, Ctrl+D documents)
    // for the first vehicle.
    TCarForm* Open(Qt::Key key)
    {
        // The sort dialog shown while the screen opens is answered with the second item before the
        // screen appears.
        fixture_->DriveDialogs([](QDialog& dialog) {
            if (auto* sort = dynamic_cast<TSelectItemForm*>(&dialog)) {
                sort->SetItemIndex(1);
                sort->button_ok->click();
            }
        });
        auto* form = fixture_->Open<TCarForm>("车辆资料录入编辑");
        // The driver is removed before the page key is pressed, so dialogs the page may show are
        // not answered by the sort callback.
        fixture_->StopDrivingDialogs();
        if (form)
            QTest::keyClick(form, key, Qt::ControlModifier);
        return form;
    }

    // Answers every file dialog with `path`; a picture dialog gets `input`
    // and is saved with F3.
    void DriveDialogs(const TPictureInput& input)
    {
        // `input` is captured by value because the callback outlives this call until
        // StopDrivingDialogs.
        fixture_->DriveDialogs([this, input](QDialog& dialog) {
            if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
                fileDialogShown_ = true;
                // Returns at once, because the file dialog is nested inside the picture dialog and
                // is answered by a separate call of this callback.
                ChooseFile(*files, input.File);
                return;
            }
            auto* edit = qobject_cast<TEditPictureForm*>(&dialog);
            if (!edit)
                return;
            // The order number is read before it is replaced, so tests can check the number the
            // dialog proposed.
            shownOrder_ = edit->edit_order->text();
            if (!input.Order.isNull())
                ReplaceText(edit->edit_order, input.Order);
            if (!input.Title.isNull())
                ReplaceText(edit->edit_name, input.Title);
            if (!input.File.isEmpty())
                edit->edit_file->ClickButton();
            // Runs after the fields are filled and before F3, so a test can change files or the
            // database between the choice and the save.
            if (beforeSave_)
                beforeSave_(*edit);
            // F3 saves the dialog; when the save is refused and the dialog stays open, beforeSave_
            // is expected to fix the input first.
            QTest::keyClick(edit, Qt::Key_F3);
        });
    }

    void AddPicture(const TPictureInput& input)
    {
        // The driver is installed before F5 because the dialog that F5 opens is modal and blocks
        // keyClick until it closes.
        DriveDialogs(input);
        QTest::keyClick(form_, Qt::Key_F5);
        fixture_->StopDrivingDialogs();
    }

    void EditPicture(const TPictureInput& input)
    {
        DriveDialogs(input);
        // F6 opens the same dialog for the current picture, so a null Order or Title keeps the
        // stored values.
        QTest::keyClick(form_, Qt::Key_F6);
        fixture_->StopDrivingDialogs();
    }

    // Both queries belong to pages of the same form, and their current record follows the vehicle
    // shown.
    TQXQuery& Pictures() { return *form_->PicturePage1->Pictures; }
    TQXQuery& Documents() { return *form_->DocumentPage1->Documents; }
    // Reads the current picture record, which the checks below take to be the one last saved.
    QString Picture(const QString& field) { return Pictures().FieldText(field); }

    // The answer of the choice window "操作选择窗口" and of a file dialog.
    void DriveChoiceAndFile(int choice, const QString& file)
    {
        // `choice` counts from 1, so 1 selects the first item of the choice window, 2 the second,
        // and so on.
        fixture_->DriveDialogs([this, choice, file](QDialog& dialog) {
            if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
                fileDialogShown_ = true;
                // An empty `file` cancels the file dialog, the way an operator would close it
                // without a choice.
                if (file.isEmpty())
                    files->reject();
                else
                    ChooseFile(*files, file);
                return;
            }
            if (auto* choose = dynamic_cast<TSelectItemForm*>(&dialog)) {
                // Fails the test if any other selection dialog shows up while this driver is
                // active.
                QCOMPARE(choose->windowTitle(), QString("操作选择窗口"));
                choose->SetItemIndex(choice - 1);
                choose->button_ok->click();
            }
        });
    }

    void ClickFileButton(const QString& file, int choice = 0)
    {
        DriveChoiceAndFile(choice, file);
        // Clicks the button of the file field directly rather than through a key, because the
        // choice window or the question opens from this button.
        form_->DocumentPage1->FileEdit->ClickButton();
        fixture_->StopDrivingDialogs();
    }

    // A document typed on the document page with `title` and `file`
    // attached, then saved.
    void AddDocument(const QString& title, const QString& file)
    {
        // F5 starts a new document, and F8 saves it once the title is typed and the file is
        // attached.
        QTest::keyClick(form_, Qt::Key_F5);
        TypeText(form_->DocumentPage1->FieldControl("FILE_TITLE_NAME"), title);
        ClickFileButton(file);
        QTest::keyClick(form_, Qt::Key_F8);
    }

private Q_SLOTS:
    void init()
    {
        // A new fixture per test, created before the inserts, which are taken to go into the
        // fixture's database.
        fixture_ = std::make_unique<TScreenFixture>();
        files_ = std::make_unique<QTemporaryDir>();
        // One vehicle type for the two vehicles below, which have the record ids A1 and A2.
        ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_TYPE_TABLE(CAR_TYPE_ID,PRIOR_ID,CAR_TYPE_NAME,ORDER_ID) "
                                  "VALUES('1','G001','货车',1)");
        ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_TABLE(CAR_TYPE_ID,CAR_RECORD_ID,COMPANY_ID,CAR_ID,CAR_NAME) "
                                  "VALUES('1','A1','G001','京A00001','解放'),('1','A2','G001','京A00002','东风')");
        // TempDir is moved into the test folder, so copies opened for browsing land there and are
        // removed with it.
        TempDir = files_->filePath("temp") + "/";
        QDir().mkpath(TempDir);
        // Per-test flags are cleared here, because the test object and its fields live across all
        // tests.
        shownOrder_.clear();
        fileDialogShown_ = false;
        beforeSave_ = nullptr;
    }

    void cleanup()
    {
        // Removes the opener that browseExportAndDeleteDocument installs, so it cannot be called
        // after its captured list is gone.
        SetShellOpener(nullptr);
        form_ = nullptr;
        // The fixture, and with it the screen, is destroyed before the folder its files live in.
        fixture_.reset();
        files_.reset();
    }

    // A picture is read by its content: the extension and its case do not
    // matter, and a file that is no picture is refused.
    void decode_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format"); // empty: not a picture
        QTest::addColumn<bool>("decoded");
        QTest::newRow("jpeg .jpg") << "a.jpg" << QByteArray("JPEG") << true;
        QTest::newRow("jpeg .JPEG") << "a.JPEG" << QByteArray("JPEG") << true;
        QTest::newRow("jpeg lower .jpeg") << "a.jpeg" << QByteArray("JPEG") << true;
        QTest::newRow("png .png") << "a.png" << QByteArray("PNG") << true;
        QTest::newRow("bmp .BMP") << "a.BMP" << QByteArray("BMP") << true;
        QTest::newRow("gif .gif") << "a.gif" << QByteArray("GIF") << true;
        QTest::newRow("png named .jpg") << "png.jpg" << QByteArray("PNG") << true;
        QTest::newRow("garbage named .jpg") << "garbage.jpg" << QByteArray() << false;
        QTest::newRow("text named .bmp") << "note.bmp" << QByteArray() << false;
    }
    void decode()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(bool, decoded);
        // GIF comes from fixed bytes, an empty format gets a text body, and every other format is
        // drawn by Qt in that format.
        const QString path = format == "GIF"  ? WriteFile(name, OnePixelGif)
                             : format.isEmpty() ? WriteFile(name, "not a picture at all\n")
                                                : WritePicture(name, format.constData());
        QVERIFY(!path.isEmpty());
        form_ = Open(Qt::Key_B);
        QVERIFY(form_);
        // The order stays as the dialog shows it, and the title is set to a fixed value.
        AddPicture({{}, "车头", path});
        if (!decoded) {
            // A refused file shows two messages in this order, then no row is saved and the data
            // directory stays empty.
            QCOMPARE(fixture_->Messages.Texts(), QStringList({"图形文件装载过程发生错误", "必须选择房源图片"}));
            QCOMPARE(PictureRows(), 0);
            QCOMPARE(DataDirFiles(), QStringList());
            return;
        }
        QCOMPARE(fixture_->Messages.Texts(), QStringList());
        // The stored name is the file name as chosen, including the case of its extension.
        QCOMPARE(Picture("CAR_PICTURE"), name);
        // The stored copy matches the source byte for byte, so the picture is copied, not encoded
        // again.
        QCOMPARE(Content(StoredPath(Picture("CAR_PICTURE_ID"))), Content(path));
        QVERIFY(form_->PicturePage1->PictureArea->isVisible());
        // Once a readable picture is shown, the move button becomes enabled and is labelled 取图片.
        QVERIFY(form_->button_move->isEnabled());
        QCOMPARE(form_->button_move->text(), QString("取图片"));
    }

    // Three pictures, a large photo among them: numbered 1 and on, 序号
    // after 1 and 5 is 6, each stored under its own id; replacing a file
    // replaces the copy, a new title alone keeps it; deleting removes row
    // and copy, and nothing stays behind.
    void addReplaceAndDeletePictures()
    {
        const QStringList before = DataDirFiles();
        const QString jpeg = WritePicture("front.jpg", "JPEG");
        const QString png = WritePicture("side.png", "PNG");
        // 4000 × 3000 pixels, large enough to test that a big photo is stored and shown at full
        // size.
        const QString photo = WritePicture("photo.JPG", "JPEG", {4000, 3000});
        form_ = Open(Qt::Key_B);
        QVERIFY(form_);

        AddPicture({{}, "车头", jpeg});
        // An empty list proposes 1 as the first order number.
        QCOMPARE(shownOrder_, QString("1"));
        // 5 is typed, so the third picture checks that the proposal is one past the highest
        // number, not one past the count.
        AddPicture({"5", "侧面", png});
        AddPicture({{}, "整车", photo});
        QCOMPARE(shownOrder_, QString("6"));
        QCOMPARE(fixture_->Messages.Texts(), QStringList());
        QCOMPARE(Pictures().RecordCount(), 3);
        // All three rows belong to A1 and have distinct ids with the same prefix.
        QCOMPARE(TScreenFixture::Count("SELECT COUNT(DISTINCT CAR_PICTURE_ID) FROM QX_CAR_PICTURE_TABLE "
                                       "WHERE CAR_RECORD_ID = 'A1' AND CAR_PICTURE_ID LIKE 'B2026%'"),
                 3);
        // After a save the current record is the picture just added, here the large photo.
        QCOMPARE(Content(StoredPath(Picture("CAR_PICTURE_ID"))), Content(photo));
        // The picture area holds the pixmap at the photo's own size, 4000 × 3000, not scaled down.
        QCOMPARE(form_->PicturePage1->PictureArea->pixmap().size(), QSize(4000, 3000));
        // The list follows the current vehicle.
        form_->button_next->click();
        // The second vehicle, A2, has no pictures, so the list is empty and the area is hidden.
        QCOMPARE(Pictures().RecordCount(), 0);
        QVERIFY(!form_->PicturePage1->PictureArea->isVisible());
        form_->button_Prior->click();
        QCOMPARE(Pictures().RecordCount(), 3);

        // Replace the photo's file, then change only its title.
        const QString id = Picture("CAR_PICTURE_ID");
        // Only the file changes, so the copy under the same id is overwritten and the stored name
        // follows the new file.
        EditPicture({{}, {}, png});
        QCOMPARE(Content(StoredPath(id)), Content(png));
        QCOMPARE(Picture("CAR_PICTURE"), QString("side.png"));
        // Empty File: the file button is not clicked, so the copy written just before must stay.
        EditPicture({{}, "整车右侧", {}});
        QCOMPARE(QueryString(MainDatabaseName, "SELECT CAR_PICTURE_NAME || '/' || CAR_PICTURE FROM "
                                               "QX_CAR_PICTURE_TABLE WHERE CAR_PICTURE_ID = :ID",
                             {{"ID", id}}),
                 QString("整车右侧/side.png"));
        QCOMPARE(Content(StoredPath(id)), Content(png));
        QVERIFY(form_->PicturePage1->PictureArea->isVisible());

        // Deletes the current picture three times, answering yes to the question each time, so the
        // row count goes from 2 to 1 to 0.
        for (int left = 3; left > 0; --left) {
            const QString doomed = Picture("CAR_PICTURE_ID");
            fixture_->Messages.Answer(true);
            QTest::keyClick(form_, Qt::Key_F7);
            QCOMPARE(PictureRows(), left - 1);
            // Each deletion also removes the copy stored under that picture's id.
            QVERIFY(!QFileInfo::exists(StoredPath(doomed)));
        }
        // Compares with the listing taken before the test, so nothing is left behind by the adds,
        // the replacement or the deletions.
        QCOMPARE(DataDirFiles(), before);
        QVERIFY(!form_->PicturePage1->PictureArea->isVisible());
        QVERIFY(!form_->button_move->isEnabled());
    }

    // A refused 保存 keeps the dialog open with what was typed; fixing the
    // input then saves.
    void refusedSaveKeepsTheDialog()
    {
        const QString png = WritePicture("side.png", "PNG");
        form_ = Open(Qt::Key_B);
        QVERIFY(form_);
        bool stayed = false;
        // The lambda captures by reference, but it runs while AddPicture is still on the stack, so
        // `stayed` is still alive.
        beforeSave_ = [&](TEditPictureForm& edit) {
            // An empty title is refused, so the click below must leave the dialog open.
            ReplaceText(edit.edit_name, "");
            edit.button_save->click();
            // The dialog must still show the typed order number and file, and the query must still
            // be inserting.
            stayed = edit.isVisible() && edit.edit_order->text() == "7" && edit.edit_file->text() == "side.png"
                     && Pictures().State() == TQXQuery::Insert;
            // With a title set again, the F3 pressed after this callback saves the picture.
            ReplaceText(edit.edit_name, "侧面");
        };
        AddPicture({"7", "x", png});
        QVERIFY(stayed);
        // Only one message is shown, because the second, valid save raises none.
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"必须输入房源图片名称"}));
        // Every dialog opened during the test has been closed.
        QCOMPARE(fixture_->DialogsLeftOpen, 0);
        QCOMPARE(Picture("CAR_PICTURE_NAME") + Picture("ORDER_ID"), QString("侧面7"));
    }

    // A file that cannot be copied leaves the picture, its row and its
    // stored copy as they were, and says so.
    void failedCopyKeepsTheOldPicture()
    {
        const QString jpeg = WritePicture("front.jpg", "JPEG");
        const QString png = WritePicture("gone.png", "PNG");
        form_ = Open(Qt::Key_B);
        QVERIFY(form_);
        AddPicture({{}, "车头", jpeg});
        const QString id = Picture("CAR_PICTURE_ID");
        const QStringList files = DataDirFiles();

        // The chosen file vanishes before 保存 (a removed stick).
        bool stayed = false;
        beforeSave_ = [&](TEditPictureForm& edit) {
            // The file is removed after it was chosen and before the save, so the copy step is the
            // one that fails.
            QFile::remove(png);
            edit.button_save->click();
            stayed = edit.isVisible();
            // Closes the picture dialog after the failed save, so F3 is then pressed on the
            // screen.
            edit.button_close->click();
        };
        EditPicture({{}, "新标题", png});
        QVERIFY(stayed);
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"图片保存过程发生错误"}));
        // Neither the new title nor a new file name reaches the row.
        QCOMPARE(QueryString(MainDatabaseName, "SELECT CAR_PICTURE_NAME || '/' || CAR_PICTURE FROM "
                                               "QX_CAR_PICTURE_TABLE WHERE CAR_PICTURE_ID = :ID",
                             {{"ID", id}}),
                 QString("车头/front.jpg"));
        QCOMPARE(Content(StoredPath(id)), Content(jpeg));
        // No partial copy or temporary file is left in the data directory.
        QCOMPARE(DataDirFiles(), files);
        QVERIFY(form_->PicturePage1->PictureArea->isVisible());
    }

    // A new picture whose copy cannot take its place is taken back.
    void newPictureWithoutPlaceIsTakenBack()
    {
        const QString jpeg = WritePicture("front.jpg", "JPEG");
        form_ = Open(Qt::Key_B);
        QVERIFY(form_);
        // Runs after the id is expected to be assigned and before the copy is written.
        beforeSave_ = [](TEditPictureForm&) {
            // Something else sits where the copy of the new picture goes.
            QDir(DataDir).mkdir("B202600000001");
        };
        AddPicture({{}, "车头", jpeg});
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"图片保存过程发生错误"}));
        // The inserted row is removed from the database and from the query.
        QCOMPARE(PictureRows(), 0);
        QCOMPARE(Pictures().RecordCount(), 0);
        // Only the blocking directory remains, and no copy is left beside it.
        QCOMPARE(DataDirFiles(), QStringList({"B202600000001"}));
    }

    // Another picture (of another vehicle) took the id meanwhile: the new
    // one gets a fresh id, so no two pictures share a stored copy.
    void pictureIdsAreUnique()
    {
        const QString jpeg = WritePicture("front.jpg", "JPEG");
        const QString png = WritePicture("other.png", "PNG");
        form_ = Open(Qt::Key_B);
        QVERIFY(form_);
        QString taken;
        beforeSave_ = [&](TEditPictureForm&) {
            // The id the new record holds before the save, which is then taken by another row.
            taken = Pictures().FieldText("CAR_PICTURE_ID");
            // The insert lists no columns, so the values must follow the column order of the
            // picture table.
            ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_PICTURE_TABLE VALUES('A2', :ID, '别的车', 'other.png', 1)",
                    {{"ID", taken}});
            // A copy under the taken id, which must not be overwritten by the new picture.
            QFile::copy(png, StoredPath(taken));
        };
        AddPicture({{}, "车头", jpeg});
        QVERIFY(!taken.isEmpty());
        // The saved picture got a different id from the one taken while its dialog was open.
        QVERIFY(Picture("CAR_PICTURE_ID") != taken);
        QCOMPARE(Content(StoredPath(Picture("CAR_PICTURE_ID"))), Content(jpeg));
        // The other vehicle's copy still holds its own file.
        QCOMPARE(Content(StoredPath(taken)), Content(png));
    }

    void exportPicture_data()
    {
        QTest::addColumn<QString>("target");     // relative to the test folder
        QTest::addColumn<bool>("removeStored");
        QTest::addColumn<QString>("message");     // %1: the target's full path
        QTest::newRow("exported") << "out/front.jpg" << false << "图片成功导出到：%1";
        QTest::newRow("stored copy missing") << "out/front.jpg" << true << "\"front.jpg\"图片文件不存在";
        // The parent of inside.jpg becomes a file in exportPicture, so the export cannot create
        // it.
        QTest::newRow("export fails") << "out/front.jpg/inside.jpg" << false << "图片导出错误";
    }
    void exportPicture()
    {
        QFETCH(QString, target);
        QFETCH(bool, removeStored);
        QFETCH(QString, message);
        const QString jpeg = WritePicture("front.jpg", "JPEG");
        // Creates the out folder that the first two rows export into.
        QDir(files_->path()).mkdir("out");
        // The failing target lies inside a file.
        WriteFile("out/front.jpg.keep", "x");
        form_ = Open(Qt::Key_B);
        QVERIFY(form_);
        AddPicture({{}, "车头", jpeg});
        if (target.endsWith("inside.jpg"))
            QVERIFY(QFile::copy(jpeg, FilePath("out/front.jpg")));
        if (removeStored) {
            QVERIFY(QFile::remove(StoredPath(Picture("CAR_PICTURE_ID"))));
            // A picture without its copy hides and cannot be exported from
            // the button; the handler still reports it by its file name.
            QTest::keyClick(form_, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(form_, Qt::Key_B, Qt::ControlModifier);
            QVERIFY(!form_->PicturePage1->PictureArea->isVisible());
            QVERIFY(!form_->button_move->isEnabled());
        }
        // Clears the messages of the adds, so only the export message is compared.
        fixture_->Messages.Clear();
        DriveChoiceAndFile(0, FilePath(target));
        // ExportClick is called directly because the export button is disabled when the stored
        // copy is missing.
        form_->PicturePage1->ExportClick();
        fixture_->StopDrivingDialogs();
        // In the expected text, %1 becomes the target's full path, as the success message shows
        // it.
        QCOMPARE(fixture_->Messages.Texts(), QStringList({QString(message).replace("%1", FilePath(target))}));
        if (message.startsWith("图片成功"))
            QCOMPARE(Content(FilePath(target)), Content(jpeg));
    }

    // A file attached to a new document is stored only once the document is
    // saved: a refused save and 取消 store nothing, and 取消 stays possible.
    void attachToNewDocument()
    {
        const QString pdf = WriteFile("contract.pdf", "%PDF-1.4 contract");
        form_ = Open(Qt::Key_D);
        QVERIFY(form_);
        // Ctrl+D both opens and shows the document page.
        QCOMPARE(form_->PageControl1->currentIndex(), int(TCarForm::DocumentPage));

        QTest::keyClick(form_, Qt::Key_F5);
        // The file is attached before any title is typed, so the save below is refused for the
        // empty title.
        ClickFileButton(pdf);
        QVERIFY(fileDialogShown_);
        QCOMPARE(Documents().State(), TQXQuery::Insert);
        // The attached file's name is kept, without its folder.
        QCOMPARE(Documents().FieldText("FILE_SAVE_NAME"), QString("contract.pdf"));
        // After a file is attached, focus moves on to the note field.
        QCOMPARE(form_->focusWidget(), form_->DocumentPage1->NoteEdit);
        QVERIFY(form_->button_cancel->isEnabled());
        QTest::keyClick(form_, Qt::Key_F8);
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"文档题目必须有一个值"}));
        QCOMPARE(TScreenFixture::Count("SELECT COUNT(*) FROM QX_CAR_FILE_TABLE"), 0);
        // Nothing is copied to the data directory while the document is not yet saved.
        QVERIFY(!QFile::exists(StoredPath(Documents().FieldText("FILE_RECORD_ID"))));
        // F9 cancels the insert, and it must not leave a copy behind either.
        QTest::keyClick(form_, Qt::Key_F9);
        QCOMPARE(Documents().State(), TQXQuery::Browse);
        QCOMPARE(TScreenFixture::Count("SELECT COUNT(*) FROM QX_CAR_FILE_TABLE"), 0);
        QCOMPARE(DataDirFiles(), QStringList());
        fixture_->Messages.Clear();

        QTest::keyClick(form_, Qt::Key_F5);
        TypeText(form_->DocumentPage1->FieldControl("FILE_TITLE_NAME"), "购车合同");
        ClickFileButton(pdf);
        // Even with a valid title, the copy only appears once F8 saves the document.
        QVERIFY(!QFile::exists(StoredPath(Documents().FieldText("FILE_RECORD_ID"))));
        QTest::keyClick(form_, Qt::Key_F8);
        QCOMPARE(fixture_->Messages.Texts(), QStringList());
        const QString id = Documents().FieldText("FILE_RECORD_ID");
        // Checks the vehicle, title, file name and save date in one concatenated value.
        QCOMPARE(QueryString(MainDatabaseName,
                             "SELECT CAR_RECORD_ID || FILE_TITLE_NAME || FILE_SAVE_NAME || SAVE_DATE FROM "
                             "QX_CAR_FILE_TABLE WHERE FILE_RECORD_ID = :ID",
                             {{"ID", id}}),
                 QString("A1购车合同contract.pdf2026-07-03"));
        QCOMPARE(Content(StoredPath(id)), Content(pdf));
        // The data directory holds only the copy of this document, named by its id.
        QCOMPARE(DataDirFiles(), QStringList({id}));

        // Cancelling the file dialog attaches nothing: the document is saved
        // without file.
        QTest::keyClick(form_, Qt::Key_F5);
        TypeText(form_->DocumentPage1->FieldControl("FILE_TITLE_NAME"), "行驶证");
        // An empty file cancels the file dialog.
        ClickFileButton({});
        QTest::keyClick(form_, Qt::Key_F8);
        QCOMPARE(TScreenFixture::Count("SELECT COUNT(*) FROM QX_CAR_FILE_TABLE WHERE FILE_TITLE_NAME = '行驶证' "
                                       "AND COALESCE(FILE_SAVE_NAME, '') = ''"),
                 1);
        QCOMPARE(DataDirFiles(), QStringList({id}));
    }

    // Replacing a document's file asks first; No keeps the old copy, Yes
    // takes the new file, which replaces the old copy once the document is
    // saved: until then 取消 keeps the old one. A file that cannot be read
    // is refused at once.
    void replaceDocumentFile()
    {
        const QString pdf = WriteFile("contract.pdf", "%PDF-1.4 contract");
        const QString sheet = WriteFile("costs.xlsx", "PK spreadsheet");
        form_ = Open(Qt::Key_D);
        QVERIFY(form_);
        AddDocument("购车合同", pdf);
        const QString id = Documents().FieldText("FILE_RECORD_ID");
        const QString question = "以前保存的文件\"contract.pdf\"将被新选的文件替换，是否继续";
        // Reset after AddDocument, which showed a file dialog.
        fileDialogShown_ = false;

        QTest::keyClick(form_, Qt::Key_F6);
        // No to the replace question: the file dialog is never shown and the stored copy stays as
        // it was.
        fixture_->Messages.Answer(false);
        ClickFileButton(sheet);
        QVERIFY(!fileDialogShown_);
        QCOMPARE(Content(StoredPath(id)), Content(pdf));

        // The chosen file vanishes before it is read.
        const QString vanishing = WriteFile("vanishing.xlsx", "PK gone");
        fixture_->Messages.Answer(true);
        // The chosen file is removed right after it is selected and before the dialog closes, so
        // the read fails.
        fixture_->DriveDialogs([&](QDialog& dialog) {
            if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
                ChooseFile(*files, vanishing);
                QFile::remove(vanishing);
            }
        });
        form_->DocumentPage1->FileEdit->ClickButton();
        fixture_->StopDrivingDialogs();
        // The question appears twice, once for the earlier No and once here, followed by the
        // error.
        QCOMPARE(fixture_->Messages.Texts(), QStringList({question, question, "附件保存过程发生错误"}));
        QCOMPARE(Documents().FieldText("FILE_SAVE_NAME"), QString("contract.pdf"));
        QCOMPARE(Content(StoredPath(id)), Content(pdf));

        // Chosen, then 取消: the old copy and name stay.
        fixture_->Messages.Clear();
        fixture_->Messages.Answer(true);
        ClickFileButton(sheet);
        // The field shows the new name right away, while the stored copy still holds the old file.
        QCOMPARE(Documents().FieldText("FILE_SAVE_NAME"), QString("costs.xlsx"));
        QVERIFY(form_->button_cancel->isEnabled());
        QCOMPARE(Content(StoredPath(id)), Content(pdf));
        // F9 cancels the edit, which restores the name and leaves the copy untouched.
        QTest::keyClick(form_, Qt::Key_F9);
        QCOMPARE(Documents().FieldText("FILE_SAVE_NAME"), QString("contract.pdf"));
        QCOMPARE(Content(StoredPath(id)), Content(pdf));

        // Chosen and saved: the new copy replaces the old one.
        QTest::keyClick(form_, Qt::Key_F6);
        fixture_->Messages.Answer(true);
        ClickFileButton(sheet);
        QTest::keyClick(form_, Qt::Key_F8);
        // Two questions, one for the cancelled choice and one for this one; no error follows.
        QCOMPARE(fixture_->Messages.Texts(), QStringList({question, question}));
        QCOMPARE(Content(StoredPath(id)), Content(sheet));
        // The table holds a single document, so the query needs no condition.
        QCOMPARE(QueryString(MainDatabaseName, "SELECT FILE_SAVE_NAME FROM QX_CAR_FILE_TABLE"), QString("costs.xlsx"));
        // The copy is replaced under the same id, with no second file beside it.
        QCOMPARE(DataDirFiles(), QStringList({id}));
    }

    // 浏览文件 opens a copy under the temporary folder with the source's
    // name, never the stored copy; 导出文件 writes one where the operator
    // says; deleting removes the row and then the copy.
    void browseExportAndDeleteDocument()
    {
        // Joined into one string, because the comparison is done on the text.
        const QString before = DataDirFiles().join(",");
        const QString pdf = WriteFile("contract.pdf", "%PDF-1.4 contract");
        form_ = Open(Qt::Key_D);
        QVERIFY(form_);
        AddDocument("购车合同", pdf);
        const QString id = Documents().FieldText("FILE_RECORD_ID");

        QStringList opened;
        // Records each path instead of opening it, and reports success.
        SetShellOpener([&opened](const QString& path) {
            opened << path;
            return true;
        });
        // Choice 2 in the choice window; no file dialog is answered.
        ClickFileButton({}, 2);
        // The browsed file is a copy in TempDir named after the source file, so the stored copy
        // itself is never opened.
        QCOMPARE(opened, QStringList({QDir(TempDir).filePath("contract.pdf")}));
        QCOMPARE(Content(opened.first()), Content(pdf));

        const QString target = FilePath("exported.pdf");
        // Choice 1, with the file dialog answered with the target.
        ClickFileButton(target, 1);
        // Messages() returns kind and text, while Texts() drops the kind.
        QCOMPARE(fixture_->Messages.Messages(), QStringList({"done: 文件成功导出到：" + target}));
        QCOMPARE(Content(target), Content(pdf));

        fixture_->Messages.Clear();
        QFile::remove(StoredPath(id));
        ClickFileButton({}, 2);
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"\"contract.pdf\"文件不存在"}));
        // When the stored copy is missing, the opener is not called again.
        QCOMPARE(opened.size(), 1);
        // Puts the copy back so the deletion below has a file to remove.
        QVERIFY(QFile::copy(pdf, StoredPath(id)));

        fixture_->Messages.Answer(true);
        QTest::keyClick(form_, Qt::Key_F7);
        QCOMPARE(TScreenFixture::Count("SELECT COUNT(*) FROM QX_CAR_FILE_TABLE"), 0);
        // Only the database row and its copy existed, so the listing returns to how it was.
        QCOMPARE(DataDirFiles().join(","), before);
    }

    // A find on the document page narrows the documents of every vehicle
    // until the next find there.
    void findDocuments()
    {
        // Two documents for each vehicle, and one title per vehicle contains 合同.
        ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_FILE_TABLE(FILE_RECORD_ID,CAR_RECORD_ID,FILE_TITLE_NAME,SAVE_DATE) "
                                  "VALUES('B1','A1','购车合同','2026-01-02'),('B2','A1','行驶证','2026-01-03'),"
                                  "('B3','A2','保险合同','2026-01-04'),('B4','A2','年检单','2026-01-05')");
        form_ = Open(Qt::Key_D);
        QVERIFY(form_);
        // Only the two documents of A1 are shown.
        QCOMPARE(Documents().RecordCount(), 2);
        QString caption;
        fixture_->DriveDialogs([&caption](QDialog& dialog) {
            // A reference cast throws if the dialog that opens is not the find form.
            auto& find = dynamic_cast<TQXFindForm&>(dialog);
            caption = find.windowTitle();
            find.ComboBox1->setCurrentIndex(find.ComboBox1->findText("文档题目"));
            find.ComboBox2->setCurrentIndex(find.ComboBox2->findText("相似"));
            find.TextEdit->setText("合同");
            find.DownButton->click();
            // F3 on the field starts the search with the settings chosen above.
            QTest::keyClick(find.ComboBox1, Qt::Key_F3);
        });
        QTest::keyClick(form_, Qt::Key_F10);
        fixture_->StopDrivingDialogs();
        QCOMPARE(caption, QString("车辆相关文档资料查找窗口"));
        QCOMPARE(Documents().RecordCount(), 1);
        QCOMPARE(Documents().FieldText("FILE_TITLE_NAME"), QString("购车合同"));
        QVERIFY(form_->FindBanner->text().startsWith("查找条件："));
        // On the next vehicle the filter still applies, so only A2's matching document is listed.
        form_->button_next->click();
        QCOMPARE(Documents().RecordCount(), 1);
        QCOMPARE(Documents().FieldText("FILE_TITLE_NAME"), QString("保险合同"));
    }

    // The viewer's placement on a panel of 800 × 600 (30 pixels kept free at
    // the bottom).
    void viewerPlacement_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("placed");
        // From the expected rectangles: free height is 600 − 30 = 570, and a picture that fits is
        // centred, here x = (800 − 200) / 2 = 300 and y = (570 − 100) / 2 = 235.
        QTest::newRow("small: centred at natural size") << QSize(200, 100) << QRect(300, 235, 200, 100);
        // Scaled to 800 wide, height 400 / 2 = 200, and centred vertically: (570 − 200) / 2 = 185.
        QTest::newRow("twice as wide, short: panel width") << QSize(1600, 400) << QRect(0, 185, 800, 200);
        QTest::newRow("larger both ways, width-reduced fits") << QSize(1600, 1000) << QRect(0, 35, 800, 500);
        // Width scaling would give 800 × 800, which is taller than 570, so the height becomes 570,
        // the width 570 too, and x = (800 − 570) / 2 = 115.
        QTest::newRow("width-reduced still too tall") << QSize(1600, 1600) << QRect(115, 0, 570, 570);
        // Height 570 gives width 400 × 570 / 1000 = 228, and x = (800 − 228) / 2 = 286.
        QTest::newRow("tall and narrow") << QSize(400, 1000) << QRect(286, 0, 228, 570);
        // A height equal to the free height is not scaled, only centred: x = (800 − 100) / 2 =
        // 350.
        QTest::newRow("exactly the free height") << QSize(100, 570) << QRect(350, 0, 100, 570);
    }
    void viewerPlacement()
    {
        QFETCH(QSize, picture);
        QFETCH(QRect, placed);
        // Placement is static, so it is tested without a viewer window.
        QCOMPARE(TPictureForm::Placement({800, 600}, picture), placed);
    }

    // Double-clicking the picture opens the viewer: the picture fits the
    // panel, the pointer is a hand over it, and the left button drags it.
    void viewerShowsAndDrags()
    {
        const QString photo = WritePicture("photo.jpg", "JPEG", {4000, 3000});
        form_ = Open(Qt::Key_B);
        QVERIFY(form_);
        AddPicture({{}, "整车", photo});
        QRect placed;
        QRect expected;
        QPoint dragged;
        Qt::CursorShape cursor = Qt::ArrowCursor;
        fixture_->DriveDialogs([&](QDialog& dialog) {
            auto* viewer = qobject_cast<TPictureForm*>(&dialog);
            if (!viewer)
                return;
            QCOMPARE(viewer->windowTitle(), QString("图片浏览"));
            // Places the picture first, so its geometry can be compared with Placement for the
            // real panel size.
            viewer->PlacePicture();
            placed = viewer->Picture->geometry();
            expected = TPictureForm::Placement(viewer->Panel->size(), {4000, 3000});
            cursor = viewer->Picture->cursor().shape();
            QLabel* picture = viewer->Picture;
            const QPoint grip(10, 10);
            // Press, move with the left button held, then release, in the picture's own
            // coordinates.
            QTest::mousePress(picture, Qt::LeftButton, {}, grip);
            // Sent by hand with LeftButton in the buttons held, because the QTest mouse-move
            // helper gives no way to set the held buttons.
            QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(25, 40)),
                             QPointF(picture->mapToGlobal(grip + QPoint(25, 40))), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(picture, &move);
            QTest::mouseRelease(picture, Qt::LeftButton, {}, grip + QPoint(25, 40));
            // The offset from the placed position, which must equal the 25 × 40 move of the
            // pointer.
            dragged = picture->pos() - placed.topLeft();
            viewer->close();
        });
        QTest::mouseDClick(form_->PicturePage1->PictureArea, Qt::LeftButton);
        fixture_->StopDrivingDialogs();
        QVERIFY(placed.isValid());
        QCOMPARE(placed, expected);
        // The 4000-pixel photo is shown reduced, not at full size.
        QVERIFY(placed.width() < 4000);
        QCOMPARE(cursor, Qt::PointingHandCursor);
        QCOMPARE(dragged, QPoint(25, 40));
    }

    // Pictures of the picture page and the viewer, for a person to look at:
    // set VEKORA_SCREENSHOT_DIR to keep them.
    void screenshot()
    {
        const QString folder = qEnvironmentVariable("VEKORA_SCREENSHOT_DIR");
        // The test is skipped unless a folder for the pictures is given.
        if (folder.isEmpty())
            QSKIP("VEKORA_SCREENSHOT_DIR is not set");
        QImage photo(1200, 800, QImage::Format_RGB32);
        photo.fill(QColor(90, 140, 60));
        // Light stripes every 40 rows make any scaling visible.
        for (int y = 0; y < photo.height(); y += 40)
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixelColor(x, y, QColor(240, 240, 240));
        QVERIFY(photo.save(FilePath("truck.jpg"), "JPEG"));
        form_ = Open(Qt::Key_B);
        QVERIFY(form_);
        AddPicture({{}, "车头", FilePath("truck.jpg")});
        AddPicture({{}, "侧面", WritePicture("side.png", "PNG")});
        // Goes back to the first picture, so the shot shows it rather than the last one added.
        Pictures().First();
        form_->resize(1024, 700);
        // Lets the screen finish its layout and painting before it is grabbed.
        TScreenFixture::Settle();
        QVERIFY(form_->grab().save(QDir(folder).filePath("car_pictures.png")));
        fixture_->DriveDialogs([&](QDialog& dialog) {
            if (auto* viewer = qobject_cast<TPictureForm*>(&dialog)) {
                viewer->resize(1024, 768);
                TScreenFixture::Settle();
                viewer->grab().save(QDir(folder).filePath("picture_viewer.png"));
                viewer->close();
            }
        });
        // ViewClick opens the viewer the same way a double-click does in viewerShowsAndDrags.
        form_->PicturePage1->ViewClick();
        fixture_->StopDrivingDialogs();
        // Ctrl+D moves to the document page for the third shot.
        QTest::keyClick(form_, Qt::Key_D, Qt::ControlModifier);
        AddDocument("购车合同", WriteFile("contract.pdf", "%PDF-1.4"));
        TScreenFixture::Settle();
        QVERIFY(form_->grab().save(QDir(folder).filePath("car_documents.png")));
    }
};

QTEST_MAIN(TestCarPictures)
#include "tst_carpictures.moc"
