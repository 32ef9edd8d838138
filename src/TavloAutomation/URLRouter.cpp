/*
 * Turns links into commands and builds links that read back. Reading runs in stages: decompose()
 * checks the URL's shape and decodes it into a Link, route() picks a handler by host, and the
 * handler checks parts and query before building its command. Each stage returns an empty optional
 * to refuse, and that ends the parse. The link builders rely on the same name rules and route
 * names, so a change to either side must be matched on the other.
 */
#include "TavloAutomation/URLRouter.h"

#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/CaseMapping.h"
#include "Platform/Text/Characters.h"
#include "Platform/Text/PercentEncoding.h"
#include "Platform/Text/StrictPercentDecoding.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "TavloAutomation/AutomationActions.h"
#include "TavloAutomation/ControlCharacters.h"
#include "TavloDomain/PinboardID.h"
#include "TavloDomain/TransformChainID.h"
#include "TavloSupport/DecimalInteger.h"

#include <algorithm>

namespace tavlo {

namespace {

using C = AutomationCommand;
using Query = std::map<std::string, std::string>;

// The link's parts, decoded: the route (its host, lower-cased), the path parts as written and
// lower-cased, and the query.
struct Link {
    std::string route;
    std::vector<std::string> parts;
    std::vector<std::string> lowercaseParts;
    Query query;
};

// Splits at each separator. With dropEmpty "a//b" gives "a" and "b"; without it there is an empty
// field between them. A missing separator is clamped to the text's size, which yields the last
// field and ends the loop.
std::vector<std::string> split(std::string_view text, char separator, bool dropEmpty)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start || !dropEmpty)
            fields.emplace_back(text.substr(start, end - start));
        if (end == text.size())
            return fields;
        start = end + 1;
    }
}

// An empty result means malformed percent encoding, while an absent or empty query gives an empty
// list. Items are split before decoding, so an encoded separator stays part of its value:
// "q=a%26b" gives "q" the value "a&b".
std::optional<std::vector<URLRouter::QueryItem>> queryItems(std::optional<std::string_view> query)
{
    std::vector<URLRouter::QueryItem> items;
    if (!query || query->empty())
        return items;
    for (const std::string& item : split(*query, '&', false)) {
        const std::size_t equals = item.find('=');
        std::optional<std::string> name = strictlyPercentDecoded(std::string_view(item).substr(0, equals));
        if (!name)
            return std::nullopt;
        std::optional<std::string> value;
        // "q" leaves the value unset and "q=" sets it to an empty text; queryValues later refuses
        // the first and accepts the second.
        if (equals != std::string::npos) {
            value = strictlyPercentDecoded(std::string_view(item).substr(equals + 1));
            if (!value)
                return std::nullopt;
        }
        items.emplace_back(std::move(*name), std::move(value));
    }
    return items;
}

std::optional<Link> decompose(const URL& url)
{
    if (!url.hasScheme(URLRouter::scheme) || url.userInfo() || url.port() || url.fragment() || !url.host())
        return std::nullopt;
    const std::optional<std::string> host = strictlyPercentDecoded(*url.host());
    const std::optional<std::string> path = strictlyPercentDecoded(url.path());
    const std::optional<std::vector<URLRouter::QueryItem>> items = queryItems(url.query());
    if (!host || host->empty() || !path || !items)
        return std::nullopt;
    std::optional<Query> query = URLRouter::queryValues(*items);
    if (!query)
        return std::nullopt;
    Link link{lowercased(*host), split(*path, '/', true), {}, std::move(*query)};
    for (const std::string& part : link.parts)
        link.lowercaseParts.push_back(lowercased(part));
    return link;
}

// The value of the query's only allowed name: none as the outer optional when another name is
// present, none as the inner one when the name is absent.
std::optional<std::optional<std::string>> onlyValue(const Query& query, const std::string& name)
{
    for (const auto& [key, value] : query) {
        if (key != name)
            return std::nullopt;
    }
    const auto found = query.find(name);
    return found == query.end() ? std::optional<std::string>() : std::optional<std::string>(found->second);
}

std::optional<C> search(const Link& link)
{
    const auto text = onlyValue(link.query, "q");
    if (!link.parts.empty() || !text)
        return std::nullopt;
    const std::string query = text->value_or("");
    if (containsControlCharacter(query) || characterCount(query) > AutomationActions::longestSearchText)
        return std::nullopt;
    return C{C::Search{query}};
}

std::optional<C> showClip(const Link& link)
{
    if (link.parts.size() != 1 || !link.query.empty())
        return std::nullopt;
    const std::optional<UUID> uuid = UUID::parse(link.parts.front());
    if (!uuid)
        return std::nullopt;
    return C{C::ShowClip{ClipID(*uuid)}};
}

// A pinboard or a chain: by identifier when the only part is a UUID, else by that part as a name.
template <typename ID, typename ByID, typename ByName> std::optional<C> identifiedOrNamed(const Link& link)
{
    if (link.parts.size() != 1 || !link.query.empty())
        return std::nullopt;
    // The UUID reading wins, so a board or chain whose name is itself a UUID cannot be reached by
    // name through a link.
    if (const std::optional<UUID> uuid = UUID::parse(link.parts.front()))
        return C{ByID{ID(*uuid)}};
    if (std::optional<std::string> name = URLRouter::validName(link.parts.front()))
        return C{ByName{std::move(*name)}};
    return std::nullopt;
}

