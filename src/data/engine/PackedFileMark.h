#pragma once

// The mark in an SQLite file's header (its application id) that says the
// file was made, or last packed, by the program, whose connections zero what
// they delete: without free pages such a file has nothing to give back.
constexpr int PackedFileMark = 0x564B5250;
