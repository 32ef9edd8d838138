// The analyser's cascade, stage by stage in the order the header lists.
#include "TavloDetection/TextAnalyzer.h"

#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/Hexadecimal.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "TavloDetection/AddressHeuristics.h"
#include "TavloDetection/CharacterWalk.h"
#include "TavloDetection/CodeLanguageGuesser.h"
#include "TavloDetection/ColorNotation.h"
#include "TavloDetection/EmojiHeuristics.h"
#include "TavloDetection/IdentifierHeuristics.h"
#include "TavloDetection/LinkHeuristics.h"
#include "TavloDetection/MarkdownSignals.h"
#include "TavloDetection/PathHeuristics.h"
#include "TavloDetection/PhoneHeuristics.h"
#include "TavloDetection/ShellHeuristics.h"
#include "TavloDetection/StackTrace.h"
#include "TavloDetection/StructuredShape.h"
#include "TavloDetection/UTF16Index.h"

#include <algorithm>

namespace tavlo {

namespace {

constexpr std::size_t shortTextLength = 2048;
constexpr std::size_t signalWindow = 8192;
constexpr std::size_t extractionLimit = 8;
constexpr std::size_t maximumFacets = 12;
constexpr std::size_t maximumDataDetectionUnits = 400;
constexpr std::size_t maximumWholeTextDataLines = 6;
// The share of the text's UTF-16 units that a single match must span: in a 50-unit text the
// threshold is 42.5, so 43 units pass and 42 do not.
constexpr double wholeTextCoverage = 0.85;
// A code guess scoring 7 gives way to Markdown when the text also looks like Markdown; one scoring
// 8 does not.
constexpr int confidentCodeScore = 8;

using Analysis = TextAnalyzer::Analysis;

// An ordered list of facets that takes each kind and value once, and at most twelve in all.
class FacetList {
public:
    // Once the list is full, further facets are dropped silently, so whatever is added first has
    // priority.
    void add(Facet facet)
    {
        if (facets_.size() < maximumFacets && std::ranges::find(facets_, facet) == facets_.end())
            facets_.push_back(std::move(facet));
    }

