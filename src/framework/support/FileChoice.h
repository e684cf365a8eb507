#pragma once

#include <QString>

class QWidget;

// The open-file and save-file dialogs of the screens, run through the modal
// hook so tests can answer them. Each gives the chosen file's full path, or
// an empty text when the dialog was cancelled.
class TFileChoice
{
public:
    // An existing file; `filter` as QFileDialog takes it, empty for all
    // files. The dialog opens in `folder` when it is given.
    static QString Open(QWidget* owner, const QString& filter = {}, const QString& folder = {});
    // A file to write, with `proposedName` offered.
    static QString Save(QWidget* owner, const QString& proposedName);
};
