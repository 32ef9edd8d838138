// The catalogue table, the small bodies that live with it (trimming, the JSON wrappers, link
// cleaning, the markup conversions) and how each entry reads its argument.
#include "TavloTransforms/TransformCatalog.h"

#include "Platform/Text/ASCIICase.h"
#include "Platform/Text/LocaleCaseMapper.h"
#include "TavloDomain/TransformError.h"
#include "TavloTransforms/Base64Text.h"
#include "TavloTransforms/CaseTransforms.h"
#include "TavloTransforms/ColorConversion.h"
#include "TavloTransforms/HTMLEscaping.h"
#include "TavloTransforms/HTMLParser.h"
#include "TavloTransforms/HTMLWriter.h"
#include "TavloTransforms/HexDigest.h"
#include "TavloTransforms/JSONDocument.h"
#include "TavloTransforms/JSONStringEscaping.h"
#include "TavloTransforms/JWTDecoder.h"
#include "TavloTransforms/LineTransforms.h"
#include "TavloTransforms/MarkdownParser.h"
#include "TavloTransforms/MarkdownWriter.h"
#include "TavloTransforms/NumberBases.h"
#include "TavloTransforms/PercentEncoding.h"
#include "TavloTransforms/PlainTextWriter.h"
#include "TavloTransforms/QueryList.h"
#include "TavloTransforms/QuoteTransforms.h"
#include "TavloTransforms/Slugify.h"
#include "TavloTransforms/TextEscapes.h"
#include "TavloTransforms/TextTransforms.h"
#include "TavloTransforms/TimestampTransforms.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

namespace tavlo::TransformCatalog {

namespace {

using Argument = std::optional<std::string_view>;

constexpr std::int64_t defaultWrapWidth = 80;

// The entry of a body that reads nothing but the text.
template <std::string (*body)(std::string_view)> std::string textOnly(std::string_view text, Argument, const Environment&)
{
    return body(text);
}

// The locale a transform is asked to use: the argument's, else the environment's; none when
// neither names one (each transform says what it uses then).
Argument requestedLocale(Argument argument, const Environment& environment)
{
    if (argument)
        return argument;
    if (environment.locale)
        return *environment.locale;
    return std::nullopt;
}

// The locale a sort uses: the requested one, else the root order.
std::string sortLocale(Argument argument, const Environment& environment)
{
    return std::string(requestedLocale(argument, environment).value_or(""));
}

// The entry of upper or lower case, the whole text mapped under its case locale.
template <std::string (LocaleCaseMapper::*mapping)(std::string_view) const>
std::string mappedText(std::string_view text, Argument argument, const Environment& environment)
{
    const LocaleCaseMapper mapper(CaseTransforms::caseLocale(requestedLocale(argument, environment), text));
    return (mapper.*mapping)(text);
}

// The entry of a title or sentence casing, under the case locale of the text.
template <std::string (*body)(std::string_view, std::string_view)>
std::string casedText(std::string_view text, Argument argument, const Environment& environment)
{
    return body(text, CaseTransforms::caseLocale(requestedLocale(argument, environment), text));
}

template <CaseTransforms::IdentifierStyle style>
std::string identifierText(std::string_view text, Argument argument, const Environment& environment)
{
    return CaseTransforms::identifierLines(text, style, requestedLocale(argument, environment));
}

// The target notation of "color.convert": the argument in any case, when it names one.
std::optional<transforms::ColorNotation> colorNotation(Argument argument)
{
    if (!argument)
        return std::nullopt;
    std::string name(*argument);
    std::transform(name.begin(), name.end(), name.begin(), asciiLowercase);
    if (name == "hex")
        return transforms::ColorNotation::hex;
    if (name == "rgb")
        return transforms::ColorNotation::rgb;
    if (name == "hsl")
        return transforms::ColorNotation::hsl;
    return std::nullopt;
}

// The entry of a number base, which names itself when it refuses a text.
template <DeveloperTransforms::Base base> std::string numberInBase(std::string_view text, Argument, const Environment&)
{
    using DeveloperTransforms::Base;
    constexpr std::string_view identifier = base == Base::binary ? "number.toBinary"
        : base == Base::octal                                    ? "number.toOctal"
        : base == Base::decimal                                  ? "number.toDecimal"
                                                                 : "number.toHex";
    return DeveloperTransforms::convertNumber(text, base, identifier);
}

// The width of "lines.wrap": the argument trimmed, as an optional sign and decimal digits that fit
// in 64 bits; anything else, or no argument, gives 80.
std::int64_t wrapWidth(Argument argument)
{
    if (!argument)
        return defaultWrapWidth;
    std::string_view text = TextTransforms::trimmedText(*argument);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char byte) { return byte >= '0' && byte <= '9'; }))
        return defaultWrapWidth;
    // Read with the sign, so that the most negative number fits too.
    const std::string signedDigits = (negative ? "-" : "") + std::string(text);
    std::int64_t width = 0;
    const auto [end, error] = std::from_chars(signedDigits.data(), signedDigits.data() + signedDigits.size(), width);
    if (error != std::errc() || end != signedDigits.data() + signedDigits.size())
        return defaultWrapWidth;
    return width;
}

