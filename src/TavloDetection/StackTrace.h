// Whether a copied text is a stack trace or crash backtrace, and which runtime wrote it ("python",
// "go", "rust", "java", "javascript", "ruby", "swift", "native").
//
// Texts without one of a few tell-tale byte markers ("Traceback", "goroutine ", "panicked at",
// an indented "at ", "File \"", ".rb:", ".go:", " 0x", ".swift:") are passed over at once. Otherwise
// the first 400 lines are read: a Python, Go or Rust header line settles the answer; else each
// line that reads as one stack frame votes for its language, native frames count as Swift frames
// when there are Swift frames too, and the language with the most votes wins when it has at least
// two. A tie goes to the language named first in the list above.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavlo::StackTrace {

std::optional<std::string> language(std::string_view text);

// The language of one trimmed line read as a single stack frame.
std::optional<std::string> frameLanguage(std::string_view line);

// A line that ends in ":line:column", optionally inside parentheses.
bool isJavaScriptFrame(std::string_view line);

} // namespace tavlo::StackTrace
