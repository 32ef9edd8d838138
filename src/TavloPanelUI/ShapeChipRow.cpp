/*
 * Turns a list of shapes and one marked shape into a row of buttons. The body takes both from the
 * panel model or from the controller's pane, has chip build one button for each shape, and sets
 * them on a capsule track. Nothing is stored here: a click goes to the controller, and the raised
 * chip moves when the observed values change.
 */
#include "TavloPanelUI/ShapeChipRow.h"

#include "Platform/UI/Layout/HorizontalScrollView.h"
#include "Platform/UI/Layout/ViewThatFits.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Accessibility/AccessibilityTraits.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloShadow.h"
#include "TavloDesign/TavloShadowModifier.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"

namespace tavlo {
namespace {

constexpr double chipPadding = 10;

ui::View chip(const std::shared_ptr<PanelController>& controller, PasteShape shape, bool selected, const Locale& locale)
{
    const std::string name = PanelUIStrings::shapeName(shape, locale);
    // Padding comes before the minimum width, so it counts toward it: a name 20 points wide
    // becomes 40 and is widened to 44, while one of 60 becomes 80 and is left alone.
    ui::View label = ui::Text(name)
                         .modifier(tavloFont(selected ? TavloFont::controlEmphasis : TavloFont::control))
                         .foregroundStyle(selected ? TavloColor::textPrimary() : TavloColor::textSecondary())
                         .lineLimit(1)
                         .padding(ui::EdgeInsets{.leading = chipPadding, .trailing = chipPadding})
                         .frame(ui::FrameLimits{.minWidth = ShapeChipRow::chipMinimumWidth, .minHeight = ShapeChipRow::chipMinimumHeight});
    // Added after the sizing above, so the pill covers the whole chip with its padding and not
    // just the text.
    if (selected)
        label = label.background(ui::Capsule().fill(TavloColor::surfaceCard()).modifier(tavloShadow(TavloShadow::e1())));
    // The content shape makes the full capsule clickable, including the padding of an unmarked
    // chip, which has no fill of its own.
    ui::View button = ui::Button([controller, shape] { controller->chooseShape(shape); }, label.contentShape(ui::Capsule()))
                          .buttonStyle(ui::plainButtonStyle())
                          .help(name)
                          .accessibilityLabel(name)
                          .testTag("shape." + name);
    // On screen the mark is only a font, a colour and a fill; the trait tells assistive technology
    // the same thing.
    return selected ? button.accessibilityAddTraits(ui::AccessibilityTraits::selected) : button;
}

} // namespace

ui::View ShapeChipRow::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    PanelModel& panel = *controller->app->panel;
    // Both are observed in either mode; the pane's focus is added only when the row follows the
    // pane.
    context.observe(panel.availableShapes);
    context.observe(panel.shapeResolution);
    std::vector<PasteShape> shapes;
    PasteShape marked = PasteShape::original;
    if (followsPane) {
        context.observe(controller->paneFocus);
        // One call supplies both values, so the list and the mark describe the same moment.
        std::tie(shapes, marked) = controller->paneShapes();
    } else {
        shapes = panel.availableShapes.get();
        if (const std::optional<ShapeResolution> resolution = panel.shapeResolution.get())
            marked = resolution->shape;
    }
    // Returns only after the observations are registered, so the row can appear later, when a
    // second shape is offered.
    if (shapes.size() < 2)
        return ui::View();
    std::vector<ui::View> chips;
    // The id is the shape's numeric value. The scroll target below builds its id with the same
    // cast, and the two must stay alike for the marked chip to be found.
    for (PasteShape shape : shapes)
        chips.push_back(chip(controller, shape, shape == marked, locale).id(ui::ViewID(static_cast<std::int64_t>(shape))));
    const ui::View track =
        ui::HStack(ui::HStackLayout{.spacing = 0}, std::move(chips)).background(ui::Capsule().fill(TavloColor::surfaceWell())).fixedSize();
    // Offered less than its chips' width (the many shapes of a rich-text clip in a narrow pane),
    // the row scrolls sideways with the marked chip in sight instead of widening what holds it
    // past the panel's edge; the chips keep their names whole either way.
    const ui::ScrollTarget markedInSight{ui::ViewID(static_cast<std::int64_t>(marked)), static_cast<std::uint64_t>(marked) + 1};
    // The plain track is listed first, so scrolling is only the fallback. The target's second
    // value is the marked shape's number plus one, so it differs for each mark.
    return ui::ViewThatFits({track, ui::HorizontalScrollView(track, markedInSight)})
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .accessibilityLabel(PanelUIStrings::shapeRow(locale))
        .testTag("shape.row");
}

} // namespace tavlo
