// What the capture log says about a failure on the capture road, without clip content: the
// message of the errors that carry none (the clip store's, the pasteboard's), else the error's
// type name, since other messages may quote paths or text.
#pragma once

#include <string>

namespace tavlo::CaptureFailure {

// The exception being handled, described; call only inside a handler.
std::string describeCurrent();
// Whether the exception being handled says that the store could not seal a sensitive copy (no
// key to be had); call only inside a handler.
bool currentIsSealingFailure();

} // namespace tavlo::CaptureFailure
