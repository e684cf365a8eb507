/*
 * Records each message box call as a "kind: text" line instead of showing it, and answers
 * questions from the scripted queue. The recorder is installed as the handler from construction
 * until destruction.
 */
#include "MessageRecorder.h"

TMessageRecorder::TMessageRecorder()
{
    SetMessageHandler(this);
}

TMessageRecorder::~TMessageRecorder()
{
    SetMessageHandler(nullptr);
}

void TMessageRecorder::Info(const QString& text, QObject*)
{
    messages_ << "info: " + text;
}

void TMessageRecorder::Done(const QString& text, QObject*)
{
    messages_ << "done: " + text;
}

void TMessageRecorder::Error(const QString& text, QObject*)
{
    messages_ << "error: " + text;
}

bool TMessageRecorder::Ask(const QString& text)
{
    messages_ << "ask: " + text;
    // No scripted answer is left, so the question is flagged as unexpected and answered No.
    if (answers_.isEmpty()) {
        unexpected_ = true;
        return false;
    }
    return answers_.dequeue();
}

QStringList TMessageRecorder::Texts() const
{
    QStringList texts;
    // section(": ", 1) keeps everything after the first separator, so "error: a: b" gives "a: b".
    for (const QString& message : messages_)
        texts << message.section(": ", 1);
    return texts;
}
