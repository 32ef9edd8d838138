// Percent-decoding and canonical encoding of file URLs.
#include "Platform/Text/FileURL.h"

#include "Platform/Text/PercentEncoding.h"
#include "Platform/Text/UTF8.h"

#include <cassert>
#include <string_view>

namespace tavlo::FileURL {

namespace {

// Path bytes that may stand unescaped in a URL path: unreserved characters, "/" and the
// sub-delimiters that carry no meaning inside a path.
bool isPathSafe(unsigned char byte)
{
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9'))
        return true;
    // "%", "?" and "#" are absent on purpose: left bare in a file name they would read as an
    // escape, a query or a fragment.
    return std::string_view("-._~/!$&'()*+,;=:@").find(static_cast<char>(byte)) != std::string_view::npos;
}

} // namespace

bool isFileURL(const URL& url)
{
    return url.hasScheme("file");
}

std::optional<std::filesystem::path> path(const URL& url)
{
    if (!isFileURL(url))
        return std::nullopt;
    const std::optional<std::string_view> host = url.host();
    if (host && !host->empty() && *host != "localhost")
        return std::nullopt;
    const std::string decoded = percentDecoded(url.path());
    // Only absolute paths get through, which fromPath requires when standardized hands the result
    // back to it.
    if (decoded.empty() || decoded.front() != '/')
        return std::nullopt;
    return std::filesystem::path(decoded);
}

URL fromPath(const std::filesystem::path& path, bool isDirectory)
{
    assert(path.is_absolute());
    std::string text = "file://" + percentEncoded(path.native(), isPathSafe);
    if (isDirectory && text.back() != '/')
        text.push_back('/');
    std::optional<URL> url = URL::parse(std::move(text));
    assert(url && "an encoded path always forms a URL");
    return *url;
}

URL standardized(const URL& url)
{
    const std::optional<std::filesystem::path> local = path(url);
    if (!local)
        return url;
    // Noted before normalising, which can add a slash of its own: "/a/b/.." becomes "/a/". That
    // slash is stripped below, and fromPath puts one back only if the input had it, so this gives
    // "/a".
    const bool trailingSlash = local->native().size() > 1 && local->native().back() == '/';
    std::filesystem::path normal = local->lexically_normal();
    if (normal.native().size() > 1 && normal.native().back() == '/')
        normal = normal.parent_path();
    return fromPath(normal, trailingSlash);
}

std::string lastPathComponent(const URL& url)
{
    std::string decoded = percentDecoded(url.path());
    // Stops at one character, so "///" ends as "/" and counts as the root.
    while (decoded.size() > 1 && decoded.back() == '/')
        decoded.pop_back();
    if (decoded == "/")
        return decoded;
    const std::size_t slash = decoded.rfind('/');
    // Escapes can decode to bytes that are not UTF-8, hence the repair. As decoding comes before
    // the split, an escaped slash separates too: "a%2Fb" gives "b".
    return repairedUTF8(slash == std::string::npos ? decoded : decoded.substr(slash + 1));
}

} // namespace tavlo::FileURL
