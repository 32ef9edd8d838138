// Links and addresses by byte tests; the URL parser of the text layer splits a link into scheme
// and host for its normal form.
#include "TavloDetection/LinkHeuristics.h"

#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/CaseMapping.h"
#include "Platform/Text/URL.h"

#include <algorithm>
#include <unordered_set>

namespace tavlo::LinkHeuristics {

namespace {

using WordList = std::unordered_set<std::string_view>;

// Lengths count bytes, not characters. The minimums fit together: the shortest domain is "a.co"
// (one byte, a dot and a two-letter ending, 4 bytes), and the shortest address puts one byte and
// "@" before it, which makes 6.
constexpr std::size_t minimumLinkLength = 4;
constexpr std::size_t maximumLinkLength = 8192;
constexpr std::size_t minimumEmailLength = 6;
constexpr std::size_t maximumEmailLength = 254;
constexpr std::size_t maximumLocalPartLength = 64;
constexpr std::size_t minimumDomainLength = 4;
constexpr std::size_t maximumDomainLength = 253;
constexpr std::size_t maximumLabelLength = 63;
constexpr std::size_t minimumTopLevelDomainLength = 2;
constexpr std::size_t maximumTopLevelDomainLength = 24;
constexpr std::size_t maximumPortDigits = 5;

const WordList& actionSchemes()
{
    // Only link() asks for these, for schemes that need no "//" after the colon. Entries must be
    // lower-case, because the scheme is lower-cased before the lookup.
    static const WordList schemes{"mailto", "tel", "sms", "facetime", "facetime-audio", "maps"};
    return schemes;
}

const WordList& webSchemes()
{
    // Only extract() is held to this list; link() takes any scheme but "file" when "//" and more
    // follow.
    static const WordList schemes{"http", "https", "ftp", "ftps", "sftp", "ssh", "ws", "wss"};
    return schemes;
}

// Endings of file names, which must not be taken for a top-level domain.
const WordList& fileExtensions()
{
    static const WordList extensions{
        "md",  "py",   "sh",  "rs",  "pl",   "ps",   "cc",  "cs",  "do",   "so",   "zip", "mov", "app",  "swift", "txt",  "js",
        "ts",  "go",   "rb",  "kt",  "gz",   "pdf",  "png", "jpg", "json", "html", "css", "doc", "docx", "xls",   "csv",  "plist",
        "yml", "yaml", "xml", "log", "lock", "h",    "m",   "c",   "o",    "a",    "d",   "pm",  "ml",   "sql",   "toml", "env",
        "bak", "tmp",  "jar", "ini", "cfg",  "conf", "mp3", "mp4", "gif",  "svg",  "dmg", "pkg", "exe",  "dll",
    };
    return extensions;
}

const WordList& knownTopLevelDomains()
{
    static const WordList domains{
        "com",  "net", "org", "io", "dev", "edu",  "gov",    "co",   "tr",    "de",   "uk",   "fr",   "nl",    "it",
        "es",   "eu",  "us",  "ca", "au",  "jp",   "ch",     "at",   "se",    "no",   "dk",   "fi",   "pl",    "be",
        "info", "biz", "me",  "tv", "xyz", "tech", "online", "site", "cloud", "blog", "news", "shop", "store",
    };
    return domains;
}

bool isLinkBoundary(char byte)
{
    return ASCIIBytes::isWhitespace(byte) || byte == '"' || byte == '\'' || byte == '<' || byte == '>' || byte == '`';
}

bool isLocalPartByte(char byte)
{
    return ASCIIBytes::isLetterOrDigit(byte) || byte == '%' || byte == '+' || byte == '-' || byte == '.' || byte == '_';
}

bool isDomainByte(char byte)
{
    return ASCIIBytes::isLetterOrDigit(byte) || byte == '-' || byte == '.';
}

// The pieces between the separators, empty ones kept.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    // "a..b" gives "a", "" and "b", and an empty text gives one empty piece. isDomain() relies on
    // this: isLabel() refuses the empty piece, and with it doubled, leading and trailing dots.
    std::vector<std::string_view> pieces;
    for (;;) {
        const std::size_t found = text.find(separator);
        pieces.push_back(text.substr(0, found));
        if (found == std::string_view::npos)
            return pieces;
        text.remove_prefix(found + 1);
    }
}

bool isLabel(std::string_view label)
{
    // The test for an empty label must come first, since front() and back() need a byte.
    if (label.empty() || label.size() > maximumLabelLength || label.front() == '-' || label.back() == '-')
        return false;
    return std::ranges::all_of(label,
                               [](char byte) { return ASCIIBytes::isNonASCII(byte) || ASCIIBytes::isLetterOrDigit(byte) || byte == '-'; });
}

} // namespace

