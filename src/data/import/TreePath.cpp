/*
 * Resolves the text a file gives for a tree node to the node's id. Find splits the text on a
 * slash, a full-width slash or a backslash and drops blank parts. A single part is looked up by
 * name across the whole tree, and several parts are walked level by level from the tree's root id.
 * Each lookup is a parameterized query on the tree's own table and columns. When nothing is found,
 * a message comes back instead of an id.
 */
#include "TreePath.h"

#include "RecordModel.h"
#include "Session.h"

#include <QRegularExpression>

QStringList TTreePath::Parts(const QString& text)
{
    static const QRegularExpression separators("[/／\\\\]");
    QStringList parts;
    for (const QString& part : text.split(separators))
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    return parts;
}

TTreePath::TFound TTreePath::Find(const QString& text) const
{
    const QStringList parts = Parts(text);
    if (parts.isEmpty())
        return {.Message = "没有" + word_};
    return parts.size() == 1 ? ByName(parts.front()) : ByPath(parts);
}

TTreePath::TFound TTreePath::ByName(const QString& name) const
{
    const TRowSet rows = TRowReader::ReadAll(MainDatabaseName,
                                             "SELECT " + tree_.IdColumn + " FROM " + tree_.Table + " WHERE "
                                                 + tree_.NameColumn + " = :NAME",
                                             {{"NAME", name}});
    if (rows.Rows.empty())
        return {.Message = "没有名为“" + name + "”的" + word_};
    // A name that two nodes share is refused rather than guessed, and the message asks for the
    // full path instead.
    if (rows.Rows.size() > 1)
        return {.Message = "名为“" + name + "”的" + word_ + "不止一个,请写出从最上一级起的路径,如“上级/" + name + "”"};
    return {.Id = TRecordModel::ValueText(rows.Rows.front().front()), .Name = name};
}

TTreePath::TFound TTreePath::ByPath(const QStringList& parts) const
{
    QString id = tree_.RootId;
    for (const QString& part : parts) {
        const TRowSet rows = TRowReader::ReadAll(MainDatabaseName,
                                                 "SELECT " + tree_.IdColumn + " FROM " + tree_.Table + " WHERE "
                                                     + tree_.ParentColumn + " = :PARENT AND " + tree_.NameColumn
                                                     + " = :NAME",
                                                 {{"PARENT", id}, {"NAME", part}});
        if (rows.Rows.empty())
            return {.Message = "没有“" + parts.join('/') + "”这个" + word_};
        // The id found at each level becomes the parent for the next part: for 货车/重型货车, 货车 is
        // looked up under RootId and 重型货车 under 货车's id. Only the first matching row is followed.
        id = TRecordModel::ValueText(rows.Rows.front().front());
    }
    return {.Id = id, .Name = parts.back()};
}
