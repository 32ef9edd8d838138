// One value of the preference store: boolean, integer, real, text, bytes, date, array or
// dictionary.
//
// The kinds are kept apart on purpose: a boolean is never a number and a number never a boolean,
// an integer stays an integer and a real stays a real, so a setting can tell exactly what was
// stored. Absence of a value is not a value (callers use std::optional for it).
#pragma once

#include "TavloSupport/Timestamp.h"

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace tavlo {

class PropertyListValue {
public:
    using Data = std::vector<std::uint8_t>;
    using Date = Timestamp;
    using Array = std::vector<PropertyListValue>;
    using Dictionary = std::map<std::string, PropertyListValue, std::less<>>;

    PropertyListValue(bool value) : storage_(value) { }
    PropertyListValue(std::int64_t value) : storage_(value) { }
    PropertyListValue(int value) : storage_(std::int64_t{value}) { }
    PropertyListValue(double value) : storage_(value) { }
    PropertyListValue(std::string value) : storage_(std::move(value)) { }
    PropertyListValue(const char* value) : storage_(std::string(value)) { }
    PropertyListValue(Data value) : storage_(std::move(value)) { }
    PropertyListValue(Date value) : storage_(value) { }
    PropertyListValue(Array value) : storage_(std::move(value)) { }
    PropertyListValue(Dictionary value) : storage_(std::move(value)) { }

    // Null when the value is of another kind.
    const bool* boolean() const { return std::get_if<bool>(&storage_); }
    const std::int64_t* integer() const { return std::get_if<std::int64_t>(&storage_); }
    const double* real() const { return std::get_if<double>(&storage_); }
    const std::string* string() const { return std::get_if<std::string>(&storage_); }
    const Data* data() const { return std::get_if<Data>(&storage_); }
    const Date* date() const { return std::get_if<Date>(&storage_); }
    const Array* array() const { return std::get_if<Array>(&storage_); }
    const Dictionary* dictionary() const { return std::get_if<Dictionary>(&storage_); }

    bool operator==(const PropertyListValue&) const = default;

private:
    std::variant<bool, std::int64_t, double, std::string, Data, Date, Array, Dictionary> storage_;
};

} // namespace tavlo
