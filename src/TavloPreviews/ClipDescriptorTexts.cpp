// The texts that identify a clip wherever it is listed: title, meta line, source label and the
// secondary line that joins them. Each reads at most the facts' display text, the analysis and the
// detail already held: none parses the clip's content or starts an analysis.
#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/Desktop/MimeTypeDescription.h"
#include "Platform/Text/ByteCountText.h"
#include "Platform/Text/Characters.h"
#include "Platform/Text/CharacterClasses.h"
#include "Platform/Text/CountryName.h"
#include "Platform/Text/DateFormatting.h"
#include "Platform/Text/ISO8601Writer.h"
#include "Platform/Text/TextPieces.h"
#include "Platform/Text/Trimming.h"
#include "TavloDesign/DesignStrings.h"
#include "TavloPreviews/ColorContrast.h"
#include "TavloPreviews/DateFacts.h"
#include "TavloPreviews/DescriptorTextPieces.h"
#include "TavloPreviews/PresentationTexts.h"
#include "TavloPreviews/PreviewsStrings.h"
#include "TavloPreviews/SyntaxLanguage.h"

namespace tavlo {
namespace {

using Kind = TavloSymbol::Kind;
using descriptorText::joinedPresent;
using descriptorText::separator;

// The first line of code that says something: not a comment opener, a shebang or a lone brace.
std::optional<std::string> codeTitleLine(std::string_view text)
{
    // Given "#!/bin/sh", "// setup", "{" and "run()", the title is "run()". Only "#!" is skipped
    // and not every "#", so an "#include" line can be a title. Braces are compared with the whole
    // line, so "{}" counts as code. When every line is decoration the result is empty and title()
    // uses the clip's first line.
    for (const std::string_view line : descriptorText::nonBlankLines(text)) {
        const bool isDecoration = line.starts_with("//") || line.starts_with("#!") || line.starts_with("/*") || line.starts_with("*")
            || line == "{" || line == "}";
        if (!isDecoration)
            return std::string(line);
    }
    return std::nullopt;
}

// "## Plan" has its text from index 2 on, " Plan", which is trimmed to "Plan". A line without "#"
// is only trimmed. A line of nothing but "#" gives an empty string, which makes title() fall back
// to the line as it stands.
std::string markdownHeading(std::string_view firstLine)
{
    const std::size_t textStart = firstLine.find_first_not_of('#');
    return std::string(trimmed(textStart == std::string_view::npos ? std::string_view() : firstLine.substr(textStart), isSpaceOrTab));
}

// The last two components of a path ("Documents/report.pdf").
std::string shortPath(std::string_view firstLine)
{
    // Empty pieces are dropped, so leading, doubled and trailing slashes do not count:
    // "/home/Documents/report.pdf/" still gives "Documents/report.pdf". For "/" there are no
    // components, and title() then shows the "/" itself.
    const std::vector<std::string_view> components = nonEmptyPieces(firstLine, "/");
    if (components.empty())
        return {};
    // Must come before the line below: with one component, size() - 2 would wrap round to a huge
    // unsigned index.
    if (components.size() == 1)
        return std::string(components.front());
    return std::string(components[components.size() - 2]) + "/" + std::string(components.back());
}

// What the desktop calls the type of files with this name's extension ("PDF document").
std::optional<std::string> fileTypeDescription(std::string_view fileName, const Locale& locale)
{
    // Two lookups, from extension to type and from type to a description in the user's language.
    // If the first finds nothing, the meta line is left with the size alone.
    const std::optional<std::string> type = descriptorText::typeOfExtension(fileName);
    if (!type)
        return std::nullopt;
    return mimeTypeDescription(*type, locale.identifier());
}

std::optional<std::string> phoneCountry(const ClipSummary& summary, std::string_view firstLine, const Locale& locale)
{
    // The number is taken from the facet when the clip has one, else from the first line of the
    // text. A number that shows no region gives no meta line at all.
    const std::optional<std::string> region =
        phoneRegionCode(summary.primaryFacet ? std::string_view(summary.primaryFacet->value) : firstLine);
    if (!region)
        return std::nullopt;
    std::string name = countryName(*region, locale);
    // ICU gives the code back when the locale has no name for the region.
    if (name == *region)
        return std::nullopt;
    return name;
}

std::optional<std::string> dateMeta(const ClipSummary& summary, const Locale& locale, Timestamp now)
{
    // The date comes from the facet alone. Without one, or with a value that does not parse, there
    // is no meta line; the clip's text is not searched for a date.
    if (!summary.primaryFacet)
        return std::nullopt;
    const std::optional<DateFacts> facts = DateFacts::parse(summary.primaryFacet->value, userCalendar(locale));
    if (!facts)
        return std::nullopt;
    const std::string zone = currentTimeZoneIdentifier();
    // "EEEdMMM" is an ICU skeleton and not a pattern: it asks for the short weekday, the day and
    // the short month, and the locale settles their order and punctuation. The distance from now
    // follows after the separator.
    return formattedDateFromSkeleton(facts->date.milliseconds, "EEEdMMM", DateFormatPlace{locale.identifier(), zone})
        + std::string(separator) + relativeDateText(facts->date, now, locale);
}

// Needs the claims of a finished analysis. Until there is one, a token has no meta line.
std::optional<std::string> tokenMeta(const ClipAnalysis* analysis, const Locale& locale, Timestamp now)
{
    if (!analysis || !analysis->jwt)
        return std::nullopt;
    const JWTClaims& claims = *analysis->jwt;
    std::optional<std::string> expiry;
    // The comparison is strict, so a token whose expiry equals now is still announced as expiring
    // and not as expired.
    if (claims.expiry)
        expiry = *claims.expiry < now ? PreviewsStrings::jwtExpired(locale)
                                      : PreviewsStrings::jwtExpires(relativeNumericDateText(*claims.expiry, now, locale), locale);
    std::string meta = joinedPresent({claims.issuer, expiry}, separator);
    // A token with neither issuer nor expiry joins to an empty text, which is reported as no meta
    // line and not as a blank one.
    if (meta.empty())
        return std::nullopt;
    return meta;
}

// Falls back to the general word for code, so the meta line of a code clip names something even
// when the language has no name.
std::string codeLanguageName(const ClipSummary& summary, const Locale& locale)
{
    const std::optional<std::string_view> name = displayName(SyntaxRun::language(summary));
    return name ? std::string(*name) : PreviewsStrings::metaCode(locale);
}

} // namespace

// The order of the early returns decides what may be shown. A masked clip gives its custom title
// or what masked it, and nothing of its content. A one-time code comes before the custom title, so
// renaming such a clip does not hide the code. After that a custom title wins over all that is
// derived from the content.
std::string ClipDescriptor::title(const Locale& locale) const
{
    if (isSensitive())
        return customTitle().value_or(sensitiveTitle(locale));
    if (summary_.sensitivity == Sensitivity::oneTimeCode)
        return PreviewsStrings::oneTimeCodeTitle(groupedCode(), locale);
    if (std::optional<std::string> custom = customTitle())
        return *custom;

    const std::string_view firstLine = facts_.firstLine();
    std::string candidate;
    switch (symbol_) {
    case Kind::markdown:
        candidate = markdownHeading(firstLine);
        break;
    case Kind::link:
        // The window title of the loaded detail wins. Otherwise host and path are joined, which
        // leaves query and fragment out of the title. The arrow on linkURL() relies on host()
        // having a value only when there is a URL, so keep the two in step.
        if (detail_ && detail_->provenance.windowTitle)
            candidate = *detail_->provenance.windowTitle;
        else if (const std::optional<std::string> linkHost = host())
            candidate = *linkHost + std::string(linkURL()->path());
        else
            candidate = firstLine;
        break;
    case Kind::image:
    case Kind::screenshot:
        // The curly quotes mark text found in the picture, as against a first line or the general
        // word for an image.
        if (const std::optional<std::string> recognized = recognizedTextLine())
            candidate = "\u201C" + *recognized + "\u201D";
        else
            candidate = firstLine.empty() ? PreviewsStrings::metaImage(locale) : std::string(firstLine);
        break;
    case Kind::emoji:
        candidate = unicodeNames(facts_.display);
        break;
    case Kind::file:
    case Kind::missingFile:
    case Kind::pdf:
        candidate = fileName();
        break;
    case Kind::files:
        // Until the detail is loaded, each line of the preview text counts as one file, so the
        // count may change once the references are there.
        candidate = PreviewsStrings::metaFiles(
            static_cast<std::int64_t>(detail_ ? detail_->fileReferences.size() : linesOf(summary_.previewText).size()), locale);
        break;
    case Kind::filePath:
    case Kind::folder:
        candidate = shortPath(firstLine);
        break;
    case Kind::code:
    case Kind::shellCommand:
    case Kind::yaml:
    case Kind::xml:
        candidate = codeTitleLine(facts_.display).value_or(std::string(firstLine));
        break;
    case Kind::jwt:
        candidate = "JWT";
        break;
    case Kind::json:
        // "JSON" stands in until a valid analysis exists, and remains for content that is not
        // valid.
        candidate = jsonHeader(locale).value_or("JSON");
        break;
    case Kind::csv:
    case Kind::tsv:
        // Both emptiness tests are needed, because front() on an empty vector is undefined. A
        // first cell that is present but empty passes them and is caught by the fallback after the
        // switch.
        if (analysis_ && analysis_->csv && !analysis_->csv->rows.empty() && !analysis_->csv->rows.front().empty())
            candidate = analysis_->csv->rows.front().front();
        else
            candidate = firstLine;
        break;
    default:
        candidate = firstLine;
        break;
    }
    // Catches every branch that came up empty, such as a heading of bare "#" signs, a path of "/"
    // or an empty window title. The title is then empty only if the first line is.
    if (candidate.empty())
        candidate = firstLine;
    // Applied to all derived titles in one place. The masked, one-time code and custom titles
    // returned above do not pass through here.
    return descriptorText::collapsedWhiteSpace(candidate);
}

// Goes from the most exact answer to the least: the kind of secret if the facet describes one,
// then the plain wording for a sensitive clip, then the wording for a concealed one, with the
// source app's name if known. title() uses it only without a custom title, while
// accessibilityLabel speaks it beside one.
std::string ClipDescriptor::sensitiveTitle(const Locale& locale) const
{
    if (summary_.primaryFacet)
        if (const std::optional<SecretDescription> secret = SecretDescription::fromFacetValue(*summary_.primaryFacet))
            return PreviewsStrings::secret(secret->kind, secret->detail, locale);
    if (summary_.sensitivity == Sensitivity::sensitive)
        return PreviewsStrings::sensitiveClip(locale);
    return PreviewsStrings::sensitiveConcealed(
        summary_.sourceApp ? std::optional<std::string>(summary_.sourceApp->displayName) : std::nullopt, locale);
}

// White space is taken out first, so the grouping does not depend on how the code was written: "48
// 29 13" and "482913" both give "482 913".
std::string ClipDescriptor::groupedCode() const
{
    std::vector<std::string_view> characters;
    CharacterIterator iterator(facts_.display);
    while (const std::optional<std::string_view> character = iterator.next())
        if (!isWhiteSpaceCharacter(*character))
            characters.push_back(*character);
    std::string grouped;
    for (std::size_t index = 0; index < characters.size(); ++index) {
        // Codes of up to four characters stay whole: "1234" is unchanged. From five on, a blank
        // goes before every index divisible by three except 0, so "12345" becomes "123 45" and
        // "12345678" becomes "123 456 78".
        if (characters.size() >= 5 && index > 0 && index % 3 == 0)
            grouped += ' ';
        grouped.append(characters[index]);
    }
    return grouped;
}

// Counts only the top level: {"a": [1, 2], "b": 3} is an object of 2. A root that is a lone
// string, number or the like gets the general wording. The result is empty unless the analysis
// holds valid JSON, and root() is read only after that test.
std::optional<std::string> ClipDescriptor::jsonHeader(const Locale& locale) const
{
    if (!analysis_ || !analysis_->json || !analysis_->json->isValid())
        return std::nullopt;
    const previews::JSONNode& root = analysis_->json->root();
    switch (root.kind()) {
    case previews::JSONNode::Kind::object:
        return PreviewsStrings::jsonObject(static_cast<std::int64_t>(root.members().size()), locale);
    case previews::JSONNode::Kind::array:
        return PreviewsStrings::jsonArray(static_cast<std::int64_t>(root.elements().size()), locale);
    default:
        return PreviewsStrings::jsonValue(locale);
    }
}

// Empty without a detail, without recognised text, or when that text has only blank lines, so
// callers need a single test. Both the title of an image and its spoken label use this line.
std::optional<std::string> ClipDescriptor::recognizedTextLine() const
{
    if (!detail_ || !detail_->recognizedText)
        return std::nullopt;
    const std::vector<std::string_view> lines = descriptorText::nonBlankLines(*detail_->recognizedText);
    if (lines.empty())
        return std::nullopt;
    return std::string(lines.front());
}

std::optional<std::string> ClipDescriptor::contrastText(const Locale& locale) const
{
    const std::optional<TavloRGBA> rgba = color();
    if (!rgba)
        return std::nullopt;
    const ColorContrast contrast = ColorContrast::of(*rgba);
    // The level is judged from the ratio itself and not from its formatted text, so rounding for
    // display cannot move a colour to another level.
    const std::string level = PreviewsStrings::colorLevel(contrast.better(), locale);
    const std::string ratio = formattedRatio(contrast.better(), locale) + ":1";
    return contrast.isBetterOnWhite() ? PreviewsStrings::colorContrastOnWhite(level, ratio, locale)
                                      : PreviewsStrings::colorContrastOnBlack(level, ratio, locale);
}

// The mask is tested before anything else, so no size, language or count of a masked clip gets
// out. An empty result means there is nothing to add, and subtitle() passes it on as an absent
// piece.
std::optional<std::string> ClipDescriptor::metaLine(const Locale& locale, Timestamp now) const
{
    if (isSensitive())
        return PreviewsStrings::metaContentHidden(locale);
    const auto size = [&] { return byteCountText(summary_.byteSize, locale); };
    // Shows the line count only when the facts are complete, and the byte size of the clip
    // otherwise.
    const auto count = [&] { return facts_.isComplete ? PreviewsStrings::metaLines(facts_.lineCount, locale) : size(); };
    const auto joined = [](std::vector<std::optional<std::string>> pieces) -> std::optional<std::string> {
        std::string text = joinedPresent(pieces, separator);
        // Turns an empty join into no value, so callers do not have to tell a blank meta line from
        // a missing one.
        if (text.empty())
            return std::nullopt;
        return text;
    };

    switch (symbol_) {
    case Kind::plainText:
    case Kind::mergedClip:
    case Kind::math:
    case Kind::snippet:
        // Three cases in order: incomplete facts show the size, a text of at most one line shows
        // its characters, a longer one its lines. The characters are counted in the display text,
        // which is why completeness must be tested first.
        if (!facts_.isComplete)
            return size();
        if (facts_.lineCount <= 1)
            return PreviewsStrings::metaCharacters(static_cast<std::int64_t>(characterCount(facts_.display)), locale);
        return count();
    case Kind::markdown:
        return joined({"Markdown", count()});
    case Kind::richText:
    case Kind::html:
        return joined({PreviewsStrings::metaRichText(locale), count()});
    case Kind::link:
        return host();
    case Kind::address:
        return PreviewsStrings::metaAddress(locale);
    case Kind::email:
        return PreviewsStrings::metaEmail(locale);
    case Kind::phone:
        return phoneCountry(summary_, facts_.firstLine(), locale);
    case Kind::date:
    case Kind::time:
        return dateMeta(summary_, locale, now);
    case Kind::image:
    case Kind::screenshot:
        // Whether text was found is read from the summary, so the note appears even before the
        // detail with the text itself is loaded.
        return joined({size(), summary_.hasRecognizedText ? std::optional(PreviewsStrings::metaTextFound(locale)) : std::nullopt});
    case Kind::audio:
    case Kind::video:
    case Kind::file:
    case Kind::pdf:
        return joined({fileTypeDescription(fileName(), locale), byteCountText(totalFileSize(), locale)});
    case Kind::emoji:
        return PreviewsStrings::metaEmoji(locale);
    case Kind::files:
        return byteCountText(totalFileSize(), locale);
    case Kind::filePath:
    case Kind::folder:
        return PreviewsStrings::metaPath(locale);
    case Kind::missingFile:
        return PreviewsStrings::metaMissing(locale);
    case Kind::code:
    case Kind::yaml:
    case Kind::xml:
        return joined({codeLanguageName(summary_, locale), count()});
    case Kind::shellCommand:
        return PreviewsStrings::metaShellCommand(locale);
    case Kind::identifier:
        return PreviewsStrings::metaIdentifier(summary_.primaryFacet ? std::optional(summary_.primaryFacet->kind) : std::nullopt, locale);
    case Kind::jwt:
        return tokenMeta(analysis_.get(), locale, now);
    case Kind::json:
        // Once the JSON has been analysed, the verdict replaces the line count. Until then the
        // name of the format and the count are shown.
        if (analysis_ && analysis_->json)
            return analysis_->json->isValid() ? PreviewsStrings::metaJsonValid(locale) : PreviewsStrings::metaJsonInvalid(locale);
        return joined({"JSON", count()});
    case Kind::csv:
    case Kind::tsv:
        // The dimensions need the analysis; before it arrives the table is described like plain
        // text, by lines or size.
        if (analysis_ && analysis_->csv)
            return PreviewsStrings::metaTableSize(analysis_->csv->rowCount, analysis_->csv->columnCount, locale);
        return count();
    case Kind::color: {
        const std::optional<ColorValue> parsed = parsedColor();
        // Without a parsed value there is neither a notation to name nor a contrast to work out.
        if (!parsed)
            return std::nullopt;
        return joined({std::string(rawValue(parsed->notation)), contrastText(locale)});
    }
    case Kind::sensitive:
        return PreviewsStrings::metaContentHidden(locale);
    case Kind::oneTimeCode:
        return std::nullopt;
    }
    // The switch has no default, which lets a compiler warn about a kind that is not handled. This
    // return serves a value outside the listed kinds.
    return std::nullopt;
}

// A remote device takes precedence over the source app, so a clip from another device is labelled
// with that device even when its app is known. The last resort is a fixed text, so callers always
// get a label.
std::string ClipDescriptor::sourceLabel(const Locale& locale) const
{
    if (detail_ && detail_->provenance.remoteDevice)
        return DesignStrings::fromDevice(*detail_->provenance.remoteDevice, locale);
    if (summary_.sourceApp)
        return summary_.sourceApp->displayName;
    return DesignStrings::unknownApp(locale);
}

// A masked clip still shows its source and age here; only its meta line is replaced by the notice
// that the content is hidden.
std::string ClipDescriptor::subtitle(const Locale& locale, Timestamp now) const
{
    return joinedPresent({sourceLabel(locale), relativeNamedDateText(summary_.createdAt, now, locale), metaLine(locale, now)}, separator);
}

} // namespace tavlo
