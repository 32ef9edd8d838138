// The plural categories of CLDR and the one a count falls in for a language: "one" for 1 and 21 in
// Russian, "few" for 2, "many" for 5; "one" for 1 in Turkish and English, "other" for the rest.
//
// The rules come from ICU and are read once per localisation name, then kept for the life of the
// process. Safe to use from any thread.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tavlo {

inline constexpr std::array<std::string_view, 6> pluralCategories{"zero", "one", "two", "few", "many", "other"};

// The category of `count` in the rules of the localisation ("ru", "tr_TR"); a name ICU has no rules
// for follows the root rules, which put every count in "other". A negative count falls in the
// category of its magnitude.
std::string_view pluralCategory(std::string_view localization, std::int64_t count);

} // namespace tavlo
