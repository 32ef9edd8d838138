#include "TavloPaste/TerminalFileList.h"

#include "Platform/Desktop/X11SelectionTypes.h"
#include "Platform/Text/FileURL.h"
#include "TavloStorage/RepresentationText.h"

#include <algorithm>
#include <optional>

namespace tavlo::TerminalFileList {

namespace {

// Every type a terminal could read as text: the plain-text types and the X targets that name them.
bool isTextForTerminal(const std::string& type)
{
    if (RepresentationText::isPlainTextType(type))
        return true;
    const auto& aliases = X11SelectionTypes::legacyTypeAliases();
    const auto alias = aliases.find(type);
    return alias != aliases.end() && RepresentationText::isPlainTextType(alias->second);
}

// The local paths of the item's file URLs; none when it holds no file URL or one that names no
// local file.
std::optional<std::vector<std::filesystem::path>> localPaths(const PasteboardItemSnapshot& item)
{
    std::vector<std::filesystem::path> paths;
    for (const PasteboardRepresentation& representation : item.representations) {
        if (representation.type != RepresentationText::fileURLType)
            continue;
        const std::string text = RepresentationText::decoded(representation.data);
        for (const std::string_view uri : X11SelectionTypes::splitURIList(text)) {
            const std::optional<URL> url = URL::parse(std::string(uri));
            const std::optional<std::filesystem::path> path = url ? FileURL::path(*url) : std::nullopt;
            if (!path)
                return std::nullopt;
            paths.push_back(*path);
        }
    }
    if (paths.empty())
        return std::nullopt;
    return paths;
}

} // namespace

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
    if (paths.empty())
        return payload;
    for (PasteboardItemSnapshot& item : payload.items)
        std::erase_if(item.representations, [](const PasteboardRepresentation& each) { return isTextForTerminal(each.type); });
    const std::string line = quotedPaths(paths);
    payload.items.front().representations.push_back(
        {std::string(RepresentationText::utf8PlainTextType), SharedBytes(line.begin(), line.end())});
    return payload;
}

} // namespace tavlo::TerminalFileList
