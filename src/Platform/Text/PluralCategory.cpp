// Plural rules of ICU, kept per localisation name.
#include "Platform/Text/PluralCategory.h"

#include "Platform/Text/IcuLocale.h"
#include "Platform/Text/IcuString.h"

#include <unicode/plurrule.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace tavlo {
namespace {

// The rules of a localisation, made on first use; null when ICU cannot make them at all.
const icu::PluralRules* rulesFor(std::string_view localization)
{
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<icu::PluralRules>, std::less<>> rules;
    const std::lock_guard lock(mutex);
    auto found = rules.find(localization);
    if (found == rules.end()) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::PluralRules> made(icu::PluralRules::forLocale(icuText::localeNamed(localization), status));
        if (U_FAILURE(status))
            made.reset();
        found = rules.emplace(std::string(localization), std::move(made)).first;
    }
    return found->second.get();
}

} // namespace

std::string_view pluralCategory(std::string_view localization, std::int64_t count)
{
    const icu::PluralRules* rules = rulesFor(localization);
    if (rules == nullptr)
        return "other";
    // ICU's const methods may run on several threads at once. A count past 2^53 rounds on its way to
    // the double ICU reads, which can only move a number no text shows into another category.
    const std::string keyword = icuText::toUTF8(rules->select(static_cast<double>(count)));
    const auto known = std::find(pluralCategories.begin(), pluralCategories.end(), keyword);
    return known == pluralCategories.end() ? std::string_view("other") : *known;
}

} // namespace tavlo
