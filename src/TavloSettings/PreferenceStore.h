// The key-value store behind the settings: the user defaults of the application's domain, or a
// store kept in memory for isolated runs and tests.
//
// Implementations are shared by reference and may be used from any thread. Writes do not report
// failures to the caller; an implementation logs what it could not keep.
#pragma once

#include "TavloSettings/PropertyListValue.h"

#include <optional>
#include <string>

namespace tavlo {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    // The stored value, or nothing when the key is absent.
    virtual std::optional<PropertyListValue> object(const std::string& key) const = 0;
    // Stores the value; storing nothing removes the key.
    virtual void set(std::optional<PropertyListValue> value, const std::string& key) = 0;
    // Removes the key; removing an absent key does nothing.
    virtual void removeObject(const std::string& key) = 0;
};

} // namespace tavlo
