#include "TavloDesign/TavloSignalBadge.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironmentTraits.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"

#include "Platform/Text/LocalizedInteger.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Text/Text.h"

namespace tavlo {
namespace {

constexpr double multiDigitPadding = 4;

} // namespace

ui::View TavloSignalBadge::body(ui::Context& context) const
{
    const TavloEnvironmentTraits traits(context);
    const std::string number = localizedInteger(value, context.environment(ui::env::locale));
    const double padding = value >= 10 ? multiDigitPadding : 0;
    return ui::Text(number)
        .modifier(tavloFont(TavloFont::counter))
        .foregroundStyle(TavloColor::onSignal())
        .lineLimit(1)
        .padding(ui::EdgeInsets{.leading = padding, .trailing = padding})
        .frame(ui::FrameLimits{.minWidth = height, .minHeight = height, .maxHeight = height})
        .background(ui::Capsule().fill(TavloColor::signal()))
        .overlay(ui::Capsule().strokeBorder(TavloColor::signalEdge(), traits.pixel()))
        .accessibilityHidden();
}

} // namespace tavlo