// The markup conversions: a reader into rich text, then a writer; they never fail.
template <std::vector<RichBlock> (*read)(std::string_view), std::string (*write)(const std::vector<RichBlock>&)>
std::string convertedMarkup(std::string_view text, Argument, const Environment&)
{
    return write(read(text));
}

JSONValue readJSON(std::string_view text)
{
    try {
        return JSONDocument::parse(text);
    } catch (const JSONDocument::ParseError& error) {
        throw TransformError::invalidInput(parseErrorMessage(error));
    }
}

std::string printedJSON(std::string_view text, bool pretty)
{
    std::string printed;
    JSONDocument::write(readJSON(text), printed, pretty, pretty ? "  " : "");
    return printed;
}

std::vector<Entry> makeEntries()
{
    return {
        {"case.upper", "case", false, mappedText<&LocaleCaseMapper::uppercased>},
        {"case.lower", "case", false, mappedText<&LocaleCaseMapper::lowercased>},
        {"case.title", "case", false, casedText<CaseTransforms::titleCased>},
        {"case.sentence", "case", false, casedText<CaseTransforms::sentenceCased>},
        {"case.camel", "case", false, identifierText<CaseTransforms::IdentifierStyle::camel>},
        {"case.pascal", "case", false, identifierText<CaseTransforms::IdentifierStyle::pascal>},
        {"case.snake", "case", false, identifierText<CaseTransforms::IdentifierStyle::snake>},
        {"case.kebab", "case", false, identifierText<CaseTransforms::IdentifierStyle::kebab>},
        {"case.constant", "case", false, identifierText<CaseTransforms::IdentifierStyle::constant>},
        {"text.trim", "whitespace", false,
         [](std::string_view text, Argument, const Environment&) { return std::string(TextTransforms::trimmedText(text)); }},
        {"text.collapseWhitespace", "whitespace", false, textOnly<TextTransforms::collapseWhitespace>},
        {"text.removeLineBreaks", "whitespace", false, textOnly<TextTransforms::removeLineBreaks>},
        {"text.removeEmptyLines", "whitespace", false, textOnly<TextTransforms::removeEmptyLines>},
        {"text.slugify", "encode", false, textOnly<TextTransforms::slugify>},
        {"lines.sort", "lines", false,
         [](std::string_view text, Argument argument, const Environment& environment) {
             return LineTransforms::sorted(text, sortLocale(argument, environment), false);
         }},
        {"lines.sortDescending", "lines", false,
         [](std::string_view text, Argument argument, const Environment& environment) {
             return LineTransforms::sorted(text, sortLocale(argument, environment), true);
         }},
        {"lines.unique", "lines", false, textOnly<LineTransforms::unique>},
        {"lines.reverse", "lines", true, textOnly<LineTransforms::reversed>},
        {"lines.number", "lines", false, textOnly<LineTransforms::numbered>},
        {"lines.join", "lines", false,
         [](std::string_view text, Argument argument, const Environment&) {
             return LineTransforms::joined(text, argument.value_or(", "));
         }},
        {"lines.wrap", "lines", false,
         [](std::string_view text, Argument argument, const Environment&) { return LineTransforms::wrapped(text, wrapWidth(argument)); }},
        {"quotes.smart", "quotes", false,
         [](std::string_view text, Argument argument, const Environment& environment) {
             return QuoteTransforms::smartQuotes(text, requestedLocale(argument, environment));
         }},
        {"quotes.straight", "quotes", false, textOnly<QuoteTransforms::straightQuotes>},
        {"encode.url", "encode", true, textOnly<percentEncodedText>},
        {"decode.url", "encode", true, textOnly<percentDecodedText>},
        {"encode.base64", "encode", true, textOnly<base64EncodedText>},
        {"decode.base64", "encode", true, textOnly<decodeBase64Text>},
        {"encode.html", "encode", true, [](std::string_view text, Argument, const Environment&) { return escapeHTML(text, true); }},
        {"decode.html", "encode", true, textOnly<decodeHTMLEntities>},
        {"escape.json", "escape", true, textOnly<escapeJSONString>},
        {"unescape.json", "escape", true, textOnly<unescapeJSONString>},
        {"escape.shell", "escape", true, textOnly<shellEscaped>},
        {"escape.regex", "escape", true, textOnly<regexEscaped>},
        {"hash.md5", "hash", false,
         [](std::string_view text, Argument, const Environment&) { return hexDigest(text, HashAlgorithm::md5); }},
        {"hash.sha1", "hash", false,
         [](std::string_view text, Argument, const Environment&) { return hexDigest(text, HashAlgorithm::sha1); }},
        {"hash.sha256", "hash", false,
         [](std::string_view text, Argument, const Environment&) { return hexDigest(text, HashAlgorithm::sha256); }},
        {"url.clean", "links", false,
         [](std::string_view text, Argument, const Environment& environment) { return environment.linkCleaner.clean(text); }},
        {"url.queryToList", "links", false, textOnly<queryToList>},
        {"html.toMarkdown", "markup", false, convertedMarkup<HTMLParser::blocksFromHTML, renderMarkdown>},
        {"html.toText", "markup", false, convertedMarkup<HTMLParser::blocksFromHTML, renderPlainText>},
        {"markdown.toHTML", "markup", false, convertedMarkup<MarkdownParser::blocks, renderHTML>},
        {"markdown.toText", "markup", false, convertedMarkup<MarkdownParser::blocks, renderPlainText>},
        {"json.prettify", "json", true, [](std::string_view text, Argument, const Environment&) { return printedJSON(text, true); }},
        {"json.minify", "json", true, [](std::string_view text, Argument, const Environment&) { return printedJSON(text, false); }},
        {"json.validate", "json", true,
         [](std::string_view text, Argument, const Environment&) {
             readJSON(text);
             return std::string(text);
         }},
        {"timestamp.toDate", "developer", true,
         [](std::string_view text, Argument, const Environment& environment) { return timestampToDate(text, environment.timeZone); }},
        {"date.toTimestamp", "developer", false,
         [](std::string_view text, Argument, const Environment& environment) { return dateToTimestamp(text, environment.timeZone); }},
        {"color.convert", "developer", false,
         [](std::string_view text, Argument argument, const Environment&) {
             return transforms::convertColor(text, colorNotation(argument));
         }},
        {"number.toDecimal", "developer", true, numberInBase<DeveloperTransforms::Base::decimal>},
        {"number.toHex", "developer", true, numberInBase<DeveloperTransforms::Base::hexadecimal>},
        {"number.toBinary", "developer", true, numberInBase<DeveloperTransforms::Base::binary>},
        {"number.toOctal", "developer", true, numberInBase<DeveloperTransforms::Base::octal>},
        {"jwt.decode", "developer", false,
         [](std::string_view text, Argument, const Environment& environment) { return decodeJWT(text, environment.timeZone); }},
    };
}

} // namespace

const std::vector<Entry>& entries()
{
    static const std::vector<Entry> table = makeEntries();
    return table;
}

const Entry* entry(std::string_view id)
{
    static const std::unordered_map<std::string_view, const Entry*> lookup = [] {
        std::unordered_map<std::string_view, const Entry*> byIdentifier;
        for (const Entry& candidate : entries())
            byIdentifier.emplace(candidate.id, &candidate);
        return byIdentifier;
    }();
    const auto found = lookup.find(id);
    return found == lookup.end() ? nullptr : found->second;
}

} // namespace tavlo::TransformCatalog
