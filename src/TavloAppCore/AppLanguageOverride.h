// The language the user chose for this application alone, kept as the "AppleLanguages" list in
// the application's own domain of user defaults (its preferences file).
//
// Only that domain is read, so none means the application follows the desktop's languages. The
// choice applies from the next start. Used on the main thread; unreadable values read as none.
#pragma once

#include "TavloSettings/PreferenceStore.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

class AppLanguageOverride {
public:
    static constexpr std::string_view key = "AppleLanguages";

    explicit AppLanguageOverride(std::shared_ptr<PreferenceStore> defaults) : defaults_(std::move(defaults)) { }
    // Over the application's own domain.
    static AppLanguageOverride standard();

    // The first entry of a non-empty list of texts; none for anything else.
    std::optional<std::string> language() const;
    // A code stores a list of exactly that code; none removes the entry.
    void setLanguage(const std::optional<std::string>& code);

private:
    std::shared_ptr<PreferenceStore> defaults_;
};

} // namespace tavlo
