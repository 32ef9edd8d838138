// Names of pasted files: cleaning a name that came from clip text, and numbering names that repeat
// within one batch.
#include "TavloPaste/PasteFileMaterializer.h"

#include "Platform/Text/CaseMapping.h"
#include "Platform/Text/Characters.h"
#include "Platform/Text/UTF8.h"
#include "TavloStorage/UserText.h"

#include <algorithm>

namespace tavlo {

namespace {

constexpr std::size_t longestExtension = 16;

// General category Cc: the C0 controls, DEL and the C1 controls. A NUL would end the name at the
// system call, a line break would split the name wherever a list of files is text.
bool isControl(char32_t codePoint)
{
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

bool separatesPaths(char32_t codePoint)
{
    return codePoint == U'/' || codePoint == U':' || codePoint == U'\\';
}

// A name split before its extension as path functions see it (the part after the last dot, unless
// that dot starts the name), when the extension is short enough to be one: "." and the extension
// form the suffix that numbering and cutting keep.
struct SplitName {
    std::string_view stem;
    std::string_view suffix;
};

SplitName splitExtension(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return {name, {}};
    const std::string_view extension = name.substr(dot + 1);
    if (extension.empty() || extension.size() > longestExtension)
        return {name, {}};
    return {name.substr(0, dot), name.substr(dot)};
}

// The stem cut at its end to whole characters, so that stem and suffix take at most 255 bytes.
// A first character that alone is too long (a letter with hundreds of marks) is cut between its
// code points instead, never inside one.
std::string fitted(std::string_view stem, std::string_view suffix)
{
    const std::size_t limit = PasteFileMaterializer::maximumNameBytes;
    if (stem.size() + suffix.size() <= limit)
        return std::string(stem) + std::string(suffix);
    const std::size_t budget = limit - std::min(suffix.size(), limit);
    std::size_t kept = 0;
    CharacterIterator characters(stem);
    while (const std::optional<std::string_view> character = characters.next()) {
        if (kept + character->size() > budget)
            break;
        kept += character->size();
    }
    if (kept == 0) {
        for (std::size_t offset = 0; offset < stem.size();) {
            std::size_t next = offset;
            decodeCodePoint(stem, next);
            if (next > budget)
                break;
            offset = kept = next;
        }
    }
    return std::string(stem.substr(0, kept)) + std::string(suffix);
}

} // namespace

std::string PasteFileMaterializer::sanitizedFileName(std::string_view name)
{
    const std::string repaired = repairedUTF8(name);
    const std::string_view trimmed = UserText::trimmed(repaired);
    std::string cleaned;
    cleaned.reserve(trimmed.size());
    for (std::size_t offset = 0; offset < trimmed.size();) {
        const std::size_t start = offset;
        const std::optional<char32_t> codePoint = decodeCodePoint(trimmed, offset);
        if (codePoint && (separatesPaths(*codePoint) || isControl(*codePoint)))
            cleaned.push_back('-');
        else
            cleaned.append(trimmed.substr(start, offset - start));
    }

    std::string_view result = UserText::trimmed(cleaned);
    while (!result.empty() && result.front() == '.')
        result.remove_prefix(1);
    if (result.find_first_not_of('-') == std::string_view::npos)
        return "Clip";
    if (result.size() <= maximumNameBytes)
        return std::string(result);
    const SplitName split = splitExtension(result);
    return fitted(split.stem, split.suffix);
}

std::string PasteFileMaterializer::uniqueFileName(const std::string& name, std::set<std::string>& usedNames)
{
    if (usedNames.insert(lowercased(name)).second)
        return name;
    const SplitName split = splitExtension(name);
    for (std::size_t number = 2;; ++number) {
        std::string candidate = fitted(split.stem, " " + std::to_string(number) + std::string(split.suffix));
        if (usedNames.insert(lowercased(candidate)).second)
            return candidate;
    }
}

} // namespace tavlo
