#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <exception>

// The kinds of error the program raises. The application's exception handler
// tells them apart by type and shows each in its own way.

class EQXError : public std::exception
{
public:
    explicit EQXError(const QString& message);
    const char* what() const noexcept override;
    const QString& Message() const { return message_; }
    virtual QString TypeName() const = 0;

private:
    QString message_;
    QByteArray utf8_;
};

// One error reported by the database engine: a 16-bit code with the category
// in the high byte and the subcode in the low byte, plus the engine's own code.
struct TNativeError
{
    int ErrorCode = 0;
    int NativeCode = 0;
    QString Message;

    int Category() const { return (ErrorCode >> 8) & 0xFF; }
    int Subcode() const { return ErrorCode & 0xFF; }
};

class EDBEngineError : public EQXError
{
public:
    EDBEngineError(const QString& message, const QList<TNativeError>& errors);
    QString TypeName() const override { return "EDBEngineError"; }
    const QList<TNativeError>& Errors() const { return errors_; }

private:
    QList<TNativeError> errors_;
};

class EDatabaseError : public EQXError
{
public:
    using EQXError::EQXError;
    QString TypeName() const override { return "EDatabaseError"; }
};

class EConvertError : public EQXError
{
public:
    using EQXError::EQXError;
    QString TypeName() const override { return "EConvertError"; }
};

class ERangeError : public EQXError
{
public:
    using EQXError::EQXError;
    QString TypeName() const override { return "ERangeError"; }
};

// A component used against its rules (e.g. two rights components on one form).
class EComponentError : public EQXError
{
public:
    using EQXError::EQXError;
    QString TypeName() const override { return "EComponentError"; }
};

// A silent cancel: the handler shows nothing.
class EAbort : public EQXError
{
public:
    EAbort() : EQXError("Operation aborted") {}
    QString TypeName() const override { return "EAbort"; }
};
