#pragma once

#include "MessageBoxes.h"

#include <QQueue>
#include <QStringList>

// Keeps every message box text instead of showing it and answers questions
// from a script. Installed for its lifetime.
class TMessageRecorder : public TMessageHandler
{
public:
    TMessageRecorder();
    ~TMessageRecorder() override;

    void Info(const QString& text, QObject* owner) override;
    void Done(const QString& text, QObject* owner) override;
    void Error(const QString& text, QObject* owner) override;
    bool Ask(const QString& text) override;

    // Answers for the coming questions, in order. A question without a
    // scripted answer is recorded as unexpected and answered No.
    void Answer(bool yes) { answers_.enqueue(yes); }

    // "info: …", "done: …", "error: …", "ask: …" in the order shown.
    const QStringList& Messages() const { return messages_; }
    QStringList Texts() const;
    QString Last() const { return messages_.isEmpty() ? QString() : messages_.last(); }
    void Clear() { messages_.clear(); }
    bool HadUnexpectedQuestion() const { return unexpected_; }

private:
    QStringList messages_;
    QQueue<bool> answers_;
    bool unexpected_ = false;
};
