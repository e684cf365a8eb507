#pragma once

#include <QString>

#include <memory>

class TInstallationLock;

// The data module: the connection "QXMotraDataBase" over the alias
// "MotraLink". Its creation checks that the alias exists; a missing alias is
// told to the operator and the program ends. While connected it holds the
// installation's lock, so no command writes into the database the program
// works on.
class TDM
{
public:
    TDM();
    ~TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    bool NoDatabase() const { return noDatabase_; }
    // Takes the installation's lock (which also finishes a restore a killed
    // run left) and opens MainDatabase; engine errors pass on. False, with
    // nothing opened, when another program holds the installation: Problem()
    // says so.
    bool Connect();
    QString Problem() const { return problem_; }
    QString DataDirectory() const;

private:
    bool noDatabase_ = false;
    std::unique_ptr<TInstallationLock> lock_;
    QString problem_;
};
