#include "ServerSchema.h"

#include "InstallationSchema.h"
#include "ServerStoredFile.h"

#include <QHash>
#include <QRegularExpression>

namespace {

QString WithoutComments(const QString& script)
{
    static const QRegularExpression comment("--[^\n]*");
    QString text = script;
    return text.remove(comment);
}

// table -> column -> declared type, from the CREATE TABLE statements.
using TDeclaredTypes = QHash<QString, QHash<QString, QString>>;

TDeclaredTypes ReadDeclaredTypes()
{
    TDeclaredTypes types;
    static const QRegularExpression table(R"(CREATE\s+TABLE\s+(\w+)\s*\((.*?)\)\s*;)",
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression column(R"(^\s*(\w+)\s+(\w+(?:\s*\(\s*\d+\s*\))?))");
    auto tables = table.globalMatch(WithoutComments(InstallationSchemaSql()));
    while (tables.hasNext()) {
        const auto match = tables.next();
        QHash<QString, QString>& columns = types[match.captured(1).toUpper()];
        for (const QString& line : match.captured(2).split('\n')) {
            const auto found = column.match(line);
            if (!found.hasMatch() || found.captured(1).compare("PRIMARY", Qt::CaseInsensitive) == 0)
                continue;
            columns.insert(found.captured(1).toUpper(), found.captured(2).toUpper());
        }
    }
    return types;
}

} // namespace

QString TServerSchema::Translate(const QString& statement)
{
    QString text = statement;
    // Widths are the program's to check, in GBK bytes, as on SQLite: the
    // server's VARCHAR(n) would count characters and refuse on its own.
    // Dates stay text "YYYY-MM-DD" (and
    // "YYYY-MM-DD hh:mm:ss") so that they compare and read as on SQLite.
    static const QList<std::pair<QRegularExpression, QString>> types = {
        {QRegularExpression(R"(\bDOUBLE\b(?!\s+PRECISION))", QRegularExpression::CaseInsensitiveOption),
         "DOUBLE PRECISION"},
        {QRegularExpression(R"(\bVARCHAR\s*\(\s*\d+\s*\))", QRegularExpression::CaseInsensitiveOption), "VARCHAR"},
        {QRegularExpression(R"(\bDATETIME\b)", QRegularExpression::CaseInsensitiveOption), "TEXT"},
        {QRegularExpression(R"(\bDATE(\s*[,\n)]))", QRegularExpression::CaseInsensitiveOption), "TEXT\\1"},
    };
    for (const auto& [pattern, replacement] : types)
        text.replace(pattern, replacement);
    // Text orders by its bytes (UTF-8), as SQLite's BINARY does, whatever
    // the database's own collation: a list sorted by a Chinese name comes out
    // alike on either engine.
    static const QRegularExpression textType(R"(\b(VARCHAR|TEXT)\b(?!\s+COLLATE))",
                                              QRegularExpression::CaseInsensitiveOption);
    text.replace(textType, "\\1 COLLATE \"C\"");
    return text;
}

QStringList TServerSchema::Statements()
{
    QStringList statements;
    for (const QString& part : WithoutComments(InstallationSchemaSql()).split(';')) {
        const QString statement = part.trimmed();
        if (!statement.isEmpty())
            statements << Translate(statement);
    }
    // Pictures and documents are kept in the database, where every seat
    // finds them.
    statements << TServerStoredFile::CreateStatement();
    return statements + UniqueIndexStatements();
}

QStringList TServerSchema::UniqueIndexStatements()
{
    struct TUniqueNumber
    {
        QString Index;
        QString Table;
        QString Column;
    };
    // The columns whose check rules refuse a value stored twice, beyond the
    // tables' primary keys.
    static const QList<TUniqueNumber> numbers = {
        {"UX_QX_CAR_WORK_WORK_ID", "QX_CAR_WORK_TABLE", "WORK_ID"},
        {"UX_QX_CAR_REPAIR_REPAIR_ID", "QX_CAR_REPAIR_TABLE", "REPAIR_ID"},
        {"UX_QX_CAR_AWAKE_AWAKE_ID", "QX_CAR_AWAKE_TABLE", "AWAKE_ID"},
        {"UX_QX_EMPLOYEE_EMPLOYEE_ID", "QX_EMPLOYEE_TABLE", "EMPLOYEE_ID"},
        {"UX_QX_CAR_CAR_RECORD_ID", "QX_CAR_TABLE", "CAR_RECORD_ID"},
        {"UX_QX_CAR_CAR_ORDER_ID", "QX_CAR_TABLE", "CAR_ORDER_ID"},
        {"UX_QX_CAR_CAR_ID", "QX_CAR_TABLE", "CAR_ID"},
        {"UX_QX_CAR_PICTURE_CAR_PICTURE_ID", "QX_CAR_PICTURE_TABLE", "CAR_PICTURE_ID"},
    };
    QStringList statements;
    for (const TUniqueNumber& number : numbers)
        statements << "CREATE UNIQUE INDEX IF NOT EXISTS " + number.Index + " ON " + number.Table + " ("
                          + number.Column + ") WHERE " + number.Column + " <> ''";
    return statements;
}

QString TServerSchema::DeclaredType(const QString& table, const QString& column)
{
    static const TDeclaredTypes types = ReadDeclaredTypes();
    return types.value(table.toUpper()).value(column.toUpper());
}
