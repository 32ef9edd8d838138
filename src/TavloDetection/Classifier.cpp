// Classification step by step: types, files, a copy without text, a captioned image,
// then the text's one-time code, secrets and analysis, and last the concealed floor and clean-up.
#include "TavloDetection/Classifier.h"

#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/LocaleRegion.h"
#include "Platform/Text/TextError.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UserPatterns.h"
#include "TavloDetection/CharacterWalk.h"
#include "TavloDetection/LinkHeuristics.h"
#include "TavloDetection/LinuxDataDetector.h"
#include "TavloDetection/OneTimeCodeDetector.h"
#include "TavloDetection/PathHeuristics.h"
#include "TavloDetection/SensitiveDetector.h"
#include "TavloDetection/TextAnalyzer.h"

#include <algorithm>
#include <unordered_set>

namespace tavlo {

namespace {

using TypeSet = std::unordered_set<std::string_view>;

// The caption length is in bytes, the detail lengths are in characters kept.
constexpr std::size_t mostFilePaths = 16;
constexpr std::size_t longestCaption = 2048;
constexpr std::size_t mostCaptionWords = 6;
constexpr std::size_t fewestDetailCharacters = 8;
constexpr std::size_t detailCharacters = 4;
constexpr std::string_view concealedType = "org.nspasteboard.ConcealedType";
constexpr std::string_view fileURLType = "public.file-url";

const TypeSet& fileURLTypes()
{
    static const TypeSet types{"public.file-url", "NSFilenamesPboardType"};
    return types;
}

const TypeSet& imageTypes()
{
    static const TypeSet types{"public.png",
                               "public.tiff",
                               "public.jpeg",
                               "public.heic",
                               "public.heif",
                               "com.compuserve.gif",
                               "org.webmproject.webp",
                               "com.microsoft.bmp",
                               "public.svg-image",
                               "public.image",
                               "Apple PNG pasteboard type",
                               "NSTIFFPboardType",
                               "public.camera-raw-image",
                               "com.adobe.raw-image"};
    return types;
}

const TypeSet& pdfTypes()
{
    static const TypeSet types{"com.adobe.pdf", "Apple PDF pasteboard type"};
    return types;
}

const TypeSet& richTextTypes()
{
    static const TypeSet types{"public.rtf",           "public.html",
                               "com.apple.flat-rtfd",  "com.apple.rtfd",
                               "NSRTFPboardType",      "Apple HTML pasteboard type",
                               "com.apple.webarchive", "NeXT Rich Text Format v1.0 pasteboard type"};
    return types;
}

const TypeSet& colorTypes()
{
    static const TypeSet types{"com.apple.cocoa.pasteboard.color", "NSColor pasteboard type"};
    return types;
}

// Every type the snapshot declares or delivers.
TypeSet typesOf(const PasteboardSnapshot& snapshot)
{
    // The set holds views into the snapshot's strings, not copies, so it must not outlive the
    // snapshot. A type both declared and delivered appears once.
    TypeSet types(snapshot.declaredTypes.begin(), snapshot.declaredTypes.end());
    for (const PasteboardItemSnapshot& item : snapshot.items) {
        for (const PasteboardRepresentation& representation : item.representations)
            types.insert(representation.type);
    }
    return types;
}

bool meets(const TypeSet& types, const TypeSet& wanted)
{
    return std::ranges::any_of(types, [&wanted](std::string_view type) { return wanted.contains(type); });
}

Classification classification(ContentKind kind, std::vector<Facet> facets = {})
{
    return Classification{kind, std::move(facets), Sensitivity::none, std::nullopt, std::nullopt};
}

// The paths of the "public.file-url" representations, in item and representation order.
std::vector<Facet> filePathFacets(const PasteboardSnapshot& snapshot)
{
    std::vector<Facet> facets;
    for (const PasteboardItemSnapshot& item : snapshot.items) {
        for (const PasteboardRepresentation& representation : item.representations) {
            // Tested before each representation, so reading stops as soon as sixteen paths are
            // kept. Representations that yield no path do not count towards the limit.
            if (facets.size() == mostFilePaths)
                return facets;
            // Narrower than fileURLTypes: a copy with only "NSFilenamesPboardType" is still a
            // file, but gets no path facets.
            if (representation.type != fileURLType)
                continue;
            const std::string_view data(reinterpret_cast<const char*>(representation.data.data()), representation.data.size());
            // Bytes that are not UTF-8 are skipped rather than repaired, since a repaired path
            // would name a different file.
            if (!isValidUTF8(data))
                continue;
            std::string url(trimmedWhiteSpace(data));
            // Zero bytes are taken out wherever they stand, before the URL is read.
            std::erase(url, '\0');
            if (std::optional<std::string> path = PathHeuristics::fileURLPath(url))
                facets.push_back({FacetKind::filePath, std::move(*path)});
        }
    }
    return facets;
}

// An image or PDF copy whose text is a caption (one line of at most 2048 bytes and six words)
// keeps its kind, with the caption's link as a facet.
std::optional<Classification> captioned(ContentKind kind, std::string_view text, const DetectionRules& rules)
{
    // Trimming first means a line break at the end of a caption does not make it two lines. No
    // result tells the caller to classify the text as text instead.
    const std::string_view trimmed = trimmedWhiteSpace(text);
    if (trimmed.size() > longestCaption || trimmed.find('\n') != std::string_view::npos)
        return std::nullopt;
    // Empty pieces are not counted, so "two  words" with a double space is two words.
    if (ASCIIBytes::nonEmptyPieceCount(trimmed, ' ') > mostCaptionWords)
        return std::nullopt;
    std::vector<Facet> facets;
    if (rules.isEnabled(Detector::link)) {
        // A switched-off link detector leaves the caption test as it is and only drops the facet.
        if (std::optional<std::string> link = LinkHeuristics::link(repairedUTF8(trimmed)))
            facets.push_back({FacetKind::link, std::move(*link)});
    }
    return classification(kind, std::move(facets));
}

// The part of a text that the recognisers read, as valid UTF-8: the whole text when it is within
// the longest limit of the rules, else that many bytes and the rest of the character they end in.
std::string examinedPart(std::string_view text, std::size_t limit)
{
    std::size_t end = std::min(limit, text.size());
    // Steps over UTF-8 continuation bytes (10xxxxxx) so the cut does not split a character. With
    // limit 4, "abcé" is cut after its fifth byte, because the fourth only begins "é". Three extra
    // bytes are enough for the longest character, and the bound stops a malformed run of
    // continuation bytes from stretching the part.
    while (end < text.size() && end < limit + 3 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        ++end;
    return repairedUTF8(text.substr(0, end));
}

// Higher wins when a text holds several secrets; secretDescription compares these numbers, and
// only their order matters.
int priorityOf(SensitiveMatch::Kind::Case kind)
{
    using Case = SensitiveMatch::Kind::Case;
    switch (kind) {
    case Case::privateKey:
        return 9;
    case Case::apiKey:
        return 8;
    case Case::jwt:
        return 7;
    case Case::seedPhrase:
        return 6;
    case Case::creditCard:
        return 5;
    case Case::nationalID:
        return 4;
    case Case::iban:
        return 3;
    case Case::password:
        return 2;
    case Case::highEntropySecret:
        return 1;
    }
    // Reached only by a value outside the listed kinds, which then ranks below them all.
    return 0;
}

// The last four ASCII letters and digits of a card number or IBAN, when it has at least eight.
std::optional<std::string> lastFourDetail(std::string_view matched)
{
    std::string kept;
    CharacterWalk walk(matched);
    while (std::optional<std::string_view> character = walk.next()) {
        // Spaces, dashes and characters of more than one byte are left out, so "AB12 3456 7890"
        // keeps twelve characters and gives "7890".
        if (character->size() == 1 && ASCIIBytes::isLetterOrDigit(character->front()))
            kept += *character;
    }
    // A shorter match gets no detail, since four characters would show more than half of it. The
    // test also keeps the subtraction below from underflowing.
    if (kept.size() < fewestDetailCharacters)
        return std::nullopt;
    return kept.substr(kept.size() - detailCharacters);
}

// The text must be the one the matches were found in, because card and IBAN details are cut out by
// the match's byte offsets. substr throws when the start lies beyond the text; secretDescription
// drops such matches beforehand.
SecretDescription describe(const SensitiveMatch& match, std::string_view text)
{
    using Case = SensitiveMatch::Kind::Case;
    using Kind = SecretDescription::Kind;
    const std::string& payload = match.kind.payload;
    switch (match.kind.which) {
    case Case::apiKey:
        // An empty payload becomes no detail here, whereas a national ID passes its payload on as
        // it is.
        return {Kind::apiKey, payload.empty() ? std::nullopt : std::optional(payload)};
    case Case::nationalID:
        return {Kind::nationalID, payload};
    case Case::creditCard:
        return {Kind::creditCard, lastFourDetail(text.substr(match.start, match.length()))};
    case Case::iban:
        return {Kind::iban, lastFourDetail(text.substr(match.start, match.length()))};
    case Case::privateKey:
        return {Kind::privateKey, std::nullopt};
    case Case::jwt:
        return {Kind::jwt, std::nullopt};
    case Case::password:
        return {Kind::password, std::nullopt};
    case Case::seedPhrase:
        return {Kind::seedPhrase, std::nullopt};
    case Case::highEntropySecret:
        return {Kind::highEntropySecret, std::nullopt};
    }
    return {Kind::highEntropySecret, std::nullopt};
}

// Falls back in two steps: a calendar that cannot be made for the zone is made for UTC, and a
// detector that cannot be made is left null. Calendar and detector are given the same zone either
// way.
std::shared_ptr<const DataDetection> platformDataDetection(std::string_view timeZoneIdentifier, std::string_view localeIdentifier)
{
    std::optional<Calendar> calendar;
    std::string zone(timeZoneIdentifier);
    try {
        calendar.emplace(zone, localeIdentifier);
    } catch (const TextError&) {
        zone = "UTC";
        // A second failure, for instance over the locale, is not caught here and leaves the
        // function as an exception.
        calendar.emplace(zone, localeIdentifier);
    }
    std::shared_ptr<const DataDetector> detector;
    try {
        detector = std::make_shared<LinuxDataDetector>(zone, localeIdentifier);
    } catch (const TextError&) {
        // Like the platform's detector that refuses to be made: classification goes on without it.
    }
    return std::make_shared<DataDetection>(std::move(detector), std::move(*calendar));
}

} // namespace

Classifier::Classifier(DetectionRules rules, const TimeSource& time, std::string_view timeZoneIdentifier, std::string_view localeIdentifier)
    : Classifier(std::move(rules), time, platformDataDetection(timeZoneIdentifier, localeIdentifier), localeIdentifier)
{
}

// Takes the data detection ready made; the other constructor builds it and delegates here. The
// month-first flag is set for the region US alone and goes to the date recogniser of each text.
Classifier::Classifier(DetectionRules rules, const TimeSource& time, std::shared_ptr<const DataDetection> dataDetection,
                       std::string_view localeIdentifier)
    : rules_(std::move(rules)), time_(time), dataDetection_(std::move(dataDetection)), monthFirst_(regionOfLocale(localeIdentifier) == "US")
{
}

Task<Classification> Classifier::classify(std::shared_ptr<const PasteboardSnapshot> snapshot, SharedText text,
                                          std::optional<AppIdentity> source)
{
    // The parameters are taken by value, so the coroutine's frame keeps the snapshot and text
    // alive while it is suspended. The clock is read once, so the whole classification works with
    // a single time.
    co_return classify(*snapshot, text.view(), source, time_.now());
}

Classification Classifier::classify(const PasteboardSnapshot& snapshot, std::optional<std::string_view> text,
                                    const std::optional<AppIdentity>& source, Timestamp now) const
{
    const TypeSet types = typesOf(snapshot);
    // A concealed copy is still classified for its kind; the floor is applied by settled, through
    // which each return below passes.
    const Sensitivity floor = types.contains(concealedType) ? Sensitivity::concealed : Sensitivity::none;

    // Files are decided first, so a text that comes along with them is not read at all.
    if (meets(types, fileURLTypes())) {
        return settled(
            classification(ContentKind::file, rules_.isEnabled(Detector::filePath) ? filePathFacets(snapshot) : std::vector<Facet>{}),
            floor);
    }
    // Absent text starts as other and blank text as text; a known type then replaces either. The
    // order decides for copies with several types: one with both an image and a PDF is an image.
    if (!text || trimmedWhiteSpace(*text).empty()) {
        ContentKind kind = text ? ContentKind::text : ContentKind::other;
        if (meets(types, imageTypes()))
            kind = ContentKind::image;
        else if (meets(types, pdfTypes()))
            kind = ContentKind::pdf;
        else if (meets(types, richTextTypes()))
            kind = ContentKind::richText;
        else if (meets(types, colorTypes()))
            kind = ContentKind::color;
        return settled(classification(kind), floor);
    }
    const bool image = meets(types, imageTypes());
    // When the text is too long for a caption, the copy falls through and is classified by its
    // text, as if it held no image.
    if (image || meets(types, pdfTypes())) {
        if (auto caption = captioned(image ? ContentKind::image : ContentKind::pdf, *text, rules_))
            return settled(std::move(*caption), floor);
    }
    return settled(classifyText(*text, meets(types, richTextTypes()), source, now), floor);
}

Classification Classifier::classifyText(std::string_view text, bool meetsRichText, const std::optional<AppIdentity>& source,
                                        Timestamp now) const
{
    // The zero keeps a negative limit from turning into a huge unsigned number in the cast. Limits
    // of 1000 and 5000 give 5000, so the examined part covers both the secret scan and the deep
    // detection.
    const auto limit =
        static_cast<std::size_t>(std::max({rules_.maxTextLengthForSecretScan, rules_.maxTextLengthForDeepDetection, std::int64_t{0}}));
    const std::string examined = examinedPart(text, limit);
    // A text beyond every limit goes to the analyser as it is: it reads its own prefix, repaired,
    // and the first and last non-blank bytes of the whole.
    const std::string_view readable = text.size() <= limit ? std::string_view(examined) : text;

    // The user's exceptions are read in the same bytes the secret scan reads.
    const bool mayBeSensitive = !UserPatterns::matchesAny(examined, rules_.notSensitivePatterns);
    // A one-time code ends the work here: the kind is text, there are no facets, and the lifetime
    // from the rules goes with it. Secrets and analysis are not looked at.
    if (mayBeSensitive && rules_.isEnabled(Detector::oneTimeCode) && OneTimeCodeDetector::detect(readable, source, rules_)) {
        return Classification{ContentKind::text, {}, Sensitivity::oneTimeCode, std::nullopt, rules_.oneTimeCodeLifetime};
    }
    // A user exception skips the code and secret scans but not the analysis below, so the text
    // still gets its kind and facets.
    const std::vector<SensitiveMatch> matches =
        mayBeSensitive ? SensitiveDetector::detect(examined, rules_) : std::vector<SensitiveMatch>{};

    const TextAnalyzer analyzer{rules_, dataDetection_, DateRecognizer{now, dataDetection_->calendar(), monthFirst_}};
    TextAnalyzer::Analysis analysis = analyzer.analyze(readable);
    // Text copied from a document or spreadsheet whose plain text is Markdown or a table stays text.
    const bool markdownOrTable = std::ranges::any_of(
        analysis.facets, [](const Facet& facet) { return facet.kind == FacetKind::markdown || facet.kind == FacetKind::csv; });
    // Only plain text is promoted to rich text; a more specific kind from the analyser stays.
    if (analysis.kind == ContentKind::text && meetsRichText && !markdownOrTable)
        analysis.kind = ContentKind::richText;

    Classification result = classification(analysis.kind, std::move(analysis.facets));
    // The matches carry offsets into the examined part, so that same string must be passed here,
    // not the whole text. The kind found by the analysis is kept beside the secret.
    if (std::optional<SecretDescription> secret = secretDescription(matches, examined, rules_)) {
        result.sensitivity = Sensitivity::sensitive;
        result.secret = std::move(secret);
    }
    return result;
}

// Picks the match of highest priority, then the longest; among equals the first stays. A card
// number (5) beats a longer IBAN (3), and of two API keys the longer one wins.
std::optional<SecretDescription> Classifier::secretDescription(const std::vector<SensitiveMatch>& matches, std::string_view text,
                                                               const DetectionRules& rules)
{
    const SensitiveMatch* best = nullptr;
    for (const SensitiveMatch& match : matches) {
        // Leaves out kinds the rules switch off and ranges that do not fit the text, so describe
        // can cut by offset.
        if (!rules.isEnabled(match.kind.detector()) || match.end > text.size() || match.start > match.end)
            continue;
        if (best == nullptr)
            best = &match;
        const int priority = priorityOf(match.kind.which);
        const int bestPriority = priorityOf(best->kind.which);
        // The first usable match is compared with itself here, which changes nothing because both
        // comparisons are strict.
        if (priority > bestPriority || (priority == bestPriority && match.length() > best->length()))
            best = &match;
    }
    if (best == nullptr)
        return std::nullopt;
    return describe(*best, text);
}

// The last step for every classification: it raises the sensitivity to the floor and then removes
// what that level must not carry.
Classification Classifier::settled(Classification classification, Sensitivity floor)
{
    // std::max compares the enumerators' values, so their order in Sensitivity decides which level
    // wins; reordering them would change the results.
    classification.sensitivity = std::max(classification.sensitivity, floor);
    switch (classification.sensitivity) {
    case Sensitivity::sensitive:
        // The facets found by the analysis may repeat parts of the secret, so they are replaced by
        // the one facet that describes it.
        classification.facets.clear();
        if (classification.secret)
            classification.facets.push_back(classification.secret->facet());
        break;
    case Sensitivity::concealed:
    case Sensitivity::oneTimeCode:
        // At these levels not even the kind of secret is kept: a concealed copy that also held an
        // API key ends without facets and without a description.
        classification.facets.clear();
        classification.secret.reset();
        break;
    case Sensitivity::none:
        classification.secret.reset();
        break;
    }
    return classification;
}

} // namespace tavlo
