// Search normalisation: the Turkish dotless and dotted i first become "i" (locale-free lower
// casing would otherwise keep "ı" and turn "İ" into "i" plus a combining dot), then lower case,
// then folding of case, diacritics and width.
#include "TavloSupport/SearchText.h"

#include "Platform/Text/CaseMapping.h"
#include "Platform/Text/Folding.h"

namespace tavlo::SearchText {

namespace {

constexpr std::string_view dotlessSmallI = "\xC4\xB1"; // U+0131
constexpr std::string_view capitalIWithDot = "\xC4\xB0"; // U+0130

std::string withTurkishIsPlain(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        std::string_view rest = text.substr(index);
        if (rest.starts_with(dotlessSmallI) || rest.starts_with(capitalIWithDot)) {
            result.push_back('i');
            ++index;
            continue;
        }
        result.push_back(text[index]);
    }
    return result;
}

} // namespace

std::string normalized(std::string_view text)
{
    return folded(lowercased(withTurkishIsPlain(text)),
                  FoldingOptions{.caseInsensitive = true, .diacriticInsensitive = true, .widthInsensitive = true});
}

} // namespace tavlo::SearchText
