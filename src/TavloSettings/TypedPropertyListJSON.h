// The readable on-disk form of preference values: JSON in which every value names its kind.
//
// {"bool": true}, {"integer": 250}, {"real": 0.5}, {"string": "eventTap"}, {"data": "<Base64>"},
// {"date": "2024-05-01T12:00:00.000Z"}, {"array": [...]}, {"dictionary": {"key": ...}}.
// Naming the kind keeps what plain JSON would blur: a boolean never reads back as a number, 12.0
// stays a real, bytes and dates stay what they are. Reals that JSON cannot carry are written as
// the strings "nan", "inf" and "-inf".
#pragma once

#include "TavloSettings/PropertyListValue.h"

#include <nlohmann/json_fwd.hpp>

#include <stdexcept>

namespace tavlo::TypedPropertyListJSON {

// A typed value that does not follow the form above; the message names the offending part.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

nlohmann::json encode(const PropertyListValue& value);
// Throws FormatError.
PropertyListValue decode(const nlohmann::json& typed);

} // namespace tavlo::TypedPropertyListJSON