bool isDomain(std::string_view host, bool strict)
{
    // Checked before the split, so that a long text is never cut into pieces.
    if (host.size() < minimumDomainLength || host.size() > maximumDomainLength)
        return false;
    const std::vector<std::string_view> labels = split(host, '.');
    if (labels.size() < 2 || !std::ranges::all_of(labels, isLabel))
        return false;
    const std::string_view topLevel = labels.back();
    if (topLevel.size() < minimumTopLevelDomainLength || topLevel.size() > maximumTopLevelDomainLength
        || !std::ranges::all_of(topLevel, [](char byte) { return ASCIIBytes::isLetter(byte); }))
        return false;
    if (!strict)
        return true;
    if (fileExtensions().contains(ASCIIBytes::lowercased(topLevel)))
        return false;
    // Catches a sentence end without a blank: "done.Then" has a capital in its ending and
    // lower-case letters in the host, so it is refused. "EXAMPLE.COM" has no lower-case letter and
    // passes.
    const bool capitalisedEnding = std::ranges::any_of(topLevel, ASCIIBytes::isUppercase);
    const bool lowercaseHost = std::ranges::any_of(host, [](char byte) { return byte >= 'a' && byte <= 'z'; });
    return !(capitalisedEnding && lowercaseHost);
}

bool isBareHost(std::string_view bytes)
{
    // find_first_of gives npos when there is no port, path, query or fragment; min turns that into
    // the whole length, leaving `rest` empty.
    const std::size_t hostEnd = std::min(bytes.find_first_of(":/?#"), bytes.size());
    const std::string_view host = bytes.substr(0, hostEnd);
    const std::string_view rest = bytes.substr(hostEnd);
    if (!rest.empty()) {
        if (rest.front() == ':') {
            // Starts at 1 to step over the colon. For "example.com:8080/a" the rest is ":8080/a",
            // `digits` stops at 5, the count is 4 and the next byte is "/", so the port passes.
            // After the digits only "/" or the end may follow.
            std::size_t digits = 1;
            while (digits < rest.size() && ASCIIBytes::isDigit(rest[digits]))
                ++digits;
            const std::size_t count = digits - 1;
            if (count < 1 || count > maximumPortDigits || (digits < rest.size() && rest[digits] != '/'))
                return false;
        }
        // A port, path, query or fragment is evidence enough, so the ending need not be a known
        // one: "example.museum/" passes where "example.museum" alone does not.
        return isDomain(host, true);
    }
    if (!isDomain(host, true))
        return false;
    if (host.starts_with("www."))
        return true;
    // A dot is certain to be found, because isDomain() has already required two labels.
    const std::size_t lastDot = host.find_last_of('.');
    return knownTopLevelDomains().contains(ASCIIBytes::lowercased(host.substr(lastDot + 1)));
}

std::optional<std::size_t> scheme(std::string_view bytes)
{
    if (bytes.empty() || !ASCIIBytes::isLetter(bytes.front()))
        return std::nullopt;
    for (std::size_t index = 1; index < bytes.size(); ++index) {
        const char byte = bytes[index];
        // The first colon decides. "mailto:x" gives 6, while "c:/x" gives nothing, as one letter
        // is too short for a scheme here.
        if (byte == ':')
            return index >= 2 ? std::optional(index) : std::nullopt;
        if (!ASCIIBytes::isLetterOrDigit(byte) && byte != '+' && byte != '-' && byte != '.')
            return std::nullopt;
    }
    return std::nullopt;
}

std::string normalized(std::string_view url)
{
    std::optional<URL> parsed = URL::parse(std::string(url));
    if (!parsed)
        return std::string(url);
    std::string text = parsed->text();
    for (std::optional<std::string_view> part : {parsed->scheme(), parsed->host()}) {
        if (!part)
            continue;
        const auto offset = static_cast<std::size_t>(part->data() - parsed->text().data());
        for (std::size_t index = offset; index < offset + part->size(); ++index)
            text[index] = ASCIIBytes::lowercased(text[index]);
    }
    return text;
}

std::size_t urlEnd(std::string_view bytes, std::size_t start)
{
    std::size_t end = start;
    std::size_t openParentheses = 0;
    for (; end < bytes.size(); ++end) {
        const char byte = bytes[end];
        if (isLinkBoundary(byte))
            break;
        if (byte == '(') {
            ++openParentheses;
        } else if (byte == ')') {
            if (openParentheses == 0)
                break;
            --openParentheses;
        }
    }
    // Punctuation inside the URL stays; only the run at its end is dropped, and never anything
    // before `start`.
    while (end > start && std::string_view("!,.:;?]}").find(bytes[end - 1]) != std::string_view::npos)
        --end;
    return end;
}

