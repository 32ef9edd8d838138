// URL parsing with liburiparser, which validates the full RFC 3986 grammar. The parser's ranges
// become offsets into our own copy of the text, so a URL stays valid when copied or moved.
#include "Platform/Text/URL.h"

#include "Platform/Text/ASCIICase.h"
#include "Platform/Text/Hexadecimal.h"

#include <uriparser/Uri.h>

#include <algorithm>

namespace tavlo {

static_assert(sizeof(URL) <= sizeof(std::string) + 14 * sizeof(std::uint32_t), "a URL costs its text and seven 32-bit ranges");

namespace {

struct ParsedUri {
    UriUriA uri{};
    ~ParsedUri() { uriFreeUriMembersA(&uri); }
};

} // namespace

std::optional<std::string_view> URL::component(const Range& range) const
{
    if (!range.present())
        return std::nullopt;
    return std::string_view(text_).substr(range.offset, range.length);
}

std::optional<URL> URL::parse(std::string text)
{
    if (text.size() >= Range::absent)
        return std::nullopt;
    URL url(std::move(text));
    const char* begin = url.text_.data();
    const char* end = begin + url.text_.size();
    ParsedUri parsed;
    const char* errorPosition = nullptr;
    if (uriParseSingleUriExA(&parsed.uri, begin, end, &errorPosition) != URI_SUCCESS)
        return std::nullopt;

    // An empty component may point at a static empty string of the parser rather than into the
    // text; only its presence matters then.
    auto rangeOf = [&](const UriTextRangeA& range) {
        Range result;
        if (range.first == nullptr)
            return result;
        result.offset = 0;
        if (range.first >= begin && range.afterLast <= end && range.first < range.afterLast) {
            result.offset = static_cast<std::uint32_t>(range.first - begin);
            result.length = static_cast<std::uint32_t>(range.afterLast - range.first);
        }
        return result;
    };
    url.scheme_ = rangeOf(parsed.uri.scheme);
    url.userInfo_ = rangeOf(parsed.uri.userInfo);
    url.host_ = rangeOf(parsed.uri.hostText);
    url.port_ = rangeOf(parsed.uri.portText);
    url.query_ = rangeOf(parsed.uri.query);
    url.fragment_ = rangeOf(parsed.uri.fragment);

    // The path runs from the end of the scheme and authority to the first "?" or "#"; neither
    // character may appear in an authority or a path, so the first one ends it.
    std::string_view all(url.text_);
    std::size_t pathStart = url.scheme_.present() ? url.scheme_.length + 1 : 0;
    if (url.host_.present()) {
        std::size_t authorityStart = pathStart + 2;
        pathStart = std::min(all.find_first_of("/?#", authorityStart), all.size());
    }
    std::size_t pathEnd = std::min(all.find_first_of("?#", pathStart), all.size());
    url.path_ = Range{static_cast<std::uint32_t>(pathStart), static_cast<std::uint32_t>(pathEnd - pathStart)};
    return url;
}

bool URL::hasScheme(std::string_view lowercaseName) const
{
    const std::optional<std::string_view> name = scheme();
    return name && std::ranges::equal(*name, lowercaseName, [](char left, char right) { return asciiLowercase(left) == right; });
}

std::string percentDecoded(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == '%' && index + 2 < text.size()) {
            const int high = hexDigitValue(text[index + 1]);
            const int low = hexDigitValue(text[index + 2]);
            if (high >= 0 && low >= 0) {
                decoded.push_back(static_cast<char>(high * 16 + low));
                index += 2;
                continue;
            }
        }
        decoded.push_back(text[index]);
    }
    return decoded;
}

} // namespace tavlo
