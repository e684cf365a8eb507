#pragma once

#include <QString>

// Fills QX_CAR_WORK_TABLE of the connected database with `count` work tasks
// that look like real ones: Chinese places, clients and notes, dates, prices.
void GenerateWorkTasks(const QString& databaseName, int count);
