// A preference store that lives only as long as the process: isolated mode, previews and tests.
//
// Values are copied in and out, so a caller never shares a value with the store; the map is
// guarded by a lock so the store may be shared between threads.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloSettings/PreferenceStore.h"

#include <map>
#include <set>

namespace tavlo {

class InMemoryPreferenceStore final : public PreferenceStore {
public:
    std::optional<PropertyListValue> object(const std::string& key) const override;
    void set(std::optional<PropertyListValue> value, const std::string& key) override;
    void removeObject(const std::string& key) override;

    // The keys currently held.
    std::set<std::string> storedKeys() const;

private:
    Locked<std::map<std::string, PropertyListValue>> values_;
};

} // namespace tavlo
