#pragma once

#include "MessageBoxes.h"

// The real message boxes, in front of the window they belong to. The
// application installs one for its lifetime.
class TStandardMessages : public TMessageHandler
{
public:
    TStandardMessages();
    ~TStandardMessages() override;
    TStandardMessages(const TStandardMessages&) = delete;
    TStandardMessages& operator=(const TStandardMessages&) = delete;

    void Info(const QString& text, QObject* owner) override;
    void Done(const QString& text, QObject* owner) override;
    void Error(const QString& text, QObject* owner) override;
    bool Ask(const QString& text) override;
    bool Confirm(const QString& text) override;
};
