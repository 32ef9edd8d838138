// The names of key combinations as the current keyboard layout writes them, for the panel and the
// settings window. A combination the layout service has not named yet reads in the fixed US form
// of `KeyComboText`, which is not cached, so the layout's name replaces it as soon as it arrives.
// Names are asked once per combination and kept for the run; each arrival notifies observers.
//
// Without a layout service every name is the fixed form. Main executor only.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Task.h"
#include "TavloDomain/KeyCombo.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavlo {

class KeyboardLayoutResolving;

class KeyNameCache final : public std::enable_shared_from_this<KeyNameCache> {
    struct Private { };

public:
    static std::shared_ptr<KeyNameCache> make(std::shared_ptr<KeyboardLayoutResolving> keyboard);
    KeyNameCache(Private, std::shared_ptr<KeyboardLayoutResolving> keyboard);

    Observable<std::unordered_map<KeyCombo, std::string>> keyNames;

    std::string keyName(const KeyCombo& combo) const;
    // Asks the layout service, one combination after the other, for those not named yet.
    Task<void> refreshKeyNames(std::vector<KeyCombo> combos);

private:
    static Task<void> refreshing(std::shared_ptr<KeyNameCache> self, std::vector<KeyCombo> combos);

    std::shared_ptr<KeyboardLayoutResolving> keyboard_;
};

} // namespace tavlo