std::optional<std::string> link(std::string_view text)
{
    if (text.size() < minimumLinkLength || text.size() > maximumLinkLength
        || std::ranges::any_of(text, [](char byte) { return ASCIIBytes::isWhitespace(byte); }))
        return std::nullopt;
    const std::optional<std::size_t> schemeLength = scheme(text);
    // scheme() allows dots, so "example.com:8080" looks like a scheme of 11 bytes. A dot in it and
    // a digit after the colon mark it as a host with a port; "tel:123" has no dot and stays a
    // scheme.
    const bool hostWithPort = schemeLength && text.substr(0, *schemeLength).find('.') != std::string_view::npos
        && *schemeLength + 1 < text.size() && ASCIIBytes::isDigit(text[*schemeLength + 1]);
    if (!schemeLength || hostWithPort)
        return isBareHost(text) ? std::optional(normalized("https://" + std::string(text))) : std::nullopt;

    const std::string name = ASCIIBytes::lowercased(text.substr(0, *schemeLength));
    if (name == "file")
        return std::nullopt;
    const std::string_view rest = text.substr(*schemeLength + 1);
    if (rest.starts_with("//") && rest.size() > 2)
        return normalized(text);
    if (!actionSchemes().contains(name) || rest.empty())
        return std::nullopt;
    if (name == "mailto" && !email(rest.substr(0, rest.find('?'))))
        return std::nullopt;
    return name + ":" + std::string(rest);
}

std::optional<std::string> email(std::string_view text)
{
    if (text.size() < minimumEmailLength || text.size() > maximumEmailLength)
        return std::nullopt;
    const std::size_t at = text.find('@');
    // Refusing an "@" at 0 also guarantees that the local part has a first and last byte to look
    // at below.
    if (at == 0 || at == std::string_view::npos || text.find('@', at + 1) != std::string_view::npos)
        return std::nullopt;
    const std::string_view local = text.substr(0, at);
    if (local.size() > maximumLocalPartLength || local.front() == '.' || local.back() == '.'
        || !std::ranges::all_of(local, isLocalPartByte))
        return std::nullopt;
    // Not strict: after an "@" an ending such as "md" is taken as a domain, not a file name.
    if (!isDomain(text.substr(at + 1), false))
        return std::nullopt;
    return lowercased(text);
}

Extracted extract(std::string_view bytes, std::size_t limit)
{
    Extracted found;
    std::size_t index = 0;
    // One pass from left to right. Each list has its own limit, and the scan goes on until both
    // are full; a limit of 0 returns at once. A find moves `index` to its end, so nothing inside
    // it is reported again.
    while (index < bytes.size() && (found.links.size() < limit || found.emails.size() < limit)) {
        const bool linksOpen = found.links.size() < limit;
        const bool atBoundary = index == 0 || isLinkBoundary(bytes[index - 1]);
        if (linksOpen && atBoundary && bytes.substr(index).starts_with("www.")) {
            const std::size_t end = urlEnd(bytes, index + 4);
            const std::string_view candidate = bytes.substr(index, end - index);
            if (isBareHost(candidate)) {
                found.links.push_back(normalized("https://" + std::string(candidate)));
                index = end;
                continue;
            }
        }
        if (bytes[index] == '@' && index > 0 && found.emails.size() < limit) {
            std::size_t start = index;
            while (start > 0 && isLocalPartByte(bytes[start - 1]))
                --start;
            std::size_t end = index + 1;
            while (end < bytes.size() && isDomainByte(bytes[end]))
                ++end;
            while (end > index + 1 && (bytes[end - 1] == '-' || bytes[end - 1] == '.'))
                --end;
            const bool separated = start == 0 || isLinkBoundary(bytes[start - 1]) || bytes[start - 1] == ':';
            if (start < index && separated) {
                if (std::optional<std::string> address = email(bytes.substr(start, end - start))) {
                    found.emails.push_back(std::move(*address));
                    index = end;
                    continue;
                }
            }
        }
        if (linksOpen && bytes[index] == ':' && bytes.substr(index + 1).starts_with("//")) {
            std::size_t schemeStart = index;
            while (schemeStart > 0 && (ASCIIBytes::isLetter(bytes[schemeStart - 1]) || bytes[schemeStart - 1] == '+'))
                --schemeStart;
            // The walk back takes the whole run of letters, so "xhttps" is looked up as it stands
            // and refused.
            if (webSchemes().contains(ASCIIBytes::lowercased(bytes.substr(schemeStart, index - schemeStart)))) {
                const std::size_t end = urlEnd(bytes, index + 3);
                if (end >= index + 3 + 2) {
                    found.links.push_back(normalized(bytes.substr(schemeStart, end - schemeStart)));
                    index = end;
                    continue;
                }
            }
        }
        ++index;
    }
    return found;
}

} // namespace tavlo::LinkHeuristics
