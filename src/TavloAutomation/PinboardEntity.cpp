#include "TavloAutomation/PinboardEntity.h"

#include "TavloAutomation/AutomationTexts.h"

namespace tavlo {

PinboardEntity PinboardEntity::of(const Pinboard& pinboard)
{
    return PinboardEntity{pinboard.id.uuid(), pinboard.name, pinboard.rule.has_value()};
}

EntityDisplay PinboardEntity::display() const
{
    return EntityDisplay{name, std::nullopt};
}

std::string PinboardEntity::typeName()
{
    return AutomationTexts::text("automation.entity.pinboard.type");
}

} // namespace tavlo
