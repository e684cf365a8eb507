#pragma once

#include <QList>
#include <QString>

// One relation the find dialogs offer: the SQL operator and its caption.
struct TFindConnectTypeName
{
    QString SqlOperator;     // "Like", "=", "<>", "<=", ">="
    QString RelationCaption; // "相似", "等于", ...

    bool IsLike() const { return SqlOperator.trimmed().compare("Like", Qt::CaseInsensitive) == 0; }
};
using TFindConnectNamearray = QList<TFindConnectTypeName>;

// The relations of a new find dialog, in the order they are offered.
inline TFindConnectNamearray DefaultFindRelations()
{
    return {{"Like", "相似"}, {"=", "等于"}, {"<>", "不等于"}, {"<=", "小于等于"}, {">=", "大于等于"}};
}
