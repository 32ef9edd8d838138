// The readable type name of an exception, for log lines that must say what failed without
// quoting the error's message (which may carry clip text or paths).
#pragma once

#include <string>

namespace tavlo {

// The demangled name of the type of the exception being handled, such as "tavlo::DatabaseError";
// "unknown error" outside a handler.
std::string currentErrorTypeName();

} // namespace tavlo
