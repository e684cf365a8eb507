#pragma once

#include "CarPage.h"
#include "RecordRules.h"

#include <QImage>

class QLabel;
class QToolButton;
class TQXDBGrid;
class TQXDForm;
class TQXDataSource;
class TQXQuery;

// The page "车辆图片[B]" of the vehicle screen: the pictures of the current
// vehicle, listed by title on the left of the screen, the current one shown
// at its natural size. The screen routes its tool bar here while the page is
// shown: 增加 and 编辑 open the picture dialog, 删除 removes the row and then
// its stored copy, and "取图片" exports the stored copy.
class TCarPicturePage : public TCarPage
{
    Q_OBJECT

public:
    TCarPicturePage(TQXDForm& form, QWidget* parent = nullptr);

    TQXQuery* Pictures;
    TQXDataSource* PictureSource;
    QWidget* TitleBox; // "车辆图片" and the titles, placed by the screen on its left side
    TQXDBGrid* TitleList;
    QLabel* PictureArea;
    QToolButton* ExportButton; // the screen's button that reads "取图片" here

    TQXQuery* Records() const override { return nullptr; }
    TQXDataSource* Source() const override { return PictureSource; }
    void Prepare() override;
    // The page is shown: the list follows the current vehicle and the tool
    // bar is set for pictures. Leave stops the following.
    void Enter() override;
    void Leave() override;
    void VehicleChanged() override;
    // Sets the tool bar for the page's state.
    void ApplyButtons();

    void AddClick() override;
    void EditClick() override;
    // Pictures are saved in their dialog.
    void SaveClick() override {}
    void DeleteClick() override;
    void OtherClick() override { ExportClick(); }
    void ExportClick();
    // Shows the current picture in the viewer.
    void ViewClick();

    bool ShowsPicture() const { return showsPicture_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildTitleBox();
    QString VehicleId() const;
    bool HasVehicle() const;
    void Load(bool force);
    void Display();
    void RunDialog();

    TQXDForm& form_;
    TFieldsDataArray fieldRules_;
    bool active_ = false;
    bool opening_ = false;
    QString loadedVehicle_;
    bool showsPicture_ = false;
    QImage shown_;
};
