/*
 * Looks up the settings texts and fills in their placeholders. A format passes through two steps:
 * integer placeholders are rewritten as object placeholders, then fillObjectPlaceholders puts in
 * arguments that are already strings, so counts must be formatted for the locale beforehand.
 * formatCount adds a choice of plural variant before those steps. appName stands apart and derives
 * a readable name from an application identifier without using the catalogue.
 */
#include "TavloSettingsUI/SettingsUIStrings.h"

#include "Platform/Text/CaseMapping.h"
#include "Platform/Text/CharacterBoundaries.h"
#include "Platform/Text/Locale.h"
#include "Platform/Text/LocalizedInteger.h"
#include "Platform/Text/LocalizedStringResource.h"
#include "Platform/Text/ResourceBundle.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace tavlo::settingsui {

namespace {

constexpr std::string_view tableName = "Localizable";

// Matched against the whole identifier, case included, before any shortening. The general rule
// would give poorer names: "me.proton.pass.electron" would become "Pass".
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> knownApps{{
    {"com.1password.1password", "1Password"},
    {"com.bitwarden.desktop", "Bitwarden"},
    {"com.dashlane.dashlanephonefinal", "Dashlane"},
    {"org.keepassxc.keepassxc", "KeePassXC"},
    {"com.lastpass.LastPass", "LastPass"},
    {"me.proton.pass.electron", "Proton Pass"},
}};

// Entries must be in lower case, because appName lowercases a component before it compares.
constexpr std::array<std::string_view, 8> genericIdentifierComponents{"app",    "client", "desktop", "electron",
                                                                      "helper", "mac",    "macos",   "osx"};

const ResourceBundle& shippedBundle()
{
    static const ResourceBundle& bundle = ResourceBundle::named("TavloKit_TavloSettingsUI.bundle");
    return bundle;
}

// Empty pieces are dropped, so "a..b" split at "." gives "a" and "b". The pieces are views into
// `text`, which has to outlive them.
std::vector<std::string_view> piecesSplitAt(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
        if (end > start)
            pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// The length of a position prefix ("2$") at the start of `text`; 0 when there is none.
std::size_t positionPrefixLength(std::string_view text)
{
    // "2$lld" gives 2 and "12$@" gives 3; "12" without the dollar sign and "$" without digits give
    // 0.
    std::size_t digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
        ++digits;
    return digits > 0 && digits < text.size() && text[digits] == '$' ? digits + 1 : 0;
}

// Integer placeholders ("%lld", "%2$lld") become object placeholders at the same position, so
// that the counts can arrive already written in the locale's digits and grouping.
std::string integerPlaceholdersAsObjects(std::string_view format)
{
    // "%2$lld of %lld" becomes "%2$@ of %@"; other specifiers are copied as they are.
    std::string result;
    for (std::size_t i = 0; i < format.size(); ++i) {
        result += format[i];
        if (format[i] != '%')
            continue;
        // An escaped percent sign is copied as a pair. Otherwise the second sign of "%%lld" would
        // be read as the start of a placeholder.
        if (i + 1 < format.size() && format[i + 1] == '%') {
            result += '%';
            ++i;
            continue;
        }
        const std::string_view rest = format.substr(i + 1);
        const std::size_t position = positionPrefixLength(rest);
        if (rest.substr(position).starts_with("lld")) {
            result += rest.substr(0, position);
            result += '@';
            // Lands on the final "d", and the loop's own step moves past it.
            i += position + 3;
        }
    }
    return result;
}

} // namespace

const SettingsUIStrings& SettingsUIStrings::shared()
{
    static const SettingsUIStrings strings(shippedBundle());
    return strings;
}

std::string catalogueLanguage(const Locale& locale)
{
    return locale.language().empty() ? std::string("en") : locale.language();
}

std::string SettingsUIStrings::string(std::string_view key, const Locale& locale) const
{
    // The bundle looks in the language's table, then in English.
    if (const std::optional<ResourceBundle::Entry> entry = bundle_->entry(key, tableName, Locale(catalogueLanguage(locale))))
        return entry->translation.text();
    return std::string(key);
}

std::optional<std::string> SettingsUIStrings::pluralVariant(std::string_view key, std::string_view category,
                                                            std::string_view languageCode) const
{
    const std::optional<ResourceBundle::Entry> entry = bundle_->entry(key, tableName, Locale(languageCode));
    // The bundle falls back to English by itself, so an entry may come from another language than
    // the one asked for. Such an entry is refused here, which leaves the order of fallbacks to
    // formatCount.
    if (!entry || entry->localization != languageCode || !entry->translation.hasPluralVariants())
        return std::nullopt;
    return entry->translation.text(category);
}

std::string SettingsUIStrings::formatted(std::string_view key, const std::vector<std::string>& arguments, const Locale& locale) const
{
    // The rewriting must come first, since fillObjectPlaceholders leaves "%lld" untouched.
    return fillObjectPlaceholders(integerPlaceholdersAsObjects(string(key, locale)), arguments);
}

std::string SettingsUIStrings::formatCount(std::string_view key, std::int64_t count, const Locale& locale,
                                           const std::vector<std::string>& further) const
{
    // Deliberately not the language's own plural rules: the catalogue writes "one" and "other".
    const std::string_view category = count == 1 ? "one" : "other";
    std::optional<std::string> text = pluralVariant(key, category, catalogueLanguage(locale));
    // A variant in English is preferred to a text without variants in the locale's own language.
    if (!text)
        text = pluralVariant(key, category, "en");
    // Reached when neither table has plural variants for the key; string() then gives the plain
    // text, or the key itself.
    if (!text)
        text = string(key, locale);
    // The count is argument 1, so the first of `further` is reached as "%2$@", or by the second
    // unnumbered placeholder.
    std::vector<std::string> arguments{localizedInteger(count, locale)};
    arguments.insert(arguments.end(), further.begin(), further.end());
    return fillObjectPlaceholders(integerPlaceholdersAsObjects(*text), arguments);
}

std::string fillObjectPlaceholders(std::string_view format, const std::vector<std::string>& arguments)
{
    std::string result;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A percent sign at the very end has nothing to introduce and is copied.
        if (format[i] != '%' || i + 1 == format.size()) {
            result += format[i];
            continue;
        }
        const std::string_view rest = format.substr(i + 1);
        if (rest.front() == '%') {
            result += '%';
            ++i;
            continue;
        }
        const std::size_t prefix = positionPrefixLength(rest);
        if (rest.substr(prefix).starts_with("@")) {
            // Numbered placeholders do not advance `next`: "%2$@ %@" with "a" and "b" gives "b a".
            std::size_t index = next;
            if (prefix > 0) {
                // Reads the digits without the dollar sign and turns the position into an index
                // from zero. "%0$@" wraps round to the largest size_t, fails the range check below
                // and stays as text.
                std::from_chars(rest.data(), rest.data() + prefix - 1, index);
                index -= 1;
            } else {
                ++next;
            }
            if (index < arguments.size()) {
                // Arguments go straight to the result and are not scanned again, so a percent sign
                // inside one is kept as it is.
                result += arguments[index];
                i += prefix + 1;
                continue;
            }
        }
        result += format[i];
    }
    return result;
}

