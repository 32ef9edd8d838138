// Word scalars from ICU's property tables, walked directly over the UTF-8 bytes.
#include "TavloStorage/WordCharacters.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <optional>

namespace tavlo::WordCharacters {

namespace {

// Calls `visit(scalarStart, scalarEnd, isWord)` for each scalar of the text; an ill-formed
// sequence counts as one scalar that is no word scalar.
template <typename Visit>
void forEachScalar(std::string_view text, Visit visit)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    auto length = static_cast<std::int32_t>(text.size());
    std::int32_t offset = 0;
    while (offset < length) {
        std::int32_t start = offset;
        UChar32 scalar = 0;
        U8_NEXT(bytes, offset, length, scalar);
        visit(static_cast<std::size_t>(start), static_cast<std::size_t>(offset), scalar >= 0 && isWordScalar(static_cast<char32_t>(scalar)));
    }
}

} // namespace

bool isWordScalar(char32_t scalar)
{
    auto codePoint = static_cast<UChar32>(scalar);
    return u_hasBinaryProperty(codePoint, UCHAR_ALPHABETIC)
        || u_getIntPropertyValue(codePoint, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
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
