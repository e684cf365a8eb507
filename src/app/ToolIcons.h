#pragma once

#include <QIcon>
#include <QString>

// The picture of a main-window tool button, drawn for the program: a coloured
// tile with the command's key character.
QIcon ToolIcon(const QString& caption);
