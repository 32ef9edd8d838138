// Full Unicode case mapping under one locale's rules: the Turkish and Azeri dotted and dotless i,
// Lithuanian dots, Greek accents. The locale-free CaseMapping serves everything that must not
// depend on the user's language; this serves the transforms a user runs in a language.
//
// A mapper is immutable once made; using one from several threads at once is safe.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tavlo {

class LocaleCaseMapper {
public:
    // `localeIdentifier` is a BCP 47 or ICU name ("tr", "tr-TR", "en_US"); the empty one is the
    // root locale, whose mappings are the locale-independent ones. Only the language counts.
    explicit LocaleCaseMapper(std::string_view localeIdentifier);
    ~LocaleCaseMapper();
    LocaleCaseMapper(LocaleCaseMapper&&) noexcept;
    LocaleCaseMapper& operator=(LocaleCaseMapper&&) noexcept;

    // One character may become several ("ß" upper-cases to "SS"). Ill-formed UTF-8 becomes U+FFFD.
    std::string uppercased(std::string_view text) const;
    std::string lowercased(std::string_view text) const;
    // The first character (grapheme) of the text in title case, the rest dropped: the initial of a
    // name ("istanbul" gives "İ" under Turkish, "ßeta" gives "Ss"); empty for an empty text.
    std::string titlecasedInitial(std::string_view text) const;

private:
    struct Implementation;
    std::unique_ptr<Implementation> implementation_;
};

} // namespace tavlo
