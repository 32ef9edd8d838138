// The message of an exception, for log lines that say how something failed. The message may
// carry what the error was about; log it as a private value unless the errors that can arrive
// there carry fixed texts.
#pragma once

#include <string>

namespace tavlo {

// what() of the exception being handled; "unknown error" for one that is no std::exception or
// outside a handler.
std::string currentErrorDescription();

} // namespace tavlo
