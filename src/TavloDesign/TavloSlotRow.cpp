#include "TavloDesign/TavloSlotRow.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironmentTraits.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloLayout.h"

#include "Platform/Text/LocalizedInteger.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <algorithm>

namespace tavlo {
namespace {

using namespace TavloLayout::Component;

constexpr double deliveredLineWidth = 1.25;
constexpr double currentDot = 3;

} // namespace

TavloSlotRow::TavloSlotRow(std::int64_t total, std::int64_t delivered, bool isDelivering, bool isSuspended)
    : total_(std::max<std::int64_t>(total, 0)), delivered_(std::clamp<std::int64_t>(delivered, 0, total_)), isDelivering_(isDelivering),
      isSuspended_(isSuspended)
{
}

TavloSlotRow::SlotState TavloSlotRow::state(std::int64_t index) const
{
    if (!isDelivering_ || index > delivered_)
        return SlotState::pending;
    return index < delivered_ ? SlotState::delivered : SlotState::current;
}

ui::View TavloSlotRow::body(ui::Context& context) const
{
    const TavloEnvironmentTraits traits(context);
    const ui::Shape tile = ui::RoundedRectangle(slotRadius);
    const std::int64_t visible = std::min<std::int64_t>(total_, slotMaximum);

    std::vector<ui::View> items;
    for (std::int64_t index = 0; index < visible; ++index) {
        const SlotState slotState = state(index);
        ui::View drawn;
        if (slotState == SlotState::delivered) {
            drawn = tile.strokeBorder(TavloColor::textTertiary(), deliveredLineWidth);
        } else {
            drawn = tile.fill(isSuspended_ ? TavloColor::textTertiary() : TavloColor::signal());
            if (!isSuspended_)
                drawn = drawn.overlay(tile.strokeBorder(TavloColor::signalEdge(), traits.pixel()));
            if (slotState == SlotState::current)
                drawn = drawn.overlay(ui::Circle().fill(TavloColor::onSignal()).frame(ui::FixedFrame{currentDot, currentDot}));
        }
        items.push_back(drawn.frame(ui::FixedFrame{slot.width, slot.height}).id(ui::ViewID(index)));
    }
    if (total_ > visible) {
        const std::string overflow = "+" + localizedInteger(total_ - visible, context.environment(ui::env::locale));
        items.push_back(ui::Text(overflow).modifier(tavloFont(TavloFont::counter)).foregroundStyle(TavloColor::textSecondary()));
    }
    return ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = slotGap}, std::move(items)).accessibilityHidden();
}

} // namespace tavlo
