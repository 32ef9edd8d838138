// One catalogue transform or saved chain as actions take it and the transform picker shows it.
#pragma once

#include "TavloAutomation/EntityDisplay.h"
#include "TavloAutomation/TransformItem.h"

#include <string>
#include <vector>

namespace tavlo {

struct TransformEntity {
    std::string id; // TransformItem::id
    std::string name;
    bool isChain;

    static TransformEntity of(const TransformItem& item);
    static std::vector<TransformEntity> of(const std::vector<TransformItem>& items);
    // The name, with "Transform Chain" below it for a chain.
    EntityDisplay display() const;
    static std::string typeName();

    bool operator==(const TransformEntity&) const = default;
};

} // namespace tavlo
