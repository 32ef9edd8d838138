// Compile-time tests for the standard containers that records hold, used by the generic coders
// (JSON, hashing) to pick the form of a field from its type.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tavlo {

template <typename T, template <typename...> class Template> inline constexpr bool isSpecializationOf = false;
template <template <typename...> class Template, typename... Arguments>
inline constexpr bool isSpecializationOf<Template<Arguments...>, Template> = true;

template <typename T>
concept OptionalType = isSpecializationOf<T, std::optional>;
template <typename T>
concept ListType = isSpecializationOf<T, std::vector>;
template <typename T>
concept SetType = isSpecializationOf<T, std::set> || isSpecializationOf<T, std::unordered_set>;
template <typename T>
concept MapType = isSpecializationOf<T, std::map> || isSpecializationOf<T, std::unordered_map>;

} // namespace tavlo
