/*
 * Decodes UTF-8 column texts, reusing the QString of an equal earlier text until 256 distinct
 * texts are held.
 */
#include "TextCache.h"

QString TTextCache::Text(std::string_view bytes)
{
    if (texts_.size() >= Capacity) // a column of mostly different values
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // The transparent hash finds the string_view without building a std::string.
    const auto found = texts_.find(bytes);
    if (found != texts_.end())
        return found->second;
    const QString decoded = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    texts_.emplace(std::string(bytes), decoded);
    return decoded;
}
