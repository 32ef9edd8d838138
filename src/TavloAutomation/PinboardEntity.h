// One pinboard, manual or smart, as actions take it and the pinboard picker shows it.
#pragma once

#include "TavloAutomation/EntityDisplay.h"
#include "TavloDomain/Pinboard.h"
#include "TavloSupport/UUID.h"

#include <string>

namespace tavlo {

struct PinboardEntity {
    UUID id;
    std::string name;
    bool isSmart;

    static PinboardEntity of(const Pinboard& pinboard);
    // The name alone.
    EntityDisplay display() const;
    static std::string typeName();

    bool operator==(const PinboardEntity&) const = default;
};

} // namespace tavlo
