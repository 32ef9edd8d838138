/*
 * Turns stored pinboards into plain values for actions and pickers, and filters them by name. The
 * search folds its text and each name with the same options, so the two can be compared byte by
 * byte.
 */
#include "TavloAutomation/PinboardEntity.h"

#include "Platform/Text/Folding.h"
#include "TavloAutomation/AutomationTexts.h"

namespace tavlo {

PinboardEntity PinboardEntity::of(const Pinboard& pinboard)
{
    // Having a rule is what makes a pinboard smart.
    return PinboardEntity{pinboard.id.uuid(), pinboard.name, pinboard.rule.has_value()};
}

std::vector<PinboardEntity> PinboardEntity::matching(const std::vector<Pinboard>& pinboards, std::string_view text)
{
    const FoldingOptions loose{.caseInsensitive = true, .diacriticInsensitive = true};
    const std::string wanted = folded(text, loose);
    std::vector<PinboardEntity> entities;
    for (const Pinboard& pinboard : pinboards) {
        // The text may stand anywhere in the name: "cafe" finds "My Café".
        if (folded(pinboard.name, loose).find(wanted) != std::string::npos)
            entities.push_back(of(pinboard));
    }
    return entities;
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
