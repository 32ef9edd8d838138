// Feeds the fields of a value, in order, into one hash, for the std::hash of domain records.
//
// An optional adds a marker of presence and then its value; a list or an ordered set adds its
// length and then its elements (a set walks them in one order whatever order they were added in);
// an ordered map adds its length and then each key and value; byte buffers are hashed as one
// block; a URL by its text, which its equality compares.
// Equal values therefore hash alike, and an element that moves from one list to the next changes
// the hash. Hash values are never stored.
#pragma once

#include "Platform/Text/URL.h"
#include "TavloDomain/ContainerTraits.h"
#include "TavloDomain/DurationHash.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tavlo {

class HashCombiner {
public:
    template <typename T> HashCombiner& add(const T& value)
    {
        if constexpr (std::is_enum_v<T>) {
            mix(std::hash<std::underlying_type_t<T>>{}(static_cast<std::underlying_type_t<T>>(value)));
        } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
            std::string_view block(reinterpret_cast<const char*>(value.data()), value.size());
            mix(std::hash<std::string_view>{}(block));
        } else if constexpr (std::is_same_v<T, URL>) {
            mix(std::hash<std::string>{}(value.text()));
        } else if constexpr (OptionalType<T>) {
            add(value.has_value());
            if (value)
                add(*value);
        } else if constexpr (ListType<T> || isSpecializationOf<T, std::set>) {
            add(value.size());
            for (const auto& element : value)
                add(element);
        } else if constexpr (isSpecializationOf<T, std::map>) {
            add(value.size());
            for (const auto& [key, mapped] : value)
                add(key).add(mapped);
        } else {
            mix(std::hash<T>{}(value));
        }
        return *this;
    }

    std::size_t value() const { return state_; }

private:
    void mix(std::size_t hash) { state_ ^= hash + 0x9e3779b97f4a7c15ULL + (state_ << 12) + (state_ >> 4); }

    std::size_t state_ = 0;
};

} // namespace tavlo
