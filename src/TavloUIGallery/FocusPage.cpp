// The ring is a modifier read inside the focusable view, so the environment tells it the focus.
#include "TavloUIGallery/FocusPage.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloFont.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Controls/TextField.h"

#include <string>
#include <vector>

namespace tavlo::gallery {
namespace {

using namespace ui;

constexpr double ringWidth = 2;

// Draws the focus-ring token around the content while it has the focus.
struct FocusRing {
    double cornerRadius = 6;

    View body(Context& context, const View& content) const
    {
        if (!context.environment(env::isFocused))
            return content;
        return content.overlay(RoundedRectangle(cornerRadius).strokeBorder(TavloColor::focusRing(), ringWidth).allowsHitTesting(false));
    }
    bool operator==(const FocusRing&) const = default;
};

View sidebarRow(const std::string& title)
{
    return Text(title)
        .modifier(tavloFont(TavloFont::control))
        .padding(EdgeInsets{.top = 4, .leading = 8, .bottom = 4, .trailing = 8})
        .frame(FrameLimits{.minWidth = 120, .alignment = Alignment::leading})
        .modifier(FocusRing{})
        .focusable();
}

View formButton(const std::string& title)
{
    return Button(title, [] {}).buttonStyle(borderedButtonStyle()).padding(ringWidth).modifier(FocusRing{}).focusable();
}

// The text field is focusable of its own, so its ring follows the field's focused binding.
struct FocusSample {
    View body(Context& context) const
    {
        const State<bool> searchFocused = context.state(false);
        const View sidebar =
            VStack({.alignment = HorizontalAlignment::leading, .spacing = 4},
                   {sidebarRow("Recent").focused(Binding<bool>::constant(true)), sidebarRow("Pinned"), sidebarRow("Snippets")})
                .focusSection();
        const View field = TextField({.text = Binding<std::string>::constant(""), .placeholder = "Search", .accessibilityLabel = "Search"})
                               .focused(searchFocused.binding())
                               .frame(FixedFrame{200, 22})
                               .padding(ringWidth);
        // The overlay stays when the ring goes, so the field keeps its place and its widget.
        const View ring = RoundedRectangle(4).strokeBorder(TavloColor::focusRing(), ringWidth).allowsHitTesting(false);
        const View ringedField = field.overlay(*searchFocused ? ring : View());
        const View form = VStack({.alignment = HorizontalAlignment::leading, .spacing = 10},
                                 {ringedField, HStack({.spacing = 8}, {formButton("Cancel"), formButton("Save")})})
                              .focusSection();
        return HStack({.alignment = VerticalAlignment::top, .spacing = 24}, {sidebar, form}).padding(16);
    }
    bool operator==(const FocusSample&) const = default;
};

} // namespace

GalleryPage focusPage()
{
    return {"focus", {420, 140}, [](OffscreenRenderer&) { return View(FocusSample{}); }};
}

} // namespace tavlo::gallery
