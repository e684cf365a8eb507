/*
 * Turns an exception into a message box by its type, tried in order: engine errors, conversion
 * errors, a silent EAbort, the program's own errors, then any other std::exception. For engine
 * errors only the first native error is read.
 */
#include "AppExceptionHandler.h"

#include "DatabaseEngine.h"
#include "Errors.h"
#include "MessageBoxes.h"

namespace {

void HandleEngineError(const EDBEngineError& error)
{
    // With no native error there is no code to look up, so only the type name is shown.
    if (error.Errors().isEmpty()) {
        ShowError(error.TypeName() + ":" + "ErrorCode:" + "\t");
        return;
    }
    const TNativeError& first = error.Errors().first();
    const QString known = TDatabaseEngine::KnownMessage(first.ErrorCode);
    // A database that cannot be opened names the file or folder it looked for.
    if (first.ErrorCode == TDatabaseEngine::CannotOpen && !first.Message.isEmpty()) {
        ShowInfo(known + "\n" + first.Message.trimmed());
        return;
    }
    // A code the engine knows by message shows only that message as information.
    if (!known.isEmpty()) {
        ShowInfo(known);
        return;
    }
    const QString detail = first.Message + "\r";
    // For example code 13 with native code 5 reads "ErrorCode: (13,c,s,5)", with c and s being
    // that error's Category() and Subcode().
    const QString codeText = "ErrorCode:" + QString(" (%1,%2,%3,%4)")
                                                .arg(first.ErrorCode)
                                                .arg(first.Category())
                                                .arg(first.Subcode())
                                                .arg(first.NativeCode);
    // An unknown code gets two boxes, in this order: a general notice, then the type, codes and
    // message.
    ShowInfo("数据库操作错误");
    ShowError(error.TypeName() + ":" + codeText + "\t" + detail);
}

void HandleConvertError(const EConvertError& error)
{
    const QString& message = error.Message();
    if (message.contains("is not a valid date"))
        ShowInfo(QString("请按格式YYYY%1MM%1DD 输入日期").arg('-'));
    else if (message.contains("Format '%d' invalid or incompatible with argument"))
        ShowInfo("指定的格式与参数类型不匹配!");
    else
        ShowInfo(message);
}

} // namespace

void HandleAppException(const std::exception& error)
{
    // The first matching cast wins, so a type matching more than one branch is handled by the
    // earliest.
    if (const auto* engine = dynamic_cast<const EDBEngineError*>(&error))
        HandleEngineError(*engine);
    else if (const auto* conversion = dynamic_cast<const EConvertError*>(&error))
        HandleConvertError(*conversion);
    else if (dynamic_cast<const EAbort*>(&error))
        return;
    else if (const auto* own = dynamic_cast<const EQXError*>(&error))
        ShowError(own->TypeName() + ":" + own->Message());
    else
        ShowError(QString("Exception:") + QString::fromUtf8(error.what()));
}
