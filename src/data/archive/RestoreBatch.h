#pragma once

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

class QFileDevice;
class QTemporaryFile;

// The files of one restore, each written beside its target under a temporary
// name. Nothing in place changes until CommitAll renames them over their
// targets; whatever is not committed is removed when the batch goes.
class TRestoreBatch
{
public:
    TRestoreBatch();
    ~TRestoreBatch();
    TRestoreBatch(const TRestoreBatch&) = delete;
    TRestoreBatch& operator=(const TRestoreBatch&) = delete;

    // An open, empty file beside `target` (its folder is created when
    // missing); nullptr when it cannot be made.
    QFileDevice* Stage(const QString& target);
    // Closes the file last staged, dated `time` and flushed to the disk, to
    // be put in place as `target`; false when what reached the disk is not
    // the `size` bytes written to it.
    bool Finish(qint64 size, const QDateTime& time, const QString& target);
    // Renames every finished file over its target, in the order staged.
    bool CommitAll();

private:
    struct TStaged
    {
        std::unique_ptr<QTemporaryFile> file;
        QString target;
    };
    std::vector<TStaged> staged_;
};
