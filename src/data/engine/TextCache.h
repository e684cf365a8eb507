#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <unordered_map>

// Texts of a column often repeat from row to row (dates, states, names,
// categories): a text seen before in the column shares the string already
// made instead of being decoded and stored again. The cache stops growing
// for columns of mostly different values.
class TTextCache
{
public:
    // The string of UTF-8 `bytes`, shared with an earlier equal text.
    QString Text(std::string_view bytes);

private:
    struct THash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    static constexpr std::size_t Capacity = 256;
    std::unordered_map<std::string, QString, THash, std::equal_to<>> texts_;
};
