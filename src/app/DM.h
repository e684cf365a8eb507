#pragma once

#include <QString>

// The data module: the connection "QXMotraDataBase" over the alias
// "MotraLink". Its creation checks that the alias exists; a missing alias is
// told to the operator and the program ends.
class TDM
{
public:
    TDM();
    ~TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    bool NoDatabase() const { return noDatabase_; }
    // Opens MainDatabase; engine errors pass on.
    void Connect();
    QString DataDirectory() const;

private:
    bool noDatabase_ = false;
};
