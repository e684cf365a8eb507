#include "QXMain.h"

#include "SettingsStore.h"

#include <QFileInfo>

TQXMain::TQXMain(QObject* parent) : QObject(parent)
{
}

QString TQXMain::BackgroundImageFile() const
{
    const QString path = RegReadString(ImageFile);
    return (!path.isEmpty() && QFileInfo(path).isFile()) ? path : QString();
}
