#pragma once

#include <QString>

// Length of a text in GBK bytes: ASCII takes one byte, every other character two.
int GbkLength(const QString& text);

// Inserts CR LF for printing every `width` + 1 bytes (GBK) without splitting a
// double-byte character.
QString WrapText(const QString& text, int width);

// The piece after the n-th occurrence of `delimiter`, up to the next one; n = -1
// gives the piece after the last occurrence; the empty text when there are
// fewer than n occurrences.
QString ExtractPart(const QString& text, const QString& delimiter, int n);

// "单位名称" + the refusal of a value longer than its column.
QString TooLongMessage(const QString& caption, int width);

inline int IntMax(int a, int b) { return a > b ? a : b; }
inline int IntMin(int a, int b) { return a < b ? a : b; }
