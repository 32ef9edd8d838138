// A compiled text with its "%@" markers filled, in order, by the arguments: the one lookup the
// texts built into the application and the tool share, which know no positions. A marker beyond
// the last argument stays as it is, so a missing argument shows plainly.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tavlo {

inline std::string filledText(std::string_view text, std::initializer_list<std::string_view> arguments)
{
    std::string result;
    auto argument = arguments.begin();
    while (true) {
        const auto marker = text.find("%@");
        if (marker == std::string_view::npos || argument == arguments.end()) {
            result += text;
            return result;
        }
        result += text.substr(0, marker);
        result += *argument++;
        text = text.substr(marker + 2);
    }
}

} // namespace tavlo
