/*
 * Cleans and takes apart the text that descriptors and spoken labels are made of. The functions
 * keep no state between calls, except that `capitalized` holds one case mapper per thread. The
 * file name functions build on each other: `lastPathComponent` cuts the path, `pathExtension` cuts
 * its result, and `typeOfExtension` looks that up. Functions that return a `string_view` hand back
 * part of their argument, so the caller's text must outlive the result.
 */
#include "TavloPreviews/DescriptorTextPieces.h"

#include "Platform/Desktop/FileMimeType.h"
#include "Platform/Text/Characters.h"
#include "Platform/Text/LocaleCaseMapper.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "TavloPreviews/TextFacts.h"

#include <memory>

namespace tavlo::descriptorText {

std::string collapsedWhiteSpace(std::string_view text)
{
    std::string collapsed;
    collapsed.reserve(text.size());
    bool pendingSpace = false;
    std::size_t offset = 0;
    while (offset < text.size()) {
        const std::size_t start = offset;
        const std::optional<char32_t> codePoint = decodeCodePoint(text, offset);
        if (codePoint && isWhiteSpace(*codePoint)) {
            pendingSpace = !collapsed.empty();
            continue;
        }
        // A space is owed until the next visible character arrives, so white space at the end is
        // never written: " a \n b " gives "a b".
        if (pendingSpace)
            collapsed += ' ';
        pendingSpace = false;
        // The original bytes are copied, so a sequence that does not decode passes through
        // unchanged.
        collapsed.append(text.substr(start, offset - start));
    }
    return collapsed;
}

std::vector<std::string_view> nonBlankLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (const std::string_view line : linesOf(text)) {
        const std::string_view content = trimmed(line, isSpaceOrTab);
        if (!content.empty())
            lines.push_back(content);
    }
    return lines;
}

std::string capitalized(std::string_view text, const Locale& locale)
{
    // Making a case mapper loads the locale's rules; a thread keeps the last one it made.
    thread_local std::string mapperLocale;
    thread_local std::unique_ptr<LocaleCaseMapper> mapper;
    // The locale is recorded only after the mapper exists; if making it throws, the old pair still
    // matches.
    if (!mapper || mapperLocale != locale.identifier()) {
        mapper = std::make_unique<LocaleCaseMapper>(locale.identifier());
        mapperLocale = locale.identifier();
    }
    // The rest is cut by the initial's own byte length, since upper-casing can change it ("ß" may
    // become "SS").
    const std::string_view initial = characterPrefix(text, 1);
    return mapper->uppercased(initial).append(text.substr(initial.size()));
}

std::string_view lastPathComponent(std::string_view path)
{
    const std::size_t end = path.find_last_not_of('/');
    // Only slashes, or nothing at all: "///" gives "/", an empty path stays empty.
    if (end == std::string_view::npos)
        return path.empty() ? path : path.substr(0, 1);
    const std::string_view withoutTrailing = path.substr(0, end + 1);
    const std::size_t slash = withoutTrailing.rfind('/');
    return slash == std::string_view::npos ? withoutTrailing : withoutTrailing.substr(slash + 1);
}

std::string fileNameOf(const URL& url)
{
    // Decoding comes after the cut, so an escaped slash in the name does not split it.
    return percentDecoded(lastPathComponent(url.path()));
}

std::string pathExtension(std::string_view fileName)
{
    const std::string_view name = lastPathComponent(fileName);
    const std::size_t dot = name.rfind('.');
    // A leading dot starts a hidden file's name, not an extension.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size())
        return "";
    return std::string(name.substr(dot + 1));
}

std::optional<std::string> typeOfExtension(std::string_view fileName)
{
    const std::string extension = pathExtension(fileName);
    if (extension.empty())
        return std::nullopt;
    // Just the extension is looked up, behind a fixed stem, so the rest of the name has no say:
    // "a.tar.gz" asks about "file.gz".
    return mimeTypeOfFileName("file." + extension);
}

std::string joinedPresent(const std::vector<std::optional<std::string>>& pieces, std::string_view joiner)
{
    std::string joined;
    for (const std::optional<std::string>& piece : pieces) {
        if (!piece || piece->empty())
            continue;
        // Testing the result rather than the index keeps a joiner from leading when the first
        // pieces are absent.
        if (!joined.empty())
            joined.append(joiner);
        joined.append(*piece);
    }
    return joined;
}

} // namespace tavlo::descriptorText
