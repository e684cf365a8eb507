#pragma once

#include <exception>

// Turns every error that no screen handles itself into the program's own
// messages: the six known engine codes show only their message, other engine
// errors "数据库操作错误" and then the details; conversion errors get their
// Chinese wording; a silent cancel shows nothing.
void HandleAppException(const std::exception& error);
