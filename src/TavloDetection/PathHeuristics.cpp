// File paths by their first bytes and a shared body test; file URLs through the text layer's URL.
#include "TavloDetection/PathHeuristics.h"

#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/URL.h"
#include "Platform/Text/UTF8.h"

#include <algorithm>

namespace tavlo::PathHeuristics {

namespace {

constexpr std::size_t shortestPathText = 2;
constexpr std::size_t longestPathText = 1024;
constexpr std::string_view forbiddenBytes = "<>|\"^`;";

} // namespace

std::optional<std::string> fileURLPath(std::string_view url)
{
    std::optional<URL> parsed = URL::parse(std::string(url));
    if (!parsed || !parsed->hasScheme("file") || parsed->path().empty())
        return std::nullopt;
    std::string path = percentDecoded(parsed->path());
    // Percent escapes can produce any byte, so a URL that is itself plain ASCII may still decode
    // to invalid text, as "%FF" does.
    if (!isValidUTF8(path))
        return std::nullopt;
    return path;
}

std::optional<std::string> filePath(std::string_view text)
{
    if (text.size() < shortestPathText || text.size() > longestPathText || text.find_first_of("\n\r\t") != std::string_view::npos)
        return std::nullopt;
    // A file URL is settled here: when it fails, the text is not tried as a plain path. The body
    // test is not applied to it either, so a decoded path may hold bytes refused below.
    if (ASCIIBytes::startsWithIgnoringCase(text, "file://"))
        return fileURLPath(text);

    char separator;
    if (text.size() >= 3 && ASCIIBytes::isLetter(text[0]) && text[1] == ':' && text[2] == '\\')
        separator = '\\';
    else if (text.starts_with("~/") || text.starts_with("./") || text.starts_with("../")
             || (text.front() == '/' && text[1] != '/' && text[1] != '*'))
        separator = '/';
    else
        return std::nullopt;
    if (!isPlausiblePath(text, separator))
        return std::nullopt;
    return std::string(text);
}

bool isPlausiblePath(std::string_view bytes, char separator)
{
    if (bytes.find_first_of(forbiddenBytes) != std::string_view::npos)
        return false;
    // Prose may start like a path, so a space asks for more evidence: "/tmp a" has one separator
    // and fails, "/home/a b" has two and passes.
    if (bytes.find(' ') != std::string_view::npos)
        return std::ranges::count(bytes, separator) >= 2;
    if (bytes.size() > 2)
        return true;
    // Of the two-byte texts "~/" is accepted, while "./" and "/a" are not.
    return bytes.size() == 2 && bytes[0] == '~' && bytes[1] == separator;
}

} // namespace tavlo::PathHeuristics
