/*
 * Runs one import from the command line with no display. ReadArguments parses the words after
 * --import into a kind, a file, an encoding and the partial flag. Run then takes the installation
 * lock, connects to the main database, refreshes the work date and hands the file to
 * TImporter::RunFile. The report goes to standard output, while usage text and failures go to
 * standard error. The exit code is 2 when the arguments do not parse, 0 when report.AllTaken()
 * holds, and 1 for every other outcome.
 */
#include "CommandLineImport.h"

#include "DatabaseEngine.h"
#include "Errors.h"
#include "ImportKinds.h"
#include "InstallationLock.h"
#include "Importer.h"
#include "Session.h"
#include "SettingsStore.h"
#include "SettingsTable.h"

#include <QTextStream>

namespace {

struct TArguments
{
    QString Kind;
    QString File;
    // Stays Detect unless --encoding names one that TCsvReader::EncodingByName accepts.
    TTextEncoding Encoding = TTextEncoding::Detect;
    bool AcceptPartial = false;
};

bool ReadArguments(const QStringList& arguments, TArguments& read)
{
    QStringList positional;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == "--accept-partial") {
            read.AcceptPartial = true;
        } else if (argument == "--encoding") {
            // --encoding consumes the next word. A missing, empty or unaccepted name makes the
            // whole command line wrong: with "--encoding" as the last word, ++i reaches
            // arguments.size() and false comes back.
            if (++i >= arguments.size() || arguments[i].isEmpty()
                || !TCsvReader::EncodingByName(arguments[i], read.Encoding))
                return false;
        } else if (argument.startsWith("--")) {
            // Any other word starting with -- is refused rather than taken as a file name.
            return false;
        } else {
            positional << argument;
        }
    }
    // Options may sit anywhere, but exactly two other words must remain, and the first must be one
    // of TImportKinds::Names. Both a third word and a missing file fail here.
    if (positional.size() != 2 || !TImportKinds::Names().contains(positional[0]))
        return false;
    read.Kind = positional[0];
    read.File = positional[1];
    return true;
}

// The exit code 1 returned here is shared by every failure that happens after the arguments have
// parsed.
int Fail(const QString& message)
{
    QTextStream(stderr) << message << "\n";
    return 1;
}

} // namespace

QString TCommandLineImport::Usage()
{
    return "用法: vekora --import 种类 文件 [--encoding utf-8|gbk] [--accept-partial]\n"
           "  种类: " + TImportKinds::Names().join(", ") + "\n"
           "  文件: .xlsx 电子表格或 CSV 文件,第一行是列名\n";
}

int TCommandLineImport::Run(const QStringList& arguments)
{
    TArguments read;
    if (!ReadArguments(arguments, read)) {
        QTextStream(stderr) << Usage();
        return 2;
    }
    // An empty location means the settings name no such alias, and the run ends before any lock is
    // taken.
    const QString location = AliasPath(MainAliasName);
    if (location.isEmpty())
        return Fail("没有找到软件设置的数据库连接参数 \"" + MainAliasName + "\"");
    // Held until the import's transaction is over: no other program writes
    // meanwhile, and a restore a killed run left is finished first.
    TInstallationLock lock(location);
    if (!lock.Acquire())
        return Fail("导入失败: " + lock.Problem() + ",没有写入任何资料");
    try {
        TDatabaseEngine::Connect(MainDatabaseName, location);
        RefreshWorkDate();
        // Dereferenced without a check because ReadArguments already required read.Kind to be
        // among TImportKinds::Names.
        const std::optional<TImportKind> kind = TImportKinds::ByName(read.Kind);
        const TImporter::TMode mode = read.AcceptPartial ? TImporter::TMode::Accepted : TImporter::TMode::AllOrNothing;
        const TImportReport report = TImporter::RunFile(*kind, read.File, read.Encoding, mode);
        QTextStream out(stdout);
        out << report.Text() << "\n";
        // Explains an all-or-nothing run that wrote nothing: some rows were refused while others
        // could have been added.
        if (!report.Refused.isEmpty() && !report.Added.isEmpty() && !report.Written)
            out << "有被拒绝的行,其余各行也没有写入;加 --accept-partial 只写入可以增加的行\n";
        // Disconnects on the normal path as well as in the handler below.
        TDatabaseEngine::Disconnect(MainDatabaseName);
        return report.AllTaken() ? 0 : 1;
    } catch (const EQXError& error) {
        TDatabaseEngine::Disconnect(MainDatabaseName);
        return Fail("导入失败: " + TDatabaseEngine::Reason(error) + ",没有写入任何资料");
    }
}
