// Link cleaning: finding the links, trimming the punctuation that ends a sentence, unwrapping
// redirects and cutting parameters and path segments out of each link.
#include "TavloTransforms/LinkCleaner.h"

#include "Platform/Text/ASCIICase.h"
#include "Platform/Text/CaseMapping.h"
#include "Platform/Text/StrictPercentDecoding.h"
#include "Platform/Text/TextPieces.h"
#include "Platform/Text/URL.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"

#include <algorithm>
#include <iterator>

namespace tavlo {

namespace {

// How many redirects one link may be followed through.
constexpr int mostUnwraps = 5;

// The Unicode default lower-case mapping, without a trip through ICU for ASCII text.
std::string lowercasedText(std::string_view text)
{
    if (std::any_of(text.begin(), text.end(), [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; }))
        return lowercased(text);
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), asciiLowercase);
    return lowered;
}

// No character outside ASCII lower-cases to a letter of "http" or "https", so comparing ASCII
// letters is the whole of a case-blind test for the scheme.
bool startsWithWebScheme(std::string_view text)
{
    return startsWithIgnoringASCIICase(text, "http://") || startsWithIgnoringASCIICase(text, "https://");
}

// Where "http" starts in any letter case, at or after `from`.
std::size_t findHTTP(std::string_view text, std::size_t from)
{
    for (std::size_t start = text.find_first_of("hH", from); start != std::string_view::npos; start = text.find_first_of("hH", start + 1)) {
        if (startsWithIgnoringASCIICase(text.substr(start), "http"))
            return start;
    }
    return std::string_view::npos;
}

// Whether the code point at `offset` has the White_Space property; moves `offset` past it. ASCII,
// which links are mostly made of, is decided without decoding.
bool isWhiteSpaceAt(std::string_view text, std::size_t& offset)
{
    const auto byte = static_cast<unsigned char>(text[offset]);
    if (byte < 0x80) {
        ++offset;
        return byte == ' ' || (byte >= '\t' && byte <= '\r');
    }
    const std::optional<char32_t> codePoint = decodeCodePoint(text, offset);
    return codePoint && isWhiteSpace(*codePoint);
}

bool containsWhiteSpace(std::string_view text)
{
    for (std::size_t offset = 0; offset < text.size();) {
        if (isWhiteSpaceAt(text, offset))
            return true;
    }
    return false;
}

// The parsed link and its lower-cased host, escapes decoded; none without a non-empty host.
struct ParsedLink {
    URL url;
    std::string host;
};

std::optional<ParsedLink> parsedLink(std::string_view text)
{
    std::optional<URL> url = URL::parse(std::string(text));
    if (!url || !url->host() || url->host()->empty())
        return std::nullopt;
    std::string host = lowercasedText(repairedUTF8(percentDecoded(*url->host())));
    return ParsedLink{std::move(*url), std::move(host)};
}

// The value of the first query item named `name` (names and values percent-decoded, "+" kept);
// none when there is no such item, it has no "=", or its value does not decode.
std::optional<std::string> queryValue(std::string_view query, std::string_view name)
{
    for (const std::string_view item : nonEmptyPieces(query, "&")) {
        const std::size_t equals = item.find('=');
        const std::string_view writtenName = item.substr(0, equals);
        if (strictlyPercentDecoded(writtenName).value_or(std::string(writtenName)) != name)
            continue;
        if (equals == std::string_view::npos)
            return std::nullopt;
        return strictlyPercentDecoded(item.substr(equals + 1));
    }
    return std::nullopt;
}

// The host, then each suffix of it after a "." that is not empty: "a.b.c" gives "a.b.c", "b.c"
// and "c", so a rule for a domain covers the hosts below it.
std::vector<std::string_view> hostCandidates(std::string_view host)
{
    std::vector<std::string_view> candidates{host};
    for (std::size_t dot = host.find('.'); dot != std::string_view::npos; dot = host.find('.', dot + 1)) {
        if (dot + 1 < host.size())
            candidates.push_back(host.substr(dot + 1));
    }
    return candidates;
}

bool matchesAnyCandidate(const Glob& glob, const std::vector<std::string_view>& candidates)
{
    return std::any_of(candidates.begin(), candidates.end(), [&](std::string_view candidate) { return glob.matches(candidate); });
}

bool appliesToHost(const LinkCleaner::ParameterRule& rule, const std::vector<std::string_view>& candidates)
{
    return rule.hosts.empty()
        || std::any_of(rule.hosts.begin(), rule.hosts.end(), [&](const Glob& host) { return matchesAnyCandidate(host, candidates); });
}

bool matchesAnyName(const std::vector<const LinkCleaner::ParameterRule*>& rules, std::string_view lowercasedName)
{
    return std::any_of(rules.begin(), rules.end(),
                       [&](const LinkCleaner::ParameterRule* rule) { return rule->name.matches(lowercasedName); });
}