std::string SettingsUIStrings::appName(std::string_view bundleID)
{
    const auto known = std::ranges::find(knownApps, bundleID, &std::pair<std::string_view, std::string_view>::first);
    if (known != knownApps.end())
        return std::string(known->second);
    const std::vector<std::string_view> components = piecesSplitAt(bundleID, ".");
    // An identifier without a dot has no vendor part to drop and is returned whole.
    if (components.size() < 2)
        return std::string(bundleID);
    // The first component is the vendor's domain, never the name.
    const auto chosen = std::find_if(components.rbegin(), components.rend() - 1, [](std::string_view component) {
        // The search runs from the last component backwards: in "com.example.notes.desktop" it
        // passes over "desktop" and takes "notes".
        return std::ranges::find(genericIdentifierComponents, lowercased(component)) == genericIdentifierComponents.end();
    });
    // rend() - 1 is the first component, left out of the search, so reaching it means that nothing
    // suitable was found, as in "com.app.desktop".
    if (chosen == components.rend() - 1)
        return std::string(bundleID);
    std::string name;
    for (const std::string_view piece : piecesSplitAt(*chosen, "-_")) {
        // Offsets of whole characters, so a first letter of several bytes is uppercased in one
        // piece and not cut.
        const std::vector<std::uint32_t> starts = characterStarts(piece);
        const std::size_t firstLength = starts.size() > 1 ? starts[1] : piece.size();
        if (!name.empty())
            name += ' ';
        name += uppercased(piece.substr(0, firstLength));
        // The rest keeps its own case: "myNotes" becomes "MyNotes".
        name += piece.substr(firstLength);
    }
    // A component made of separators alone, such as "--", has no pieces and leaves the name empty.
    return name.empty() ? std::string(bundleID) : name;
}

std::string SettingsUIStrings::selftestSample(const Locale& locale)
{
    return LocalizedStringResource("settingsui.selftest.sample", "settingsui.selftest.sample", locale, shippedBundle(),
                                   "Sample string printed by Tavlo --selftest to prove the TavloSettingsUI catalog is localized.")
        .resolve();
}

} // namespace tavlo::settingsui
