#pragma once

#include <functional>

class QDialog;

// Every modal dialog of the program runs through TModalHook::Exec. Normally it
// is QDialog::exec(); a test installs a handler that is called once the dialog
// is showing, so the test can drive the real dialog (keys, clicks) without
// ever blocking.
class TModalHook
{
public:
    using THandler = std::function<void(QDialog&)>;

    static int Exec(QDialog& dialog);
    static void Set(THandler handler);
    static void Clear();
    static bool IsSet();

    // When set, every dialog answers Cancel at once without showing (the
    // program is ending because another copy already runs).
    static void SetRejectAll(bool rejectAll);

private:
    static THandler handler_;
    static bool rejectAll_;
};