// Whether a query piece stays: its name (before the first "="), percent-decoded where it decodes,
// lower-cased, matches none of the host's parameter rules.
bool keepsParameter(std::string_view piece, const std::vector<const LinkCleaner::ParameterRule*>& rules)
{
    const std::string_view written = piece.substr(0, piece.find('='));
    return !matchesAnyName(rules, lowercasedText(strictlyPercentDecoded(written).value_or(std::string(written))));
}

// The path without the segments that a path rule matches (lower-cased, escapes as written). The
// empty segment before the leading "/" always stays; a path that loses nothing is copied as
// written, and one that loses every segment becomes "/".
std::string cleanedPath(std::string_view path, const std::vector<const LinkCleaner::ParameterRule*>& rules)
{
    if (rules.empty())
        return std::string(path);
    const std::vector<std::string_view> segments = splitPieces(path, "/");
    std::string kept(segments.front());
    for (std::size_t index = 1; index < segments.size(); ++index) {
        if (!matchesAnyName(rules, lowercasedText(segments[index])))
            kept.append("/").append(segments[index]);
    }
    if (kept.size() == path.size())
        return std::string(path);
    return kept.empty() ? "/" : kept;
}

// The query ("?" and what follows up to the fragment) without the pieces that keepsParameter
// refuses: copied as written when every piece stays, rejoined by single "&" when some go, and gone
// with its "?" when none is left (also when it had no piece at all).
std::string cleanedQuery(std::string_view query, const std::vector<const LinkCleaner::ParameterRule*>& rules)
{
    if (query.empty())
        return {};
    const std::vector<std::string_view> pieces = nonEmptyPieces(query.substr(1), "&");
    std::vector<std::string_view> kept;
    std::copy_if(pieces.begin(), pieces.end(), std::back_inserter(kept),
                 [&](std::string_view piece) { return keepsParameter(piece, rules); });
    if (!pieces.empty() && kept.size() == pieces.size())
        return std::string(query);
    std::string rejoined;
    for (std::size_t index = 0; index < kept.size(); ++index)
        rejoined.append(index == 0 ? "?" : "&").append(kept[index]);
    return rejoined;
}

// An entry "name@host|host", cut at its first "@" with empty pieces dropped (so "@name" and "name@"
// are a name without hosts) and lower-cased; a name that begins with "/" makes it a path rule.
LinkCleaner::ParameterRule parseParameterEntry(std::string_view entry, bool& isPathRule)
{
    const std::size_t at = entry.find('@');
    const std::string_view afterAt = at == std::string_view::npos ? std::string_view() : entry.substr(at + 1);
    std::vector<std::string_view> pieces;
    for (const std::string_view piece : {entry.substr(0, at), afterAt}) {
        if (!piece.empty())
            pieces.push_back(piece);
    }
    std::string name = pieces.empty() ? std::string() : lowercasedText(pieces[0]);
    std::vector<Glob> hosts;
    if (pieces.size() > 1) {
        for (const std::string_view host : nonEmptyPieces(pieces[1], "|"))
            hosts.emplace_back(lowercasedText(host));
    }
    isPathRule = name.starts_with('/');
    if (isPathRule)
        name.erase(0, 1);
    return {Glob(std::move(name)), std::move(hosts)};
}

// A pair "hostglob/path/prefix" to "name|name".
LinkCleaner::UnwrapRule parseUnwrapEntry(std::string_view key, std::string_view value)
{
    const std::size_t slash = std::min(key.find('/'), key.size());
    std::vector<std::string> parameters;
    for (const std::string_view name : nonEmptyPieces(value, "|"))
        parameters.emplace_back(name);
    return {Glob(lowercasedText(key.substr(0, slash))), std::string(key.substr(slash)), std::move(parameters)};
}

// The next link candidate at or after `from`: "http", an optional "s", "://" (letters in any
// case) and at least one character other than white space and < > " ' `. Gives its start and
// length, or none.
std::optional<std::pair<std::size_t, std::size_t>> nextLinkCandidate(std::string_view text, std::size_t from)
{
    static constexpr std::string_view excluded = "<>\"'`";
    for (std::size_t start = findHTTP(text, from); start != std::string_view::npos; start = findHTTP(text, start + 1)) {
        std::size_t offset = start + 4;
        if (offset < text.size() && (text[offset] == 's' || text[offset] == 'S'))
            ++offset;
        if (text.substr(offset, 3) != "://")
            continue;
        offset += 3;
        const std::size_t runStart = offset;
        while (offset < text.size() && excluded.find(text[offset]) == std::string_view::npos) {
            std::size_t next = offset;
            if (isWhiteSpaceAt(text, next))
                break;
            offset = next;
        }
        if (offset > runStart)
            return std::pair(start, offset - start);
    }
    return std::nullopt;
}

// The candidate without the punctuation that ends a sentence around it. A ")" stays when the link
// holds at least as many "(" as ")", so links with balanced parentheses keep their last one. The
// counts are kept as characters go, so a link followed by a long run of ")" costs linear time.
std::string_view trimmedCandidate(std::string_view candidate)
{
    static constexpr std::string_view trailing = ".,;:!?)]}";
    const auto opening = static_cast<std::size_t>(std::count(candidate.begin(), candidate.end(), '('));
    auto closing = static_cast<std::size_t>(std::count(candidate.begin(), candidate.end(), ')'));
    while (!candidate.empty() && trailing.find(candidate.back()) != std::string_view::npos) {
        if (candidate.back() == ')') {
            if (opening >= closing)
                break;
            --closing;
        }
        candidate.remove_suffix(1);
    }
    return candidate;
}

} // namespace