    // Moves the facets out, so it has to be the last call on the list.
    std::vector<Facet> take() { return std::move(facets_); }

private:
    std::vector<Facet> facets_;
};

Analysis answer(ContentKind kind, std::vector<Facet> facets = {})
{
    return Analysis{kind, std::move(facets)};
}

// The text's first and last bytes that are not ASCII blanks; none for a blank text.
std::optional<std::pair<char, char>> frame(std::string_view text)
{
    const auto first = std::ranges::find_if_not(text, ASCIIBytes::isWhitespace);
    if (first == text.end())
        return std::nullopt;
    // A non-blank byte is known to exist by now, so the backward search cannot run off the front.
    // A text of one such byte returns it twice: a lone opening brace gives two opening braces and
    // matches no frame.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), ASCIIBytes::isWhitespace);
    return std::pair(*first, *last);
}

// Characters that a date or phone number written only in digits and separators consists of.
bool isNumeralOrSeparator(std::string_view character)
{
    if (hasNumericType(firstCodePoint(character)))
        return true;
    return character.size() == 1 && std::string_view(".-/: ").find(character.front()) != std::string_view::npos;
}

// Bytes that may continue a token once it has begun. The hash sign is not among them, so a second
// one ends the token.
bool isTimeTokenByte(char byte)
{
    return hexDigitValue(byte) >= 0 || byte == '.' || byte == ':' || byte == '-' || byte == '/';
}

// The position must lie inside the bytes. A token begins at a hex digit or a hash sign, and only
// at the start of the text or after a blank or one of the listed marks: in id=ab12 the a qualifies
// because of the equals sign, while in xab12 it does not, as it stands inside a word.
bool mayStartToken(std::string_view bytes, std::size_t position)
{
    const char byte = bytes[position];
    if (hexDigitValue(byte) < 0 && byte != '#')
        return false;
    if (position == 0)
        return true;
    const char before = bytes[position - 1];
    return ASCIIBytes::isWhitespace(before) || std::string_view("\"'(,:=[").find(before) != std::string_view::npos;
}

// The default covers dates, the one remaining kind that dataDetectionKinds asks for. A kind added
// there needs its own case here, or it would be reported as a date.
ContentKind kindOf(FacetKind detected)
{
    switch (detected) {
    case FacetKind::phone:
        return ContentKind::phone;
    case FacetKind::address:
        return ContentKind::address;
    default:
        return ContentKind::date;
    }
}

} // namespace

Analysis TextAnalyzer::analyze(std::string_view text) const
{
    // A negative limit counts as 0. Every non-empty text is then over-long and is cut to nothing,
    // which gives plain text without facets.
    const auto deepLength = static_cast<std::size_t>(std::max<std::int64_t>(rules.maxTextLengthForDeepDetection, 0));
    const bool overLong = text.size() > deepLength;
    // A character cut at the boundary becomes U+FFFD.
    const std::string cut = overLong ? repairedUTF8(text.substr(0, deepLength)) : std::string();
    // The trimmed view points into either the caller's text or the repaired cut, so both must
    // outlive this object and every stage that reads it.
    Working working{trimmedWhiteSpace(overLong ? std::string_view(cut) : text), std::nullopt};
    if (working.trimmed.empty())
        return answer(ContentKind::text);

    // An over-long text skips the short-text tests even when its cut is under 2048 bytes, because
    // what is left is only the beginning of something larger. The frame test gets the whole text,
    // since the cut has lost the real last byte.
    if (overLong) {
        if (std::optional<Analysis> framed = classifyOversizedText(text))
            return *framed;
    } else if (working.trimmed.size() <= shortTextLength) {
        if (std::optional<Analysis> single = classifyShortText(working))
            return *single;
    }
    if (std::optional<Analysis> structured = classifyStructure(working))
        return *structured;
    // Reached when no stage has answered; for an over-long text the facets come from the cut
    // alone.
    return answer(ContentKind::text, collectFacets(working));
}

// The facets reported here follow from the two end bytes alone; no parser confirms them. With no
// matching frame the cut text goes on to classifyStructure.
std::optional<Analysis> TextAnalyzer::classifyOversizedText(std::string_view text) const
{
    if (!rules.isEnabled(Detector::structuredData))
        return std::nullopt;
    const std::optional<std::pair<char, char>> ends = frame(text);
    if (!ends)
        return std::nullopt;
    if (ends->first == '<' && ends->second == '>')
        return answer(ContentKind::code, {{FacetKind::xml, "valid"}, {FacetKind::codeLanguage, "xml"}});
    if (ends->first == '[' && ends->second == ']')
        return answer(ContentKind::json, {{FacetKind::json, "array"}});
    if (ends->first == '{' && ends->second == '}')
        return answer(ContentKind::json, {{FacetKind::json, "object"}});
    return std::nullopt;
}

// The first test that succeeds decides the kind, so the order settles texts that several tests
// would accept. An empty result passes the text on to the structure stage.
std::optional<Analysis> TextAnalyzer::classifyShortText(Working& text) const
{
    const std::string_view trimmed = text.trimmed;
    // Unicode gives ASCII digits the emoji property too, so requiring a non-ASCII byte keeps a
    // text such as 123 from being judged as emoji at all.
    if (rules.isEnabled(Detector::emoji) && std::ranges::any_of(trimmed, ASCIIBytes::isNonASCII) && EmojiHeuristics::isEmojiOnly(trimmed))
        return answer(ContentKind::emoji);

    // The text is already trimmed, so a line feed found here separates real lines, and the tests
    // for single values are skipped.
    if (trimmed.find('\n') == std::string_view::npos) {
        if (rules.isEnabled(Detector::color)) {
            if (auto color = detection::ColorNotation::parse(trimmed, rules.treatHexAsColor))
                return answer(ContentKind::color, {{FacetKind::color, *color}});
        }
        if (rules.isEnabled(Detector::email)) {
            if (auto email = LinkHeuristics::email(trimmed))
                return answer(ContentKind::email, {{FacetKind::email, *email}});
        }
        // An explicit telephone prefix is tried ahead of the link test, which would otherwise see
        // the text first. A number without the prefix waits until the date and identifier tests
        // have declined it.
        const bool telephoneLink =
            ASCIIBytes::startsWithIgnoringCase(trimmed, "tel:") || ASCIIBytes::startsWithIgnoringCase(trimmed, "tel ");
        if (rules.isEnabled(Detector::phone) && telephoneLink) {
            if (auto phone = PhoneHeuristics::phoneNumber(trimmed))
                return answer(ContentKind::phone, {{FacetKind::phone, *phone}});
        }
        if (rules.isEnabled(Detector::link)) {
            if (auto link = LinkHeuristics::link(trimmed))
                return answer(ContentKind::link, {{FacetKind::link, *link}});
        }
        if (rules.isEnabled(Detector::filePath)) {
            if (auto path = PathHeuristics::filePath(trimmed))
                return answer(ContentKind::filePath, {{FacetKind::filePath, *path}});
        }
        if (rules.isEnabled(Detector::date)) {
            if (auto date = dates.recognize(trimmed))
                return answer(ContentKind::date, {{FacetKind::date, *date}});
        }
        // An identifier does not have a kind of its own: the text stays plain text and carries the
        // identifier as its one facet.
        if (rules.isEnabled(Detector::identifier)) {
            if (auto identifier = IdentifierHeuristics::identifier(trimmed))
                return answer(ContentKind::text, {*identifier});
        }
        if (rules.isEnabled(Detector::phone)) {
            if (auto phone = PhoneHeuristics::phoneNumber(trimmed))
                return answer(ContentKind::phone, {{FacetKind::phone, *phone}});
        }
    }

    // Commands and postal addresses may span several lines, so these tests stand outside the
    // single-line block.
    if (rules.isEnabled(Detector::shellCommand)) {
        if (auto command = ShellHeuristics::shellCommand(trimmed))
            return answer(ContentKind::code, {{FacetKind::shellCommand, *command}, {FacetKind::codeLanguage, "shell"}});
    }
    if (rules.isEnabled(Detector::address)) {
        if (auto address = AddressHeuristics::address(trimmed))
            return answer(ContentKind::address, {{FacetKind::address, *address}});
    }
    return detectWholeTextData(text);
}

std::optional<Analysis> TextAnalyzer::detectWholeTextData(Working& text) const
{
    const std::string_view trimmed = text.trimmed;
    const std::set<FacetKind> kinds = dataDetectionKinds();
    if (kinds.empty())
        return std::nullopt;
    // Counting stops just past the limit: a text of 2000 ASCII letters yields 401, which is enough
    // to refuse it.
    const std::size_t units = utf16Length(trimmed, maximumDataDetectionUnits);
    if (units > maximumDataDetectionUnits)
        return std::nullopt;
    // Blank lines do not count: six lines with content pass however many empty ones stand between
    // them, and a seventh ends the stage.
    if (ASCIIBytes::nonEmptyPieceCount(trimmed, '\n') > maximumWholeTextDataLines)
        return std::nullopt;
    // A text of only numerals and separators (a date with slashes and a time) is left to the
    // single-text tests.
    CharacterWalk walk(trimmed);
    bool onlyNumerals = true;
    // One other character is enough to stop the walk: 12/05/2024 10:30 runs to its end and is left
    // alone, while May 5 2024 stops at the M and goes on to the detector.
    while (std::optional<std::string_view> character = walk.next()) {
        if (!isNumeralOrSeparator(*character)) {
            onlyNumerals = false;
            break;
        }
    }
    if (onlyNumerals)
        return std::nullopt;
    // Match lengths are compared with the UTF-16 count, so they must be in the same units; byte
    // lengths would overstate any match with non-ASCII characters.
    for (const DataDetection::Match& match : detectedData(text)) {
        if (static_cast<double>(match.length) >= wholeTextCoverage * static_cast<double>(units))
            return answer(kindOf(match.kind), {{match.kind, match.value}});
    }
    return std::nullopt;
}

std::optional<Analysis> TextAnalyzer::classifyStructure(Working& text) const
{
    const std::string_view trimmed = text.trimmed;
    // Only the Markdown scan is limited to this window; the shape, stack trace and code tests get
    // the whole trimmed text. The cut is made by bytes and may fall inside a character.
    const std::string_view signalBytes = trimmed.substr(0, signalWindow);
    if (rules.isEnabled(Detector::structuredData)) {
        // A detected shape does not always end the stage: HTML with the code switch off, and YAML
        // with strong Markdown signals, fall through to the tests below.
        if (std::optional<StructuredShape> detected = StructuredShape::detect(trimmed, rules.maxTextLengthForDeepDetection)) {
            const auto& shape = detected->shape;
            if (const auto* json = std::get_if<StructuredShape::JSON>(&shape))
                return answer(ContentKind::json, {{FacetKind::json, json->root}});
            if (const auto* xml = std::get_if<StructuredShape::XML>(&shape))
                return answer(ContentKind::code,
                              {{FacetKind::xml, xml->wellFormed ? "valid" : "invalid"}, {FacetKind::codeLanguage, "xml"}});
            if (const auto* csv = std::get_if<StructuredShape::CSV>(&shape))
                return answer(ContentKind::text, {{FacetKind::csv, csv->delimiter}});
            // Broken JSON is reported as code, so the JSON kind from this stage means that the
            // shape test accepted the text.
            if (std::holds_alternative<StructuredShape::InvalidJSON>(shape))
                return answer(ContentKind::code, {{FacetKind::json, "invalid"}});
            if (std::holds_alternative<StructuredShape::HTML>(shape) && rules.isEnabled(Detector::code))
                return answer(ContentKind::code, {{FacetKind::codeLanguage, "html"}});
            if (std::holds_alternative<StructuredShape::YAML>(shape)) {
                // A Markdown document with front matter is not YAML.
                const MarkdownSignals signals = MarkdownSignals::scan(signalBytes);
                // Two fence markers make a complete fenced block and so point to Markdown; a
                // single one does not. This scan runs even when the Markdown switch is off.
                if (signals.fenceMarkers <= 1 && signals.links == 0 && signals.tableRules == 0)
                    return answer(ContentKind::code, {{FacetKind::yaml, "yaml"}, {FacetKind::codeLanguage, "yaml"}});
            }
        }
    }
    if (rules.isEnabled(Detector::stackTrace)) {
        if (auto language = StackTrace::language(trimmed))
            return answer(ContentKind::code, {{FacetKind::stackTrace, *language}});
    }
    const MarkdownSignals signals = rules.isEnabled(Detector::markdown) ? MarkdownSignals::scan(signalBytes) : MarkdownSignals{};
    const bool markdownLike = signals.isMarkdown();
    // A fenced block, a link or a table rule settles the matter before the code guesser runs, so a
    // document that contains code samples is not taken for source code. Weaker Markdown signals
    // have to compete with the guess below.
    if (markdownLike && (signals.fenceMarkers > 1 || signals.links >= 1 || signals.tableRules >= 1))
        return markdownClassification(text);
    if (rules.isEnabled(Detector::code)) {
        if (auto guess = CodeLanguageGuesser::guess(trimmed)) {
            if (guess->score < confidentCodeScore && markdownLike)
                return markdownClassification(text);
            return answer(ContentKind::code, {{FacetKind::codeLanguage, std::string(rawValue(guess->language))}});
        }
    }
    // Weak Markdown signals decide here when the code switch is off or the guesser had no answer.
    if (markdownLike)
        return markdownClassification(text);
    return std::nullopt;
}

Analysis TextAnalyzer::markdownClassification(Working& text) const
{
    // The marker goes in first so that the cut to twelve cannot remove it: with twelve collected
    // facets the list reaches thirteen, and the last collected one is dropped.
    std::vector<Facet> facets{{FacetKind::markdown, "markdown"}};
    for (Facet& facet : collectFacets(text))
        facets.push_back(std::move(facet));
    facets.resize(std::min(facets.size(), maximumFacets));
    return answer(ContentKind::text, std::move(facets));
}

// Sources are added in order of priority, because FacetList stops at twelve: eight distinct links
// and eight distinct e-mails fill it with all the links and four of the e-mails, leaving no room
// for detector matches or tokens.
std::vector<Facet> TextAnalyzer::collectFacets(Working& text) const
{
    const std::string_view trimmed = text.trimmed;
    FacetList facets;
    const bool links = rules.isEnabled(Detector::link);
    const bool emails = rules.isEnabled(Detector::email);
    if (links || emails) {
        // One extraction serves both switches; the results for a kind that is switched off are
        // simply not used.
        LinkHeuristics::Extracted extracted = LinkHeuristics::extract(trimmed, extractionLimit);
        if (links) {
            for (std::string& link : extracted.links)
                facets.add({FacetKind::link, std::move(link)});
        }
        if (emails) {
            for (std::string& email : extracted.emails)
                facets.add({FacetKind::email, std::move(email)});
        }
    }
    // The matches are copied because the list belongs to the working text's cache.
    for (const DataDetection::Match& match : detectedData(text))
        facets.add({match.kind, match.value});
    if ((rules.isEnabled(Detector::color) && rules.treatHexAsColor) || rules.isEnabled(Detector::identifier)) {
        for (Facet& facet : scanTokenFacets(trimmed.substr(0, signalWindow)))
            facets.add(std::move(facet));
    }
    return facets.take();
}

// Walks the bytes once, left to right, taking the longest run of token bytes at each possible
// start. The limit of twelve counts repeats as well, since duplicates are removed only later, by
// FacetList.
std::vector<Facet> TextAnalyzer::scanTokenFacets(std::string_view bytes) const
{
    const bool hexColors = rules.isEnabled(Detector::color) && rules.treatHexAsColor;
    const bool identifiers = rules.isEnabled(Detector::identifier);
    std::vector<Facet> found;
    std::size_t position = 0;
    while (position < bytes.size() && found.size() < maximumFacets) {
        if (!mayStartToken(bytes, position)) {
            ++position;
            continue;
        }
        std::size_t end = position + 1;
        while (end < bytes.size() && isTimeTokenByte(bytes[end]))
            ++end;
        while (end > position + 1 && (bytes[end - 1] == '.' || bytes[end - 1] == ':'))
            --end;
        const std::string_view token = bytes.substr(position, end - position);
        position = end;
        // In deadline the token bytes dead run into an l, so nothing is reported, and the rest of
        // the word cannot start a token because each byte follows a letter.
        if (end < bytes.size() && ASCIIBytes::isLetterOrDigit(bytes[end]))
            continue; // the token runs into a word

        // At least one letter is required, so #1234, which may just as well be a numbered
        // reference, is not taken for a colour.
        if (token.front() == '#' && hexColors && std::ranges::any_of(token.substr(1), ASCIIBytes::isLetter)) {
            if (auto color = detection::ColorNotation::hexColor(token.substr(1), false)) {
                found.push_back({FacetKind::color, *color});
                continue;
            }
        }
        if (!identifiers)
            continue;
        if (auto uuid = IdentifierHeuristics::uuid(token)) {
            found.push_back({FacetKind::uuid, *uuid});
        } else if (token.size() >= 7 && token.find_first_of(".:") != std::string_view::npos) {
            if (auto address = IdentifierHeuristics::ipAddress(token))
                found.push_back({FacetKind::ipAddress, *address});
        }
    }
    return found;
}

// An empty result is cached too, so a text without matches is not searched twice. The reference
// stays valid as long as the working text does, and dataDetection must be set, as it is used
// without a test.
const std::vector<DataDetection::Match>& TextAnalyzer::detectedData(Working& text) const
{
    if (!text.detected)
        text.detected = dataDetection->matches(text.trimmed, dataDetectionKinds(), dates.now);
    return *text.detected;
}

std::set<FacetKind> TextAnalyzer::dataDetectionKinds() const
{
    std::set<FacetKind> kinds;
    for (auto [detector, kind] : {std::pair(Detector::phone, FacetKind::phone), std::pair(Detector::address, FacetKind::address),
                                  std::pair(Detector::date, FacetKind::date)}) {
        if (rules.isEnabled(detector))
            kinds.insert(kind);
    }
    return kinds;
}

} // namespace tavlo
