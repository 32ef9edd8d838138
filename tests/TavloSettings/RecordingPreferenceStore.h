// An in-memory preference store that also counts the writes made to it, for tests of what the
// settings write and when.
#pragma once

#include "TavloSettings/InMemoryPreferenceStore.h"

#include <string>
#include <vector>

namespace tavlo::testing {

class RecordingPreferenceStore final : public PreferenceStore {
public:
    std::optional<PropertyListValue> object(const std::string& key) const override { return values_.object(key); }
    void set(std::optional<PropertyListValue> value, const std::string& key) override
    {
        writes.push_back(key);
        values_.set(std::move(value), key);
    }
    void removeObject(const std::string& key) override
    {
        writes.push_back(key);
        values_.removeObject(key);
    }
    std::set<std::string> storedKeys() const { return values_.storedKeys(); }

    // The key of every set and removal, in order.
    std::vector<std::string> writes;

private:
    InMemoryPreferenceStore values_;
};

} // namespace tavlo::testing
