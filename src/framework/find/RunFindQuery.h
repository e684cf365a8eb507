#pragma once

#include "DatabaseEngine.h"

#include <QString>

class TQXQuery;

// Reloads a screen's query with a find statement and its values while the
// working window "正在读取数据，请稍候....." is up: the rows are read by a
// worker thread with a connection of its own while the interface keeps
// painting, then the query opens with them (a query that reads on demand
// has its rows counted there and opens on its first rows). Then it tells the operator
// "共找到 <n> 个符合条件的纪录" or "没有找到符合条件的纪录". Returns the
// number of rows found, or -1 when the statement failed (the query has shown
// its message).
int RunFindQuery(TQXQuery& query, const QString& sql, const TParams& params = {});
