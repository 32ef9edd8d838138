// The library's two SQL functions, with which search filters by source domain and by regular
// expression inside SQL. Both are deterministic and never raise an SQL error: an unusable
// argument gives NULL (tavlo_host) or 0 (tavlo_regexp).
#include "TavloStorage/TavloDatabase.h"

#include "Platform/Concurrency/Locked.h"
#include "Platform/Text/DomainName.h"
#include "Platform/Text/PercentEncoding.h"
#include "Platform/Text/RegularExpression.h"
#include "Platform/Text/TextError.h"
#include "Platform/Text/URL.h"
#include "Platform/Text/UTF8.h"
#include "TavloStorage/RegexMatchMemo.h"

#include <memory>
#include <unordered_map>

namespace tavlo {
namespace {

constexpr std::string_view droppedHostPrefix = "www.";
// The cache is bounded by emptying it whole when it is full, never by evicting single entries.
constexpr std::size_t regexCacheCapacity = 64;

using RegexCache = std::unordered_map<std::string, std::shared_ptr<const RegularExpression>>;

// Shared by every connection of the process; compiling and matching happen outside its lock.
Locked<RegexCache>& regexCache()
{
    static Locked<RegexCache> cache;
    return cache;
}

// TEXT as it is, a BLOB when it holds valid UTF-8; NULL, numbers and other BLOBs are no text.
std::optional<std::string_view> argumentText(const FunctionArgument& argument)
{
    switch (argument.type()) {
    case DatabaseValueType::text:
        return argument.text();
    case DatabaseValueType::blob: {
        const auto bytes = argument.blob();
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (isValidUTF8(text))
            return text;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// The compiled pattern from the cache, compiling and caching it on a miss; none when it does
// not compile (nothing is cached then, so a bad pattern is tried again on its next use).
std::shared_ptr<const RegularExpression> compiledPattern(std::string_view pattern)
{
    const std::string key(pattern);
    auto cached = regexCache().withLock([&key](const RegexCache& cache) -> std::shared_ptr<const RegularExpression> {
        const auto found = cache.find(key);
        return found == cache.end() ? nullptr : found->second;
    });
    if (cached)
        return cached;

    std::shared_ptr<const RegularExpression> compiled;
    try {
        compiled = std::make_shared<const RegularExpression>(pattern, RegularExpressionOptions{.caseInsensitive = true});
    } catch (const TextError&) {
        return nullptr;
    }
    regexCache().withLock([&key, &compiled](RegexCache& cache) {
        if (cache.size() >= regexCacheCapacity)
            cache.clear();
        cache.insert_or_assign(key, compiled);
    });
    return compiled;
}

// RFC 3986 leaves no room for characters beyond ASCII, yet people and applications write URLs
// such as "https://shop.bücher.de/x". Their bytes are read as if they were percent-encoded, which
// the standard allows in a host, and the host is decoded again before it is compared.
std::string escapedBeyondASCII(std::string_view text)
{
    return percentEncoded(text, [](unsigned char byte) { return byte < 0x80; });
}

DatabaseValue hostOfArgument(const FunctionArguments& arguments)
{
    const std::optional<std::string_view> text = argumentText(arguments[0]);
    if (!text)
        return nullptr;
    std::optional<std::string> host = TavloDatabase::host(*text);
    if (!host)
        return nullptr;
    return std::move(*host);
}

DatabaseValue regexpMatches(const FunctionArguments& arguments)
{
    // The text first: a clip's title and note are mostly NULL, and then the pattern is not needed.
    const std::optional<std::string_view> text = argumentText(arguments[1]);
    if (!text)
        return std::int64_t{0};
    const std::optional<std::string_view> pattern = argumentText(arguments[0]);
    if (!pattern)
        return std::int64_t{0};
    if (const std::optional<bool> remembered = RegexMatchMemo::shared().find(*pattern, *text))
        return std::int64_t{*remembered ? 1 : 0};
    const std::shared_ptr<const RegularExpression> expression = compiledPattern(*pattern);
    if (!expression)
        return std::int64_t{0};
    // Patterns come from rules and imported archives: a search that runs out of time counts as
    // no match rather than stalling the statement.
    const RegularExpressionSearch search = expression->search(*text, RegularExpression::userPatternTimeLimit);
    if (search == RegularExpressionSearch::timedOut)
        return std::int64_t{0};
    const bool matched = search == RegularExpressionSearch::matched;
    RegexMatchMemo::shared().store(*pattern, *text, matched);
    return std::int64_t{matched ? 1 : 0};
}

} // namespace

std::optional<std::string> TavloDatabase::host(std::string_view urlText)
{
    const std::optional<URL> url = URL::parse(escapedBeyondASCII(urlText));
    if (!url)
        return std::nullopt;
    const std::optional<std::string_view> rawHost = url->host();
    if (!rawHost)
        return std::nullopt;
    // One form for every spelling of the name, so that a filter typed either way finds it.
    std::string host = asciiDomainName(percentDecoded(*rawHost));
    if (host.empty())
        return std::nullopt;
    if (host.starts_with(droppedHostPrefix))
        host.erase(0, droppedHostPrefix.size());
    return host;
}

const DatabaseFunction& TavloDatabase::hostFunction()
{
    static const DatabaseFunction function{
        .name = "tavlo_host", .argumentCount = 1, .isDeterministic = true, .implementation = hostOfArgument};
    return function;
}

const DatabaseFunction& TavloDatabase::regexpFunction()
{
    static const DatabaseFunction function{
        .name = "tavlo_regexp", .argumentCount = 2, .isDeterministic = true, .implementation = regexpMatches};
    return function;
}

std::size_t TavloDatabase::regexCacheCount()
{
    return regexCache().withLock([](const RegexCache& cache) { return cache.size(); });
}

} // namespace tavlo
