// The controls page: one panel per colour scheme, a row per style and size, and the pressed look
// drawn from the style itself, so a still image shows it.
#include "TavloUIGallery/ControlsPage.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Controls/ControlSize.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Controls/TextField.h"

#include <memory>
#include <string>

namespace tavlo::gallery {
namespace {

using namespace ui;

constexpr Color lightGround{0.96, 0.96, 0.97, 1};
constexpr Color darkGround{0.15, 0.15, 0.17, 1};

View caption(std::string text)
{
    return Text(std::move(text))
        .font(Font::system(10, Font::Weight::medium))
        .foregroundColor(Color{0.5, 0.5, 0.52, 1})
        .frame(FixedFrame{.width = 110, .alignment = Alignment::leading});
}

View row(std::string name, const std::shared_ptr<const ButtonStyle>& style, ControlSize size)
{
    View pressed = style->makeBody({.label = Text("Pressed"), .isPressed = true});
    return HStack({.spacing = 12}, {caption(std::move(name)), Button("Fix", [] {}), pressed, Button("Disabled", [] {}).disabled()})
        .buttonStyle(style)
        .controlSize(size);
}

View panel(ColorScheme scheme)
{
    View field = TextField({.text = Binding<std::string>::constant(""), .placeholder = "Search"}).frame(FixedFrame{180, 22});
    return VStack({.alignment = HorizontalAlignment::leading, .spacing = 12},
                  {row("plain", plainButtonStyle(), ControlSize::regular),
                   row("bordered, small", borderedButtonStyle(), ControlSize::small),
                   row("bordered", borderedButtonStyle(), ControlSize::regular),
                   row("prominent, small", borderedProminentButtonStyle(), ControlSize::small),
                   row("prominent", borderedProminentButtonStyle(), ControlSize::regular),
                   HStack({.spacing = 12}, {caption("text field"), field})})
        .padding(16)
        .frame(FixedFrame{.width = 420, .alignment = Alignment::leading})
        .background(RoundedRectangle(10).fill(scheme == ColorScheme::dark ? darkGround : lightGround))
        .environment(env::colorScheme, scheme);
}

} // namespace

GalleryPage controlsPage()
{
    return {"controls", {880, 240}, [](OffscreenRenderer&) {
                return HStack({.spacing = 16}, {panel(ColorScheme::light), panel(ColorScheme::dark)}).padding(12);
            }};
}

} // namespace tavlo::gallery
