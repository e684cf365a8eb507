#pragma once

#include "MessageBoxes.h"

#include <QStringList>

// Keeps the messages the rules give while it exists, instead of showing
// them, and puts the handler before it back when it goes. Questions are
// answered No (nothing is changed unasked) and kept as messages too.
class TMessageCatcher : public TMessageHandler
{
public:
    TMessageCatcher() : previous_(CurrentMessageHandler()) { SetMessageHandler(this); }
    ~TMessageCatcher() override { SetMessageHandler(previous_); }
    TMessageCatcher(const TMessageCatcher&) = delete;
    TMessageCatcher& operator=(const TMessageCatcher&) = delete;

    void Info(const QString& text, QObject*) override { messages_ << text; }
    void Error(const QString& text, QObject*) override { messages_ << text; }
    bool Ask(const QString& text) override
    {
        messages_ << text;
        return false;
    }

    QString First() const { return messages_.value(0); }
    void Clear() { messages_.clear(); }

private:
    TMessageHandler* previous_;
    QStringList messages_;
};
