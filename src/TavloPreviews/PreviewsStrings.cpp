/*
 * Builds one constant per row of a macro table and turns a row, its arguments and a locale into
 * finished text. An accessor picks its row and hands it to formattedText or countedText, which
 * build the value and pass it to resolvePreviewsText, the one place that asks the bundle and
 * counts the request. Accessors generated for cached rows go through cachedText first, so they
 * reach the bundle only when the cache lacks the text. The cache, the bundle reference and the
 * counter are shared by the whole process and set up without any call order.
 */
#include "TavloPreviews/PreviewsStrings.h"

#include "Platform/Text/LocalizedStringResource.h"
#include "Platform/Text/LocalizedTextCache.h"
#include "Platform/Text/MessageLanguage.h"
#include "Platform/Text/ResourceBundle.h"
#include "Platform/Text/TextPieces.h"

#include <atomic>
#include <iterator>
#include <cmath>
#include <vector>

namespace tavlo {
namespace {

using Argument = LocalizationValue::Argument;

namespace row {
// The initialisers are positional and must follow the field order of PreviewsString; most fields
// are string views, so two swapped ones would still compile. Rows of this shape alone set the
// cached flag.
#define TAVLO_PREVIEWS_CACHED_ROW(name, key, english, comment) constexpr PreviewsString name{key, #name, english, {}, comment, true};
#define TAVLO_PREVIEWS_FORMAT_ROW(name, key, format, comment) constexpr PreviewsString name{key, #name, format, {}, comment, false};
// The table gives the singular first, but the plural lands in the format field, because it serves
// all counts except 1.
#define TAVLO_PREVIEWS_COUNTED_ROW(name, key, singular, plural, comment)                                                                   \
    constexpr PreviewsString name{key, #name, plural, singular, comment, false};
// Here the constant's name and the accessor differ: several rows can name the one function that
// chooses among them.
#define TAVLO_PREVIEWS_CHOSEN_ROW(name, accessor, key, format, comment)                                                                    \
    constexpr PreviewsString name{key, #accessor, format, {}, comment, false};
TAVLO_PREVIEWS_STRINGS(TAVLO_PREVIEWS_CACHED_ROW, TAVLO_PREVIEWS_FORMAT_ROW, TAVLO_PREVIEWS_COUNTED_ROW, TAVLO_PREVIEWS_CHOSEN_ROW)
} // namespace row

// The variadic part swallows the other columns, so one macro fits all four row shapes.
#define TAVLO_PREVIEWS_ROW_ENTRY(name, ...) row::name,
// Holds copies of the rows in table order, with static storage, so the span handed out by
// entries() stays valid for the life of the process.
constexpr PreviewsString previewsRows[] = {
    TAVLO_PREVIEWS_STRINGS(TAVLO_PREVIEWS_ROW_ENTRY, TAVLO_PREVIEWS_ROW_ENTRY, TAVLO_PREVIEWS_ROW_ENTRY, TAVLO_PREVIEWS_ROW_ENTRY)};

constexpr std::string_view previewsSeparator = " \u00B7 ";

// Atomic because accessors may run on several threads at once. No other data is published through
// it, so relaxed ordering is enough.
std::atomic<std::uint64_t> previewsResolutions{0};

const ResourceBundle& previewsBundle()
{
    // Looked up on the first call and kept; the language makes concurrent first calls wait for the
    // one initialisation.
    static const ResourceBundle& bundle = ResourceBundle::named("TavloKit_TavloPreviews.bundle");
    return bundle;
}

std::string resolvePreviewsText(const PreviewsString& string, LocalizationValue value, const Locale& locale)
{
    // Counts calls that reach the catalogue, not calls to accessors: metaLines called twice adds
    // 2, while fixed words such as "AAA" add nothing.
    previewsResolutions.fetch_add(1, std::memory_order_relaxed);
    return LocalizedStringResource(string.key, std::move(value), locale, previewsBundle(), string.comment).resolve();
}

std::string formattedText(const PreviewsString& string, std::vector<Argument> arguments, const Locale& locale)
{
    return resolvePreviewsText(string, LocalizationValue::formatted(string.format, std::move(arguments)), locale);
}

std::string countedText(const PreviewsString& string, std::int64_t count, const Locale& locale)
{
    // Only exactly 1 takes the singular; 0, 2 and -1 all take the general format. The key is the
    // same either way. A row passed here needs its singular form filled in, since a count of 1
    // hands it over unchecked.
    const std::string_view format = count == 1 ? string.singularFormat : string.format;
    return resolvePreviewsText(string, LocalizationValue::formatted(format, {Argument(count)}), locale);
}

// Resolved outside the cache's lock: two threads that miss together both resolve and both store.
std::string cachedText(const PreviewsString& string, const Locale& locale)
{
    // Both key and locale go to the cache, since the same key reads differently in another
    // language. The lambda refers to this call's parameters, so it must not be kept beyond the
    // call.
    return PreviewsStrings::cache().text(string.key, locale, [&] { return formattedText(string, {}, locale); });
}

std::string withDetail(std::string text, const std::optional<std::string>& detail)
{
    // An absent or empty detail adds no separator, so the text never ends in a dangling dot. Text
    // "A" with detail "B" gives "A · B"; with an empty detail it stays "A".
    if (detail && !detail->empty())
        text.append(previewsSeparator).append(*detail);
    return text;
}

} // namespace

std::span<const PreviewsString> PreviewsStrings::entries()
{
    return previewsRows;
}

// Built on first use; threads that arrive together get the same object, because initialisation of
// a local static is serialised.
LocalizedTextCache& PreviewsStrings::cache()
{
    // Never destroyed: a view may still ask for a text while the process exits.
    static LocalizedTextCache* const texts = new LocalizedTextCache();
    return *texts;
}

std::uint64_t PreviewsStrings::resolutionCount()
{
    // A relaxed read can miss increments still under way on other threads; the number is exact
    // once those threads have been joined.
    return previewsResolutions.load(std::memory_order_relaxed);
}

// Defines one member function per cached row, matching the declarations the header generates from
// the same table. The row:: prefix is needed because a bare name inside the body would find the
// member function itself.
#define TAVLO_PREVIEWS_DEFINE_CACHED(name, key, english, comment)                                                                          \
    std::string PreviewsStrings::name(const Locale& locale)                                                                                \
    {                                                                                                                                      \
        return cachedText(row::name, locale);                                                                                              \
    }
// The other three shapes need arguments or a choice between rows, so they expand to nothing here
// and their accessors are written by hand below.
#define TAVLO_PREVIEWS_DEFINE_NOTHING(...)
TAVLO_PREVIEWS_STRINGS(TAVLO_PREVIEWS_DEFINE_CACHED, TAVLO_PREVIEWS_DEFINE_NOTHING, TAVLO_PREVIEWS_DEFINE_NOTHING,
                       TAVLO_PREVIEWS_DEFINE_NOTHING)

std::string PreviewsStrings::metaLines(std::int64_t count, const Locale& locale)
{
    return countedText(row::metaLines, count, locale);
}

std::string PreviewsStrings::metaCharacters(std::int64_t count, const Locale& locale)
{
    return countedText(row::metaCharacters, count, locale);
}

std::string PreviewsStrings::metaFiles(std::int64_t count, const Locale& locale)
{
    return countedText(row::metaFiles, count, locale);
}

std::string PreviewsStrings::metaTableSize(std::int64_t rows, std::int64_t columns, const Locale& locale)
{
    // Uses a single format whatever the numbers are, with rows as the first argument and columns
    // as the second; a 1 by 1 table gets no singular form.
    return formattedText(row::metaTableSize, {Argument(rows), Argument(columns)}, locale);
}

std::string PreviewsStrings::jsonObject(std::int64_t keys, const Locale& locale)
{
    return countedText(row::jsonObject, keys, locale);
}

std::string PreviewsStrings::jsonArray(std::int64_t items, const Locale& locale)
{
    return countedText(row::jsonArray, items, locale);
}

std::string PreviewsStrings::jsonInvalidAtLine(std::int64_t line, const Locale& locale)
{
    return formattedText(row::jsonInvalidAtLine, {Argument(line)}, locale);
}

std::string PreviewsStrings::oneTimeCodeTitle(std::string_view code, const Locale& locale)
{
    // The code travels as text, not as a number, so one such as 012345 keeps its leading zero.
    return formattedText(row::oneTimeCodeTitle, {LocalizationValue::text(code)}, locale);
}

std::string PreviewsStrings::jwtExpires(std::string_view relativeTime, const Locale& locale)
{
    return formattedText(row::jwtExpires, {LocalizationValue::text(relativeTime)}, locale);
}

std::string PreviewsStrings::colorContrastOnWhite(std::string_view level, std::string_view ratio, const Locale& locale)
{
    // Level and ratio have the same type, so swapping them would compile and only show in the
    // finished text. The order here must match the format's.
    return formattedText(row::colorContrastOnWhite, {LocalizationValue::text(level), LocalizationValue::text(ratio)}, locale);
}

std::string PreviewsStrings::colorContrastOnBlack(std::string_view level, std::string_view ratio, const Locale& locale)
{
    return formattedText(row::colorContrastOnBlack, {LocalizationValue::text(level), LocalizationValue::text(ratio)}, locale);
}

std::string PreviewsStrings::textTruncated(std::string_view shownSize, std::string_view totalSize, const Locale& locale)
{
    return formattedText(row::textTruncated, {LocalizationValue::text(shownSize), LocalizationValue::text(totalSize)}, locale);
}

std::string PreviewsStrings::snippetFields(std::int64_t count, const Locale& locale)
{
    return countedText(row::snippetFields, count, locale);
}

std::string PreviewsStrings::secret(SecretDescription::Kind kind, const std::optional<std::string>& detail, const Locale& locale)
{
    using Kind = SecretDescription::Kind;
    // Guards the dereferences of the card and IBAN cases, which put the detail inside the
    // sentence. The other kinds leave the same check to withDetail.
    const bool hasDetail = detail && !detail->empty();
    switch (kind) {
    case Kind::creditCard:
        return hasDetail ? formattedText(row::secretCardEnding, {LocalizationValue::text(*detail)}, locale)
                         : formattedText(row::secretCard, {}, locale);
    case Kind::iban:
        // Without a detail the word is a literal, so nothing is looked up or counted.
        return hasDetail ? formattedText(row::secretIbanEnding, {LocalizationValue::text(*detail)}, locale) : "IBAN";
    case Kind::apiKey:
        return withDetail(formattedText(row::secretApiKey, {}, locale), detail);
    case Kind::privateKey:
        return withDetail(formattedText(row::secretPrivateKey, {}, locale), detail);
    case Kind::jwt:
        return withDetail(formattedText(row::secretToken, {}, locale), detail);
    case Kind::password:
        return withDetail(formattedText(row::secretPassword, {}, locale), detail);
    case Kind::seedPhrase:
        return withDetail(formattedText(row::secretSeedPhrase, {}, locale), detail);
    case Kind::nationalID:
        return withDetail(formattedText(row::secretNationalID, {}, locale), detail);
    case Kind::highEntropySecret:
        break;
    }
    // Reached by highEntropySecret. The switch has no default, which lets compilers warn when a
    // new kind is not handled; at run time such a kind would get this generic text.
    return withDetail(formattedText(row::secretGeneric, {}, locale), detail);
}

std::string PreviewsStrings::sensitiveConcealed(const std::optional<std::string>& app, const Locale& locale)
{
    if (app)
        return formattedText(row::sensitiveConcealedBy, {LocalizationValue::text(*app)}, locale);
    return formattedText(row::sensitiveConcealedText, {}, locale);
}

std::string PreviewsStrings::colorLevel(double ratio, const Locale& locale)
{
    // A ratio that is not a number fails every comparison and so reads as a failure.
    if (ratio >= 7.0)
        return "AAA";
    if (ratio >= 4.5)
        return "AA";
    if (ratio >= 3.0)
        return formattedText(row::colorLevelLarge, {}, locale);
    // This is a generated accessor, so the failing word comes through the cache, while the
    // large-text level is resolved on each call.
    return colorFail(locale);
}

std::string PreviewsStrings::metaIdentifier(std::optional<FacetKind> kind, const Locale& locale)
{
    // Must come before the switch, which dereferences the optional.
    if (!kind)
        return formattedText(row::metaIdentifierText, {}, locale);
    switch (*kind) {
    case FacetKind::uuid:
        return "UUID";
    case FacetKind::hash:
        return formattedText(row::metaHash, {}, locale);
    case FacetKind::ipAddress:
        return formattedText(row::metaIpAddress, {}, locale);
    case FacetKind::semver:
        return formattedText(row::metaVersion, {}, locale);
    // A facet kind added later lands here without a compiler warning and reads as a plain
    // identifier.
    default:
        return formattedText(row::metaIdentifierText, {}, locale);
    }
}

std::string PreviewsStrings::snippet(TemplatePiece::Placeholder::Kind kind, const std::optional<std::string>& argument,
                                     const Locale& locale)
{
    using Kind = TemplatePiece::Placeholder::Kind;
    // Only these kinds show their argument; for a date, time, clipboard or cursor it is ignored.
    const bool isFillIn = kind == Kind::input || kind == Kind::choice || kind == Kind::snippet;
    if (isFillIn && argument && !argument->empty()) {
        const std::vector<std::string_view> pieces = nonEmptyPieces(*argument, "|");
        // For "Red|Green" the first piece is "Red". When the split yields nothing, the whole
        // argument is shown, which also keeps front() from being called on an empty vector. The
        // pieces are views, so the chosen one is copied into the returned string.
        return std::string(pieces.empty() ? std::string_view(*argument) : pieces.front());
    }
    switch (kind) {
    case Kind::date:
    case Kind::dateTime:
        return formattedText(row::snippetDate, {}, locale);
    case Kind::time:
        return formattedText(row::snippetTime, {}, locale);
    case Kind::clipboard:
    case Kind::clip:
        return formattedText(row::snippetClipboard, {}, locale);
    case Kind::cursor:
        return formattedText(row::snippetCursor, {}, locale);
    // A fill-in gets this far only when its argument is absent or empty, and then takes the
    // general field word.
    case Kind::input:
    case Kind::choice:
    case Kind::snippet:
        break;
    }
    return formattedText(row::snippetField, {}, locale);
}

std::string PreviewsStrings::a11yFrom(std::string_view source, const Locale& locale)
{
    return formattedText(row::a11yFrom, {LocalizationValue::text(source)}, locale);
}

std::string PreviewsStrings::a11yDeletes(std::string_view relativeTime, const Locale& locale)
{
    return formattedText(row::a11yDeletes, {LocalizationValue::text(relativeTime)}, locale);
}

std::string PreviewsStrings::a11yExpires(std::string_view relativeTime, const Locale& locale)
{
    return formattedText(row::a11yExpires, {LocalizationValue::text(relativeTime)}, locale);
}

std::string PreviewsStrings::a11yOneTimeCode(std::string_view spacedDigits, const Locale& locale)
{
    return formattedText(row::a11yOneTimeCode, {LocalizationValue::text(spacedDigits)}, locale);
}

std::string PreviewsStrings::a11yHex(std::string_view hexDigits, const Locale& locale)
{
    return formattedText(row::a11yHex, {LocalizationValue::text(hexDigits)}, locale);
}

std::string PreviewsStrings::a11yContrastOnWhite(std::string_view ratio, const Locale& locale)
{
    return formattedText(row::a11yContrastOnWhite, {LocalizationValue::text(ratio)}, locale);
}

std::string PreviewsStrings::a11yContrastOnBlack(std::string_view ratio, const Locale& locale)
{
    return formattedText(row::a11yContrastOnBlack, {LocalizationValue::text(ratio)}, locale);
}

std::string PreviewsStrings::a11yContainsText(std::string_view firstLine, const Locale& locale)
{
    return formattedText(row::a11yContainsText, {LocalizationValue::text(firstLine)}, locale);
}

std::string PreviewsStrings::a11yStartsWith(std::string_view firstLine, const Locale& locale)
{
    return formattedText(row::a11yStartsWith, {LocalizationValue::text(firstLine)}, locale);
}

std::string PreviewsStrings::a11yKind(const AccessibilityKind& kind, const Locale& locale)
{
    using Case = AccessibilityKind::Case;
    // Indexed by the numeric value of the case, so the order must follow the enumerators. The null
    // slot keeps the place of json, which has no row; without it all later words would shift by
    // one.
    static constexpr const PreviewsString* words[] = {
        &row::a11yKindText,
        &row::a11yKindRichText,
        &row::a11yKindMarkdown,
        &row::a11yKindLink,
        &row::a11yKindEmail,
        &row::a11yKindPhone,
        &row::a11yKindAddress,
        &row::a11yKindDate,
        &row::a11yKindCode,
        &row::a11yKindShellCommand,
        nullptr,
        &row::a11yKindTable,
        &row::a11yKindFilePath,
        &row::a11yKindFile,
        &row::a11yKindImage,
        &row::a11yKindPdf,
        &row::a11yKindEmoji,
        &row::a11yKindColor,
        &row::a11yKindToken,
    };
    // Ties the 19 slots to the enumerators before languageCode, so a case added there fails the
    // build until it gets an entry. It checks the number only: two swapped entries would pass and
    // speak the wrong word.
    static_assert(std::size(words) == static_cast<std::size_t>(Case::languageCode));
    // This return and the next must stay ahead of the table lookup: json would dereference the
    // null slot, and languageCode would index one past the end.
    if (kind.value == Case::json)
        return "JSON";
    if (kind.value == Case::languageCode)
        return formattedText(row::a11yKindLanguageCode, {LocalizationValue::text(kind.languageName)}, locale);
    return formattedText(*words[static_cast<std::size_t>(kind.value)], {}, locale);
}

std::string PreviewsStrings::colorName(ColorFamily family, const Locale& locale)
{
    // Indexed by the family's numeric value, in the order of the enumerators.
    static constexpr const PreviewsString* names[] = {
        &row::colorNameRed,  &row::colorNameOrange, &row::colorNameBrown,  &row::colorNameYellow, &row::colorNameGreen,
        &row::colorNameCyan, &row::colorNameBlue,   &row::colorNameIndigo, &row::colorNamePurple, &row::colorNamePink,
        &row::colorNameGray, &row::colorNameBlack,  &row::colorNameWhite,
    };
    // With 13 names, white must have the value 12. As with the kinds above, the size is checked
    // but not the order.
    static_assert(std::size(names) == static_cast<std::size_t>(ColorFamily::white) + 1);
    return formattedText(*names[static_cast<std::size_t>(family)], {}, locale);
}

std::string PreviewsStrings::colorModifier(ColorFamily family, ColorModifier modifier, const Locale& locale)
{
    // The name is resolved first and then placed into the modifier's format, so the format decides
    // where it stands. A modified colour therefore costs two resolutions, and `none` costs one.
    std::string name = colorName(family, locale);
    switch (modifier) {
    case ColorModifier::deep:
        return formattedText(row::colorModifierDeep, {LocalizationValue::text(name)}, locale);
    case ColorModifier::light:
        return formattedText(row::colorModifierLight, {LocalizationValue::text(name)}, locale);
    case ColorModifier::muted:
        return formattedText(row::colorModifierMuted, {LocalizationValue::text(name)}, locale);
    case ColorModifier::none:
        break;
    }
    return name;
}

std::string PreviewsStrings::selftestSample()
{
    // The locale is asked for on every call and the text is not cached, unlike the texts of the
    // generated accessors.
    return formattedText(row::selftestSample, {}, MessageLanguage::locale());
}

} // namespace tavlo
