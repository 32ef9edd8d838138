// The catalogue table, the small bodies that live with it (trimming, the JSON wrappers, link
// cleaning) and how each entry reads its argument. Rows whose bodies are not built yet throw
// TavloUnimplemented.
#include "TavloTransforms/TransformCatalog.h"

#include "TavloDomain/TransformError.h"
#include "TavloSupport/TavloUnimplemented.h"
#include "TavloTransforms/Base64Text.h"
#include "TavloTransforms/HTMLEscaping.h"
#include "TavloTransforms/HexDigest.h"
#include "TavloTransforms/JSONDocument.h"
#include "TavloTransforms/JSONStringEscaping.h"
#include "TavloTransforms/JWTDecoder.h"
#include "TavloTransforms/LineTransforms.h"
#include "TavloTransforms/PercentEncoding.h"
#include "TavloTransforms/TextEscapes.h"
#include "TavloTransforms/TextTransforms.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

namespace tavlo::TransformCatalog {

namespace {

using Argument = std::optional<std::string_view>;

constexpr std::int64_t defaultWrapWidth = 80;

[[noreturn]] std::string notBuiltYet(std::string_view, Argument, const Environment&)
{
    throw TavloUnimplemented();
}

// The entry of a body that reads nothing but the text.
template <std::string (*body)(std::string_view)>
std::string textOnly(std::string_view text, Argument, const Environment&)
{
    return body(text);
}

// The locale a sort uses: the argument's, else the environment's, else the root order.
std::string sortLocale(Argument argument, const Environment& environment)
{
    if (argument)
        return std::string(*argument);
    return environment.locale.value_or("");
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
        {"case.upper", "case", false, notBuiltYet},
        {"case.lower", "case", false, notBuiltYet},
        {"case.title", "case", false, notBuiltYet},
        {"case.sentence", "case", false, notBuiltYet},
        {"case.camel", "case", false, notBuiltYet},
        {"case.pascal", "case", false, notBuiltYet},
        {"case.snake", "case", false, notBuiltYet},
        {"case.kebab", "case", false, notBuiltYet},
        {"case.constant", "case", false, notBuiltYet},
        {"text.trim", "whitespace", false,
         [](std::string_view text, Argument, const Environment&) {
             return std::string(TextTransforms::trimmedText(text));
         }},
        {"text.collapseWhitespace", "whitespace", false, textOnly<TextTransforms::collapseWhitespace>},
        {"text.removeLineBreaks", "whitespace", false, textOnly<TextTransforms::removeLineBreaks>},
        {"text.removeEmptyLines", "whitespace", false, textOnly<TextTransforms::removeEmptyLines>},
        {"text.slugify", "encode", false, notBuiltYet},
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
         [](std::string_view text, Argument argument, const Environment&) {
             return LineTransforms::wrapped(text, wrapWidth(argument));
         }},
        {"quotes.smart", "quotes", false, notBuiltYet},
        {"quotes.straight", "quotes", false, notBuiltYet},
        {"encode.url", "encode", true, textOnly<percentEncodedText>},
        {"decode.url", "encode", true, textOnly<percentDecodedText>},
        {"encode.base64", "encode", true, textOnly<base64EncodedText>},
        {"decode.base64", "encode", true, textOnly<decodeBase64Text>},
        {"encode.html", "encode", true,
         [](std::string_view text, Argument, const Environment&) { return escapeHTML(text, true); }},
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
         [](std::string_view text, Argument, const Environment& environment) {
             return environment.linkCleaner.clean(text);
         }},
        {"url.queryToList", "links", false, notBuiltYet},
        {"html.toMarkdown", "markup", false, notBuiltYet},
        {"html.toText", "markup", false, notBuiltYet},
        {"markdown.toHTML", "markup", false, notBuiltYet},
        {"markdown.toText", "markup", false, notBuiltYet},
        {"json.prettify", "json", true,
         [](std::string_view text, Argument, const Environment&) { return printedJSON(text, true); }},
        {"json.minify", "json", true,
         [](std::string_view text, Argument, const Environment&) { return printedJSON(text, false); }},
        {"json.validate", "json", true,
         [](std::string_view text, Argument, const Environment&) {
             readJSON(text);
             return std::string(text);
         }},
        {"timestamp.toDate", "developer", true, notBuiltYet},
        {"date.toTimestamp", "developer", false, notBuiltYet},
        {"color.convert", "developer", false, notBuiltYet},
        {"number.toDecimal", "developer", true, notBuiltYet},
        {"number.toHex", "developer", true, notBuiltYet},
        {"number.toBinary", "developer", true, notBuiltYet},
        {"number.toOctal", "developer", true, notBuiltYet},
        {"jwt.decode", "developer", false,
         [](std::string_view text, Argument, const Environment& environment) {
             return decodeJWT(text, environment.timeZone);
         }},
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
