// Writes plain text as RTF: one run of the default face (Inter, the system font here) at 13
// points, for a snippet whose text was edited and that pastes with formatting. "\", "{" and "}"
// are escaped, every line break (LF, CR or CR LF) ends a paragraph, a tab is \tab, and every
// character beyond ASCII is \uN? over its UTF-16 code units. Writing cannot fail; ill-formed UTF-8
// is written as U+FFFD.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tavlo::RTFWriter {

inline constexpr std::string_view fontName = "Inter";
inline constexpr int fontPointSize = 13;

std::vector<std::uint8_t> rtf(std::string_view text);

} // namespace tavlo::RTFWriter
