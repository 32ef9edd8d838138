// Whether a copied text is a stack trace or crash backtrace, and which runtime wrote it ("python",
// "go", "rust", "java", "javascript", "ruby", "swift", "native").
//
// Until the recogniser is built no text is a stack trace.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavlo::StackTrace {

std::optional<std::string> language(std::string_view text);

} // namespace tavlo::StackTrace