LinkCleaner::LinkCleaner(const LinkCleaningRules& rules)
{
    for (const std::string& entry : rules.removeParameters) {
        bool isPathRule = false;
        ParameterRule rule = parseParameterEntry(entry, isPathRule);
        (isPathRule ? pathRules_ : parameterRules_).push_back(std::move(rule));
    }
    // A std::map holds its keys in byte order, which for UTF-8 is code-point order.
    for (const auto& [key, value] : rules.redirectUnwrappers)
        unwrapRules_.push_back(parseUnwrapEntry(key, value));
}

const LinkCleaner::HostRules& LinkCleaner::hostRules(const std::string& host, HostMemo& memo) const
{
    if (const auto found = memo.find(host); found != memo.end())
        return found->second;
    const std::vector<std::string_view> candidates = hostCandidates(host);
    HostRules rules;
    for (const ParameterRule& rule : parameterRules_) {
        if (appliesToHost(rule, candidates))
            rules.parameters.push_back(&rule);
    }
    for (const ParameterRule& rule : pathRules_) {
        if (appliesToHost(rule, candidates))
            rules.paths.push_back(&rule);
    }
    for (const UnwrapRule& rule : unwrapRules_) {
        if (matchesAnyCandidate(rule.host, candidates))
            rules.unwrappers.push_back(&rule);
    }
    return memo.emplace(host, std::move(rules)).first->second;
}

std::optional<std::string> LinkCleaner::unwrapRedirect(std::string_view link, HostMemo& memo) const
{
    const std::optional<ParsedLink> parsed = parsedLink(link);
    if (!parsed)
        return std::nullopt;
    const std::string_view query = parsed->url.query().value_or(std::string_view());
    for (const UnwrapRule* rule : hostRules(parsed->host, memo).unwrappers) {
        if (!parsed->url.path().starts_with(rule->pathPrefix) || query.empty())
            continue;
        for (const std::string& name : rule->parameters) {
            const std::optional<std::string> value = queryValue(query, name);
            if (!value)
                continue;
            if (isWebURL(*value))
                return value;
            // Some redirects encode their target once more.
            std::optional<std::string> decoded = strictlyPercentDecoded(*value);
            if (decoded && isWebURL(*decoded))
                return decoded;
        }
    }
    return std::nullopt;
}

std::string LinkCleaner::cleanURL(std::string_view link, HostMemo& memo) const
{
    const std::size_t schemeEnd = link.find("://");
    if (!startsWithWebScheme(link) || containsWhiteSpace(link) || schemeEnd == std::string_view::npos)
        return std::string(link);
    const std::optional<ParsedLink> parsed = parsedLink(link);
    if (!parsed)
        return std::string(link);
    const HostRules& rules = hostRules(parsed->host, memo);

    // The link is cut as text after its "://": the path runs from the first "/" to the query's "?" or
    // the fragment's "#", whichever comes first; everything before the path is kept as written.
    const std::size_t authorityStart = schemeEnd + 3;
    const std::size_t fragmentStart = std::min(link.find('#', authorityStart), link.size());
    const std::size_t queryMark = std::min(link.find('?', authorityStart), fragmentStart);
    const std::size_t pathStart = std::min(link.find('/', authorityStart), queryMark);

    std::string result(link.substr(0, pathStart));
    result += cleanedPath(link.substr(pathStart, queryMark - pathStart), rules.paths);
    result += cleanedQuery(link.substr(queryMark, fragmentStart - queryMark), rules.parameters);
    result += link.substr(fragmentStart);
    return result;
}

std::string LinkCleaner::clean(std::string_view text) const
{
    if (findHTTP(text, 0) == std::string_view::npos)
        return std::string(text);
    HostMemo memo;
    std::string output;
    std::size_t copied = 0;
    for (auto candidate = nextLinkCandidate(text, 0); candidate;
         candidate = nextLinkCandidate(text, candidate->first + candidate->second)) {
        const auto [start, length] = *candidate;
        const std::string_view trimmed = trimmedCandidate(text.substr(start, length));
        output.append(text.substr(copied, start - copied));
        std::string link(trimmed);
        for (int unwraps = 0; unwraps < mostUnwraps; ++unwraps) {
            std::optional<std::string> target = unwrapRedirect(link, memo);
            if (!target)
                break;
            link = std::move(*target);
        }
        output += cleanURL(link, memo);
        copied = start + trimmed.size();
    }
    output.append(text.substr(copied));
    return output;
}

bool LinkCleaner::isWebURL(std::string_view text)
{
    return startsWithWebScheme(text) && !containsWhiteSpace(text) && parsedLink(text).has_value();
}

} // namespace tavlo
