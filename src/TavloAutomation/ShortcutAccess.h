// The first step of every Shortcuts-style action and of the clip picker: the host authorizes the
// access (and writes it to the ledger) for the client "shortcuts" before anything is read or
// checked, so a request with unusable values is still recorded.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloAutomation/AutomationHost.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tavlo {

Task<void> authorizeShortcut(std::shared_ptr<AutomationHost> host, std::string verb, std::optional<std::int64_t> count,
                             bool requiresUnlocked);

} // namespace tavlo
