// The "AppIntents" string table of the automation front ends: every text actions, entities and
// their pickers show, with its English default compiled in. The translation in the application's
// bundle for the user's language is used when it has the key (Tavlo ships Turkish). Error
// messages live with AutomationError under the same table.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tavlo {

class ResourceBundle;

class AutomationTexts {
public:
    struct Entry {
        std::string_view key;
        std::string_view english;
    };

    static constexpr std::string_view table = "AppIntents";

    // Every key of the table (error messages aside) with its English text, in table order.
    static std::span<const Entry> entries();
    // The English text of a key of the table, error messages included; the key itself for one the
    // table lacks.
    static std::string_view english(std::string_view key);
    // The key's text in the user's locale from the application's bundle, else its English text.
    static std::string text(std::string_view key);
    static std::string text(std::string_view key, const ResourceBundle& bundle);
};

} // namespace tavlo
