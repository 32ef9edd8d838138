// What a screen reader says of a clip: one sentence of parts in a fixed order per presentation
// kind (kind, content, source, age), joined with ", " and ended by ".". A masked clip says what
// masked it and never its title or age; a one-time code says its digits one by one and never its
// age. Every word comes from the previews' catalogue.
#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/Text/ByteCountText.h"
#include "Platform/Text/CharacterClasses.h"
#include "Platform/Text/Characters.h"
#include "Platform/Text/ListText.h"
#include "TavloPreviews/ColorContrast.h"
#include "TavloPreviews/DescriptorTextPieces.h"
#include "TavloPreviews/PresentationTexts.h"
#include "TavloPreviews/PreviewsStrings.h"
#include "TavloPreviews/SyntaxLanguage.h"

namespace tavlo {
namespace {

using Kind = TavloSymbol::Kind;
using Spoken = AccessibilityKind::Case;
using Parts = std::vector<std::optional<std::string>>;

// The most characters of the title a label reads.
constexpr std::size_t spokenTitleLength = 120;
// The most file names a label of several files reads.
constexpr std::size_t spokenFileNames = 3;

// Code is spoken with its language's name when the language has one.
AccessibilityKind codeKind(const ClipSummary& summary)
{
    // Turns a missing language name into the general code kind. accessibilityLabel and kindLabel
    // both take the kind from here, so the sentence and the short label name the same language.
    const std::optional<std::string_view> name = displayName(SyntaxRun::language(summary));
    return name ? AccessibilityKind::languageCode(std::string(*name)) : AccessibilityKind(Spoken::code);
}

// Every character of the code without white space, one blank between each two.
std::string spacedCode(std::string_view display)
{
    // The blank goes in front of each kept character except the first, so the result has none at
    // either end: "12 34" becomes "1 2 3 4". The walk goes by character and not by byte, so a
    // character of several bytes is not split. A text of white space alone gives an empty string.
    std::string spaced;
    CharacterIterator iterator(display);
    while (const std::optional<std::string_view> character = iterator.next()) {
        if (isWhiteSpaceCharacter(*character))
            continue;
        if (!spaced.empty())
            spaced += ' ';
        spaced.append(*character);
    }
    return spaced;
}

// Names only the background, white or black, on which the colour has the better contrast. It makes
// the same choice as contrastText, but passes the bare ratio, without the ":1" and the level.
std::string colorContrastPart(const TavloRGBA& color, const Locale& locale)
{
    const ColorContrast contrast = ColorContrast::of(color);
    const std::string ratio = formattedRatio(contrast.better(), locale);
    return contrast.isBetterOnWhite() ? PreviewsStrings::a11yContrastOnWhite(ratio, locale)
                                      : PreviewsStrings::a11yContrastOnBlack(ratio, locale);
}

// Without a detail there are no references to read, and the label goes without this part. Files
// past the third are left out silently; the title spoken before the list gives the full count,
// unless a custom title replaces it.
std::optional<std::string> fileNamesList(const std::optional<ClipDetail>& detail, const Locale& locale)
{
    if (!detail)
        return std::nullopt;
    std::vector<std::string> names;
    for (const FileReference& reference : detail->fileReferences) {
        // Tested before the push, so a clip of five files stops at its fourth reference and yields
        // three names.
        if (names.size() == spokenFileNames)
            break;
        names.push_back(descriptorText::fileNameOf(reference.url));
    }
    return listText(names, ListKind::conjunction, ListWidth::standard, locale);
}

// The full stop is added whatever the parts hold. Each caller passes at least the source, so the
// sentence is never a lone ".".
std::string sentence(const Parts& parts)
{
    return descriptorText::joinedPresent(parts, ", ") + ".";
}

} // namespace

// Maps only the kinds whose phrase follows from the symbol alone. accessibilityLabel and kindLabel
// pick the phrases of links, images, code, shell commands and colours themselves, because some of
// these need more than the symbol, such as the language.
AccessibilityKind ClipDescriptor::spokenKind() const
{
    switch (symbol_) {
    case Kind::markdown:
        return Spoken::markdown;
    case Kind::richText:
    case Kind::html:
        return Spoken::richText;
    case Kind::address:
        return Spoken::address;
    case Kind::email:
        return Spoken::email;
    case Kind::phone:
        return Spoken::phone;
    case Kind::date:
    case Kind::time:
        return Spoken::date;
    case Kind::audio:
    case Kind::video:
    case Kind::file:
        return Spoken::file;
    case Kind::emoji:
        return Spoken::emoji;
    case Kind::filePath:
    case Kind::folder:
        return Spoken::filePath;
    case Kind::pdf:
        return Spoken::pdf;
    case Kind::jwt:
        return Spoken::token;
    case Kind::json:
        return Spoken::json;
    case Kind::csv:
    case Kind::tsv:
        return Spoken::table;
    default:
        return Spoken::text;
    }
}

// The masked clip and the one-time code return before the age and the title part are even built,
// so neither can slip into their sentences. Keep these two branches ahead of the switch when
// adding a kind.
std::string ClipDescriptor::accessibilityLabel(const Locale& locale, Timestamp now) const
{
    const std::string from = PreviewsStrings::a11yFrom(sourceLabel(locale), locale);
    const auto relative = [&](Timestamp time) { return relativeNumericDateText(time, now, locale); };

    if (isSensitive()) {
        // Stays empty for a clip without an expiry, and the sentence then says nothing of
        // deletion.
        std::optional<std::string> deletes;
        if (summary_.expiresAt)
            deletes = PreviewsStrings::a11yDeletes(relative(*summary_.expiresAt), locale);
        return sentence({PreviewsStrings::sensitiveClip(locale), customTitle(), sensitiveTitle(locale), from,
                         PreviewsStrings::metaContentHidden(locale), deletes});
    }
    // A code of "482 913" is passed on as "4 8 2 9 1 3", so that it is heard digit by digit and
    // not as one number. The expiry, when there is one, takes the place of the age.
    if (symbol_ == Kind::oneTimeCode) {
        std::optional<std::string> expires;
        if (summary_.expiresAt)
            expires = PreviewsStrings::a11yExpires(relative(*summary_.expiresAt), locale);
        return sentence({PreviewsStrings::a11yOneTimeCode(spacedCode(facts_.display), locale), from, expires});
    }

    const std::string age = relativeAgeText(summary_.createdAt, now, locale);
    // A lambda, so the title is worked out only for the kinds that speak it. The prefix is copied
    // into a string within the same expression because title() returns a temporary that is gone
    // afterwards.
    const auto titlePart = [&] { return std::string(characterPrefix(title(locale), spokenTitleLength)); };
    const auto phrase = [&](const AccessibilityKind& kind) { return PreviewsStrings::a11yKind(kind, locale); };
    switch (symbol_) {
    case Kind::link:
        return sentence({titlePart(), phrase(Spoken::link), host(), from, age});
    case Kind::image:
    case Kind::screenshot: {
        std::optional<std::string> containsText;
        if (const std::optional<std::string> line = recognizedTextLine())
            containsText = PreviewsStrings::a11yContainsText(*line, locale);
        return sentence({phrase(Spoken::image), containsText, from, age});
    }
    case Kind::files:
        // No kind phrase here: the title of such a clip is normally its count of files, which
        // already says what it is.
        return sentence({title(locale), fileNamesList(detail_, locale), byteCountText(totalFileSize(), locale), from, age});
    case Kind::missingFile:
        return sentence({titlePart(), PreviewsStrings::fileMissing(locale), from, age});
    case Kind::code:
    case Kind::yaml:
    case Kind::xml:
    case Kind::shellCommand: {
        const AccessibilityKind kind = symbol_ == Kind::shellCommand ? AccessibilityKind(Spoken::shellCommand) : codeKind(summary_);
        std::optional<std::string> lines;
        // Said only for complete facts, the same condition under which metaLine shows a line
        // count.
        if (facts_.isComplete)
            lines = PreviewsStrings::metaLines(facts_.lineCount, locale);
        return sentence(
            {descriptorText::capitalized(phrase(kind), locale), lines, PreviewsStrings::a11yStartsWith(titlePart(), locale), from, age});
    }
    case Kind::color:
        if (const std::optional<ColorValue> parsed = parsedColor()) {
            const ColorName name = parsed->colorName();
            // substr(1) drops the leading character of the hex text, so "#1E90FF" is passed as
            // "1E90FF". It needs a text that is not empty, since substr throws when the start lies
            // past the end.
            return sentence({phrase(Spoken::color), PreviewsStrings::colorModifier(name.family, name.modifier, locale),
                             PreviewsStrings::a11yHex(parsed->hexString().substr(1), locale), from, age,
                             colorContrastPart(parsed->rgba, locale)});
        }
        // A colour that does not parse leaves the switch and gets the general sentence below,
        // where spokenKind() calls it text.
        break;
    default:
        break;
    }
    return sentence({titlePart(), phrase(spokenKind()), from, age});
}

// Starts from spokenKind() and replaces the result for the kinds that method does not tell apart,
// so the default branch must leave it alone. A colour is called a colour here even if its value
// does not parse, unlike in accessibilityLabel.
std::string ClipDescriptor::kindLabel(const Locale& locale) const
{
    if (isSensitive())
        return PreviewsStrings::sensitiveClip(locale);
    AccessibilityKind kind = spokenKind();
    switch (symbol_) {
    case Kind::link:
        kind = Spoken::link;
        break;
    case Kind::image:
    case Kind::screenshot:
        kind = Spoken::image;
        break;
    case Kind::code:
    case Kind::yaml:
    case Kind::xml:
        kind = codeKind(summary_);
        break;
    case Kind::shellCommand:
        kind = Spoken::shellCommand;
        break;
    case Kind::color:
        kind = Spoken::color;
        break;
    default:
        break;
    }
    return descriptorText::capitalized(PreviewsStrings::a11yKind(kind, locale), locale);
}

std::string ClipDescriptor::typeName(const Locale& locale) const
{
    // Tested first, as in kindLabel, so the type of a masked clip is not told.
    if (isSensitive())
        return PreviewsStrings::sensitiveClip(locale);
    return descriptorText::capitalized(PreviewsStrings::a11yKind(spokenKind(), locale), locale);
}

} // namespace tavlo
