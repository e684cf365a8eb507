#pragma once

#include <QHash>
#include <QString>
#include <any>
#include <functional>

// What an import looks up by the text of a cell (a vehicle by its plate, a
// category by its path, a driver by name), remembered for the run: a file
// names the same few vehicles and categories in thousands of rows. Only
// tables the import does not write are looked up this way, so an answer
// stays true for the run. Outside a run nothing is remembered.
class TImportLookups
{
public:
    // Remembers answers while it lives (one import run).
    TImportLookups();
    ~TImportLookups();
    TImportLookups(const TImportLookups&) = delete;
    TImportLookups& operator=(const TImportLookups&) = delete;

    // The answer of `find` for `key` ("what" and the cell's text), found
    // once per run.
    template <typename T>
    static T Remembered(const QString& key, const std::function<T()>& find)
    {
        TImportLookups* run = current_;
        if (!run)
            return find();
        const auto known = run->answers_.constFind(key);
        if (known != run->answers_.constEnd())
            return std::any_cast<T>(known.value());
        const T answer = find();
        run->answers_.insert(key, answer);
        return answer;
    }

private:
    static inline TImportLookups* current_ = nullptr;
    TImportLookups* previous_;
    QHash<QString, std::any> answers_;
};
