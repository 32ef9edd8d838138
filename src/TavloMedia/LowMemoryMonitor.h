// Memory pressure on this desktop: the LowMemoryWarning signal of org.freedesktop.LowMemoryMonitor
// on the system bus, which low-memory-monitor sends at every level of pressure it sees.
//
// Only the current owner of that name is believed. Without a system bus, or with nobody owning
// the name, no notice ever comes: the caches then keep to their byte budgets alone.
#pragma once

#include "TavloMedia/MemoryPressureSource.h"

#include <string>

namespace tavlo {

class LowMemoryMonitor final : public MemoryPressureSource {
public:
    // The bus at `address` (tests hand in a private bus).
    explicit LowMemoryMonitor(std::string busAddress);
    // The system bus.
    LowMemoryMonitor();

    // Connects for this observation; a bus that cannot be reached is logged and gives no notices.
    Subscription observe(std::function<void()> handler) override;

private:
    std::string busAddress_;
};

} // namespace tavlo
