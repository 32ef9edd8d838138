// The texts the previews show and speak, resolved for a locale from the module's catalogue,
// "TavloKit_TavloPreviews.bundle"; a key the catalogue lacks gives its English default. Texts that
// take no argument but the locale are kept in the previews' text cache (26 keys); the others are
// resolved on every call. Safe to use from any thread; no accessor fails.
//
// An entry read by itself has an accessor named after its key without "previews.", the components
// joined in lowerCamelCase ("previews.meta.lines" is `metaLines`); the others are reached through
// the choosing accessors (`secret`, `sensitiveConcealed`, `colorLevel`, `metaIdentifier`,
// `snippet`). "AAA", "AA", "IBAN" and "UUID" are fixed texts, the same in every language.
#pragma once

#include "Platform/Text/Locale.h"
#include "TavloDomain/FacetKind.h"
#include "TavloDomain/SecretDescription.h"
#include "TavloPreviews/AccessibilityKind.h"
#include "TavloPreviews/ColorValue.h"
#include "TavloPreviews/PreviewsStringTable.h"
#include "TavloPreviews/TemplatePiece.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tavlo {

class LocalizedTextCache;

// One row of the catalogue, for the accessors and for the tests that walk every key.
struct PreviewsString {
    std::string_view key;
    // The accessor that serves the key: its own, or the choosing one.
    std::string_view accessor;
    std::string_view format;
    // The English form for a count of exactly 1; empty for a text that does not choose by count.
    std::string_view singularFormat;
    std::string_view comment;
    bool cached;
};

struct PreviewsStrings {
    static std::span<const PreviewsString> entries();
    static LocalizedTextCache& cache();
    // How many texts have been resolved from the catalogue since the process started; tests count
    // the cache's misses by it.
    static std::uint64_t resolutionCount();

#define TAVLO_PREVIEWS_DECLARE_CACHED(name, key, english, comment) static std::string name(const Locale& locale);
#define TAVLO_PREVIEWS_DECLARE_NOTHING(...)
    TAVLO_PREVIEWS_STRINGS(TAVLO_PREVIEWS_DECLARE_CACHED, TAVLO_PREVIEWS_DECLARE_NOTHING, TAVLO_PREVIEWS_DECLARE_NOTHING,
                           TAVLO_PREVIEWS_DECLARE_NOTHING)
#undef TAVLO_PREVIEWS_DECLARE_CACHED
#undef TAVLO_PREVIEWS_DECLARE_NOTHING

    static std::string metaLines(std::int64_t count, const Locale& locale);
    static std::string metaCharacters(std::int64_t count, const Locale& locale);
    static std::string metaFiles(std::int64_t count, const Locale& locale);
    static std::string metaTableSize(std::int64_t rows, std::int64_t columns, const Locale& locale);
    static std::string jsonObject(std::int64_t keys, const Locale& locale);
    static std::string jsonArray(std::int64_t items, const Locale& locale);
    static std::string jsonInvalidAtLine(std::int64_t line, const Locale& locale);
    static std::string oneTimeCodeTitle(std::string_view code, const Locale& locale);
    static std::string jwtExpires(std::string_view relativeTime, const Locale& locale);
    static std::string colorContrastOnWhite(std::string_view level, std::string_view ratio, const Locale& locale);
    static std::string colorContrastOnBlack(std::string_view level, std::string_view ratio, const Locale& locale);
    static std::string textTruncated(std::string_view shownSize, std::string_view totalSize, const Locale& locale);
    static std::string snippetFields(std::int64_t count, const Locale& locale);

    // The kind of secret, then " · " and the untranslated detail when there is one; cards and IBANs
    // take their last digits into the text instead. An empty detail counts as none.
    static std::string secret(SecretDescription::Kind kind, const std::optional<std::string>& detail, const Locale& locale);
    static std::string sensitiveConcealed(const std::optional<std::string>& app, const Locale& locale);
    // The WCAG level a contrast of `ratio` to 1 meets: "AAA", "AA", "AA Large", or `colorFail`.
    static std::string colorLevel(double ratio, const Locale& locale);
    // The word for an identifier facet's kind; any other facet, or none, is an identifier.
    static std::string metaIdentifier(std::optional<FacetKind> kind, const Locale& locale);
    // The pill of a placeholder: the first "|"-separated piece of a fill-in's argument, else the
    // word for its kind.
    static std::string snippet(TemplatePiece::Placeholder::Kind kind, const std::optional<std::string>& argument, const Locale& locale);

    // Parts of a clip's spoken label, each with its one argument.
    static std::string a11yFrom(std::string_view source, const Locale& locale);
    static std::string a11yDeletes(std::string_view relativeTime, const Locale& locale);
    static std::string a11yExpires(std::string_view relativeTime, const Locale& locale);
    static std::string a11yOneTimeCode(std::string_view spacedDigits, const Locale& locale);
    static std::string a11yHex(std::string_view hexDigits, const Locale& locale);
    static std::string a11yContrastOnWhite(std::string_view ratio, const Locale& locale);
    static std::string a11yContrastOnBlack(std::string_view ratio, const Locale& locale);
    static std::string a11yContainsText(std::string_view firstLine, const Locale& locale);
    static std::string a11yStartsWith(std::string_view firstLine, const Locale& locale);
    // The word for the kind ("JSON" in every language); code in a named language says the name.
    static std::string a11yKind(const AccessibilityKind& kind, const Locale& locale);
    static std::string colorName(ColorFamily family, const Locale& locale);
    // The family's name, qualified by the modifier unless it is `none` ("deep blue", "gray").
    static std::string colorModifier(ColorFamily family, ColorModifier modifier, const Locale& locale);

    // In the process's current locale; the key itself when the catalogue has no such entry.
    static std::string selftestSample();
};

} // namespace tavlo
