/*
 * Copies the text word by word, with a space before each word but the first.
 */
#include "TavloSupport/CollapsedSpaces.h"

#include <algorithm>

namespace tavlo {

std::string collapsedSpaces(std::string_view text)
{
    std::string joined;
    std::size_t start = 0;
    while (start < text.size()) {
        // After the last space find gives npos, which min turns into the text's end.
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start) {
            if (!joined.empty())
                joined += ' ';
            joined.append(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return joined;
}

} // namespace tavlo
