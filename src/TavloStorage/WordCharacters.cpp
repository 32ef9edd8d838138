// Word scalars from the Unicode property tables, walked directly over the UTF-8 bytes.
#include "TavloStorage/WordCharacters.h"

#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"

#include <optional>

namespace tavlo::WordCharacters {

namespace {

// Calls `visit(scalarStart, scalarEnd, isWord)` for each scalar of the text; an ill-formed
// sequence counts as one scalar that is no word scalar.
template <typename Visit> void forEachScalar(std::string_view text, Visit visit)
{
    std::size_t offset = 0;
    while (offset < text.size()) {
        const std::size_t start = offset;
        const std::optional<char32_t> scalar = decodeCodePoint(text, offset);
        visit(start, offset, scalar && isWordScalar(*scalar));
    }
}

} // namespace

bool isWordScalar(char32_t scalar)
{
    return isAlphabetic(scalar) || hasNumericType(scalar);
}

std::vector<std::string_view> runs(std::string_view text)
{
    std::vector<std::string_view> result;
    std::optional<std::size_t> runStart;
    auto closeRun = [&](std::size_t end) {
        if (runStart)
            result.push_back(text.substr(*runStart, end - *runStart));
        runStart.reset();
    };
    forEachScalar(text, [&](std::size_t start, std::size_t, bool isWord) {
        if (!isWord)
            closeRun(start);
        else if (!runStart)
            runStart = start;
    });
    closeRun(text.size());
    return result;
}

bool containsWord(std::string_view text)
{
    bool found = false;
    forEachScalar(text, [&](std::size_t, std::size_t, bool isWord) { found = found || isWord; });
    return found;
}

} // namespace tavlo::WordCharacters