std::optional<C> queue(const Link& link)
{
    if (link.lowercaseParts.size() != 1 || !link.query.empty())
        return std::nullopt;
    // Action words match in any case because they come from the lower-cased parts; names are taken
    // from the parts as written.
    const std::string& action = link.lowercaseParts.front();
    if (action == "start")
        return C{C::StartQueue{}};
    if (action == "next")
        return C{C::PasteNext{}};
    if (action == "clear")
        return C{C::ClearQueue{}};
    return std::nullopt;
}

std::optional<C> pause(const Link& link)
{
    const auto text = onlyValue(link.query, "minutes");
    if (!link.parts.empty() || !text)
        return std::nullopt;
    // Without "minutes" the command carries no length. This differs from a bad value, which
    // refuses the whole link below.
    if (!*text)
        return C{C::Pause{std::nullopt}};
    // Non-ASCII text is refused before the number is read, whatever digits decimalInteger would
    // take.
    const std::optional<std::int64_t> minutes = ASCIIBytes::isASCII(**text) ? decimalInteger(**text) : std::nullopt;
    if (!minutes || *minutes < C::Pause::fewestMinutes || *minutes > C::Pause::mostMinutes)
        return std::nullopt;
    return C{C::Pause{*minutes}};
}

std::optional<C> resume(const Link& link)
{
    if (!link.parts.empty() || !link.query.empty())
        return std::nullopt;
    return C{C::Resume{}};
}

std::optional<C> route(const Link& link)
{
    const std::string& name = link.route;
    if (name == "open" || name == "search")
        return search(link);
    if (name == "clip")
        return showClip(link);
    if (name == "pinboard" || name == "board")
        return identifiedOrNamed<PinboardID, C::ShowPinboard, C::ShowPinboardNamed>(link);
    if (name == "chain")
        return identifiedOrNamed<TransformChainID, C::RunChain, C::RunChainNamed>(link);
    if (name == "queue")
        return queue(link);
    if (name == "pause")
        return pause(link);
    if (name == "resume")
        return resume(link);
    return std::nullopt;
}

bool isControlOrFormat(char32_t codePoint)
{
    // Covers the control characters below the space, then delete and the second control block,
    // 0x7F to 0x9F.
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F) || isFormatCharacter(codePoint);
}

// What a path part may hold as it is: the unreserved characters and the sub-delimiters, ":" and "@".
bool keepsInPathPart(unsigned char byte)
{
    // Bytes outside this set get encoded, among them "?", "#" and "%", which would otherwise
    // change how the link is divided or decoded, and every byte of a non-ASCII character.
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9')
        || std::string_view("-._~!$&'()*+,;=:@").find(static_cast<char>(byte)) != std::string_view::npos;
}

} // namespace

std::optional<AutomationCommand> URLRouter::parse(const URL& link)
{
    const std::optional<Link> parts = decompose(link);
    return parts ? route(*parts) : std::nullopt;
}

std::optional<AutomationCommand> URLRouter::parse(std::string_view link)
{
    const std::optional<URL> url = URL::parse(std::string(link));
    return url ? parse(*url) : std::nullopt;
}

URL URLRouter::clipLink(ClipID clip)
{
    // The text is a fixed prefix followed by hexadecimal digits and hyphens, so the parsed result
    // is dereferenced without a check.
    return *URL::parse("tavlo://clip/" + lowercased(clip.uuid().uuidString()));
}

std::optional<URL> URLRouter::pinboardLink(std::string_view name)
{
    if (name.find('/') != std::string_view::npos)
        return std::nullopt;
    const std::optional<std::string> valid = validName(name);
    // Reading a link trims its name, so a name that trimming would alter is refused here; " Work"
    // would come back as "Work".
    if (!valid || *valid != name)
        return std::nullopt;
    return URL::parse("tavlo://board/" + percentEncoded(name, keepsInPathPart));
}

std::optional<std::string> URLRouter::validName(std::string_view name)
{
    const std::string_view trimmedName = trimmedWhiteSpace(name);
    // Validity as UTF-8 is tested before characters are counted and code points walked. The limit
    // applies after trimming, so 200 characters with blanks around them still pass.
    if (trimmedName.empty() || !isValidUTF8(trimmedName) || characterCount(trimmedName) > longestName)
        return std::nullopt;
    if (std::ranges::any_of(codePoints(trimmedName), isControlOrFormat))
        return std::nullopt;
    return std::string(trimmedName);
}

std::optional<std::map<std::string, std::string>> URLRouter::queryValues(const std::vector<QueryItem>& items)
{
    std::map<std::string, std::string> values;
    for (const auto& [name, value] : items) {
        // emplace reports false for a name already stored, so "Q=a&q=b" is refused instead of one
        // value silently winning.
        if (!value || !values.emplace(lowercased(name), *value).second)
            return std::nullopt;
    }
    return values;
}

} // namespace tavlo
