# Turns the Material Icons package's scss/_variables.scss (lines such as `"push_pin": f10d,`) into
# a C++ header listing every icon name with its codepoint. Run as a script:
#   cmake -DINPUT=<_variables.scss> -DOUTPUT=<header> -P MaterialIconCodepoints.cmake

file(STRINGS "${INPUT}" lines REGEX "^[ \t]*\"[a-z0-9_]+\": [0-9a-fA-F]+,?[ \t]*$")
list(LENGTH lines count)
if(count LESS 1000)
  message(FATAL_ERROR "${INPUT} lists only ${count} icons; it is not the Material Icons variables file this build reads "
    "(reinstall the Debian package fonts-material-design-icons-iconfont)")
endif()

set(entries "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^[ \t]*\"([a-z0-9_]+)\": ([0-9a-fA-F]+).*$" "    {\"\\1\", 0x\\2}," entry "${line}")
  string(APPEND entries "${entry}\n")
endforeach()

file(WRITE "${OUTPUT}.new"
"// Generated at build time from ${INPUT}; do not edit.
#pragma once

#include <string_view>

namespace tavlo::ui::generated {

struct MaterialIconCodepoint {
    std::string_view name;
    char32_t codepoint;
};

inline constexpr MaterialIconCodepoint materialIconCodepoints[] = {
${entries}};

} // namespace tavlo::ui::generated
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
