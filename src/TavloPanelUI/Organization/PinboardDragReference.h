// The pinboard a dragged scope tab stands for, as the private data the scope bar's tabs read:
// {"pinboard":{"uuid":"…"}} under "com.pemtar.tavlo.pinboard-reference", offered to this process
// only, so another application is offered nothing of a tab drag. Data that is not such an object,
// or names an identifier that is not a UUID, decodes to nothing; keys beside "pinboard" are ignored.
#pragma once

#include "Platform/UI/DragDrop/ItemProvider.h"
#include "TavloDomain/PinboardID.h"

#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

struct PinboardDragReference {
    static constexpr std::string_view typeName = "com.pemtar.tavlo.pinboard-reference";

    PinboardID pinboard;

    // Compact JSON.
    std::string encoded() const;
    static std::optional<PinboardDragReference> decoded(std::string_view data);
    // One representation, for this process only, handing over the bytes encoded now.
    ui::ItemProvider itemProvider() const;

    bool operator==(const PinboardDragReference&) const = default;
};

} // namespace tavlo
