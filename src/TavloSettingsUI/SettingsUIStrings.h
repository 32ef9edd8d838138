// Every text of the settings window by its catalogue key ("settings.general.launchAtLogin"), from
// "TavloKit_TavloSettingsUI.bundle", table "Localizable". A key is looked up in the locale's
// language ("de" for de_AT), then in English, and is its own text when neither has it, so an
// incomplete catalogue shows keys and never fails.
//
// Counted texts ("settings.history.deleteCount %lld") are plural variants in the catalogue. Only
// "one" (a count of exactly 1) and "other" are ever asked for, in every language; integers reach
// the text through the locale's number format ("12.345" in German).
//
// The bundle's tables are read once per language and kept (ResourceBundle); a table that is
// missing, unreadable or not all texts counts as empty. Safe to use from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {
class Locale;
class ResourceBundle;
} // namespace tavlo

namespace tavlo::settingsui {

class SettingsUIStrings {
public:
    // The strings of the shipped bundle.
    static const SettingsUIStrings& shared();
    explicit SettingsUIStrings(const ResourceBundle& bundle) : bundle_(&bundle) { }

    std::string string(std::string_view key, const Locale& locale) const;
    // The text of one plural category of the key in exactly that language, else its "other" text;
    // none when the language's table has no plural variants for the key.
    std::optional<std::string> pluralVariant(std::string_view key, std::string_view category, std::string_view languageCode) const;
    // The counted text with the count first and then `further` texts in order.
    std::string formatCount(std::string_view key, std::int64_t count, const Locale& locale,
                            const std::vector<std::string>& further = {}) const;

    // The key's text with its "%@" placeholders filled from `arguments` in order.
    std::string formatted(std::string_view key, const std::vector<std::string>& arguments, const Locale& locale) const;

    // A name for an application known only by its identifier: a known password manager's name,
    // else the last component that is not a generic word ("desktop", "app"), capitalised by pieces
    // ("com.example.my-app" is "My App"); the identifier itself when it cannot be shortened.
    static std::string appName(std::string_view bundleID);
    // The self-test's sample text, in the locale the application shows its messages in.
    static std::string selftestSample(const Locale& locale);

private:
    const ResourceBundle* bundle_;
};

// The language of a locale as the catalogue is keyed: "de" for de_AT, "en" for none.
std::string catalogueLanguage(const Locale& locale);
// `format` with its object placeholders ("%@", positional "%2$@") filled from `arguments` and "%%"
// written as "%"; other specifiers, and placeholders past the arguments, stay as they are.
std::string fillObjectPlaceholders(std::string_view format, const std::vector<std::string>& arguments);

} // namespace tavlo::settingsui
