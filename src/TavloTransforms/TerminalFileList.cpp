/*
 * Rewrites a pasteboard payload of local files so that its text form is one line of shell-quoted
 * paths. forTerminal first gathers the paths of every item through localPaths, and a single item
 * without usable paths ends the work with the payload unchanged. Only after that does it remove
 * the text representations and add the line made by quotedPaths to the first item. Because the
 * checks all come before the first edit, a payload is either converted as a whole or left alone.
 */
#include "TavloTransforms/TerminalFileList.h"

#include "Platform/Text/FileURL.h"
#include "Platform/Text/Trimming.h"
#include "TavloTransforms/PayloadReader.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tavlo::TerminalFileList {

namespace {

// Every type a terminal could be served as text: the plain-text types, and the X targets a copy
// keeps under their own names.
constexpr std::array<std::string_view, 4> legacyTextTargets{"text/plain", "TEXT", "STRING", "COMPOUND_TEXT"};

// The names are compared exactly, upper and lower case included. The lambda is generic so that one
// search serves both lists, whatever their container types.
bool isTextForTerminal(const std::string& type)
{
    const auto named = [&](const auto& types) { return std::find(types.begin(), types.end(), type) != types.end(); };
    return named(PayloadReader::plainTextTypes) || named(legacyTextTargets);
}

// The local paths of the item's file URLs; none when it holds no file URL or one that names no
// local file.
std::optional<std::vector<std::filesystem::path>> localPaths(const PasteboardItemSnapshot& item)
{
    std::vector<std::filesystem::path> paths;
    for (const PasteboardRepresentation& representation : item.representations) {
        if (representation.type != PayloadReader::fileURLType)
            continue;
        // Decoding, parsing and the step to a path each run only if the one before gave a value.
        // White space around the URL is trimmed before parsing. One failure rejects the whole
        // item, even if earlier representations gave paths.
        const std::optional<std::string> text = PayloadReader::decodeText(representation.data, PayloadReader::fileURLType);
        const std::optional<URL> url = text ? URL::parse(std::string(trimmedWhiteSpace(*text))) : std::nullopt;
        const std::optional<std::filesystem::path> path = url ? FileURL::path(*url) : std::nullopt;
        if (!path)
            return std::nullopt;
        paths.push_back(*path);
    }
    if (paths.empty())
        return std::nullopt;
    return paths;
}

} // namespace

// Inside single quotes a shell takes everything literally except the quote itself, so a quote in a
// name closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'. The
// trailing space separates one path from the next.
std::string quotedPaths(const std::vector<std::filesystem::path>& paths)
{
    std::string line;
    for (const std::filesystem::path& path : paths) {
        line += '\'';
        for (const char character : path.string()) {
            if (character == '\'')
                line += "'\\''";
            else
                line += character;
        }
        line += "' ";
    }
    return line;
}

PasteboardPayload forTerminal(PasteboardPayload payload)
{
    std::vector<std::filesystem::path> paths;
    for (const PasteboardItemSnapshot& item : payload.items) {
        std::optional<std::vector<std::filesystem::path>> found = localPaths(item);
        if (!found)
            return payload;
        paths.insert(paths.end(), found->begin(), found->end());
    }
    // localPaths never returns an empty list, so this holds only for a payload without items; it
    // also guards the call to front() below.
    if (paths.empty())
        return payload;
    // Text is removed from every item, not just the first, so that the quoted line does not
    // compete with an older text on a later item.
    for (PasteboardItemSnapshot& item : payload.items)
        std::erase_if(item.representations, [](const PasteboardRepresentation& each) { return isTextForTerminal(each.type); });
    const std::string line = quotedPaths(paths);
    payload.items.front().representations.push_back({std::string(PayloadReader::utf8PlainTextType), SharedBytes(line.begin(), line.end())});
    return payload;
}

} // namespace tavlo::TerminalFileList
