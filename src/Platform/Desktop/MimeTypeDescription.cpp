// The comments of one type's shared-mime-info file, read with expat and kept per type.
#include "Platform/Desktop/MimeTypeDescription.h"

#include "Platform/Concurrency/Locked.h"
#include "Platform/Desktop/XDGDataFolders.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <memory>
#include <type_traits>
#include <unordered_map>

namespace tavlo {
namespace {

// The untranslated comment is kept under the empty language.
using Comments = std::unordered_map<std::string, std::string>;

struct CommentReader {
    Comments comments;
    int depth = 0;
    // Set while inside a <comment> that is a child of the root element.
    std::optional<std::string> language;
    std::string text;
};

void XMLCALL startElement(void* data, const XML_Char* name, const XML_Char** attributes)
{
    auto& reader = *static_cast<CommentReader*>(data);
    ++reader.depth;
    // expat reports namespaced names as "namespace-URI name" only with a namespace-aware parser;
    // this one is not, so the element is "comment" and the language attribute "xml:lang".
    if (reader.depth != 2 || std::string_view(name) != "comment")
        return;
    reader.language.emplace();
    reader.text.clear();
    for (const XML_Char** attribute = attributes; *attribute != nullptr; attribute += 2)
        if (std::string_view(attribute[0]) == "xml:lang")
            reader.language = attribute[1];
}

void XMLCALL endElement(void* data, const XML_Char*)
{
    auto& reader = *static_cast<CommentReader*>(data);
    if (reader.depth == 2 && reader.language) {
        reader.comments.try_emplace(*reader.language, reader.text);
        reader.language.reset();
    }
    --reader.depth;
}

void XMLCALL characterData(void* data, const XML_Char* text, int length)
{
    auto& reader = *static_cast<CommentReader*>(data);
    if (reader.language)
        reader.text.append(text, static_cast<std::size_t>(length));
}

struct ParserFree {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

Comments parsedComments(const std::string& document)
{
    if (document.size() > INT_MAX)
        return {};
    const std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserFree> parser(XML_ParserCreate(nullptr));
    if (!parser)
        return {};
    CommentReader reader;
    XML_SetUserData(parser.get(), &reader);
    XML_SetElementHandler(parser.get(), startElement, endElement);
    XML_SetCharacterDataHandler(parser.get(), characterData);
    if (XML_Parse(parser.get(), document.data(), static_cast<int>(document.size()), XML_TRUE) != XML_STATUS_OK)
        return {};
    return std::move(reader.comments);
}

// "media/subtype" of the characters MIME names use, so the name cannot leave the mime folder.
bool isMimeTypeName(std::string_view type)
{
    const std::size_t slash = type.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == type.size() || type.find('/', slash + 1) != std::string_view::npos)
        return false;
    if (type.front() == '.' || type[slash + 1] == '.')
        return false;
    for (const char character : type) {
        const bool allowed = (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z')
            || (character >= '0' && character <= '9') || std::string_view("/.+-_").find(character) != std::string_view::npos;
        if (!allowed)
            return false;
    }
    return true;
}

// An earlier data folder wins, as for every shared-mime-info lookup.
Comments commentsOfType(std::string_view type)
{
    for (const std::filesystem::path& folder : xdgDataFolders("mime")) {
        std::ifstream file(folder / (std::string(type) + ".xml"), std::ios::binary);
        if (!file)
            continue;
        const std::string document{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        return parsedComments(document);
    }
    return {};
}

Locked<std::unordered_map<std::string, Comments>>& commentsByType()
{
    static Locked<std::unordered_map<std::string, Comments>> comments;
    return comments;
}

} // namespace

std::optional<std::string> mimeTypeDescription(std::string_view mimeType, std::string_view localeIdentifier)
{
    if (!isMimeTypeName(mimeType))
        return std::nullopt;
    const std::string type(mimeType);
    std::optional<Comments> comments = commentsByType().withLock([&](auto& byType) -> std::optional<Comments> {
        const auto found = byType.find(type);
        return found == byType.end() ? std::nullopt : std::optional<Comments>(found->second);
    });
    if (!comments) {
        // Read outside the lock; two threads that miss together both read, and one entry remains.
        comments = commentsOfType(type);
        commentsByType().withLock([&](auto& byType) { byType.try_emplace(type, *comments); });
    }
    std::string identifier(localeIdentifier);
    std::replace(identifier.begin(), identifier.end(), '-', '_');
    const std::string language = identifier.substr(0, identifier.find('_'));
    for (const std::string& candidate : {identifier, language, std::string()}) {
        const auto found = comments->find(candidate);
        if (found != comments->end() && !found->second.empty())
            return found->second;
    }
    return std::nullopt;
}

} // namespace tavlo
