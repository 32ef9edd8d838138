// One pinboard, manual or smart, as actions take it and the pinboard picker shows it.
#pragma once

#include "TavloAutomation/EntityDisplay.h"
#include "TavloDomain/Pinboard.h"
#include "TavloSupport/UUID.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct PinboardEntity {
    UUID id;
    std::string name;
    bool isSmart;

    static PinboardEntity of(const Pinboard& pinboard);
    // The entities of the pinboards whose name holds the text ignoring case and diacritics (all of
    // them for the empty text), in the given order.
    static std::vector<PinboardEntity> matching(const std::vector<Pinboard>& pinboards, std::string_view text);
    // The name alone.
    EntityDisplay display() const;
    static std::string typeName();

    bool operator==(const PinboardEntity&) const = default;
};

} // namespace tavlo
