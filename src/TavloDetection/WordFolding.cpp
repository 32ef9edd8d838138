// Lower-casing through the text layer, ASCII without it.
#include "TavloDetection/WordFolding.h"

#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/CaseMapping.h"

#include <algorithm>

namespace tavlo {

namespace {

constexpr std::string_view dotlessI = "\xC4\xB1"; // U+0131
constexpr std::string_view combiningDotAbove = "\xCC\x87"; // U+0307

} // namespace

std::string foldedWord(std::string_view text)
{
    if (std::ranges::none_of(text, ASCIIBytes::isNonASCII))
        return ASCIIBytes::lowercased(text);
    const std::string lowered = lowercased(text);
    std::string folded;
    folded.reserve(lowered.size());
    for (std::size_t index = 0; index < lowered.size();) {
        const std::string_view rest = std::string_view(lowered).substr(index);
        if (rest.starts_with(dotlessI)) {
            folded.push_back('i');
            index += dotlessI.size();
        } else if (rest.starts_with(combiningDotAbove)) {
            index += combiningDotAbove.size();
        } else {
            folded.push_back(lowered[index++]);
        }
    }
    return folded;
}

} // namespace tavlo
