#include "TavloDesign/TavloAppTile.h"

#include "TavloDesign/TavloBorderModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloShadow.h"
#include "TavloDesign/TavloShadowModifier.h"
#include "TavloDesign/TavloSymbol.h"

#include "Platform/Text/FileURL.h"
#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Accessibility/AccessibilityTraits.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/DragDrop/DragContent.h"
#include "Platform/UI/DragDrop/DragGesture.h"
#include "Platform/UI/DragDrop/DragStarter.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"

namespace tavlo {

namespace {

constexpr double tileSide = 88;
constexpr double tileIconSide = 56;
constexpr double tileCornerRadius = 16;
constexpr std::string_view uriListType = "text/uri-list";
// The pointer moves this far with the button held before the tile leaves with it.
constexpr double tileDragDistance = 4;

} // namespace

std::shared_ptr<ui::DragContent> TavloAppTile::dragContent() const
{
    if (appURL.empty())
        return nullptr;
    auto content = std::make_shared<ui::DragContent>();
    content->setPublic(std::string(uriListType), FileURL::fromPath(appURL, false).text() + "\r\n");
    return content;
}

ui::View TavloAppTile::body(ui::Context& context) const
{
    const std::shared_ptr<ui::DragStarter> starter = context.environment(ui::env::dragStarter);
    const ui::State<bool> dragging = context.state(false);
    const auto drag = [starter, dragging, content = dragContent()](const ui::DragValue&) {
        if (dragging.get() || !starter || !content)
            return;
        dragging.set(true);
        starter->beginDrag({.content = content, .ended = [dragging](bool) { dragging.set(false); }});
    };
    return ui::VStack({ui::HorizontalAlignment::center, 4},
                      {
                          ui::Symbol(std::string(TavloSymbol::tavloGlyph), tileIconSide)
                              .foregroundStyle(TavloColor::accent())
                              .frame(ui::FixedFrame{tileIconSide, tileIconSide}),
                          ui::Text("Tavlo").modifier(tavloFont(TavloFont::meta)).foregroundStyle(TavloColor::textPrimary()),
                      })
        .frame(ui::FixedFrame{tileSide, tileSide})
        .background(ui::RoundedRectangle(tileCornerRadius).fill(TavloColor::surfaceCard()))
        .modifier(tavloBorder(TavloColor::lineCard(), tileCornerRadius))
        .modifier(tavloShadow(TavloShadow::e2()))
        .modifier(ui::DragGesture{.minimumDistance = tileDragDistance, .changed = drag})
        .help(hint)
        .accessibilityElement(ui::AccessibilityChildBehavior::ignore)
        .accessibilityLabel(label)
        .accessibilityHint(hint)
        .accessibilityAddTraits(ui::AccessibilityTraits::image);
}

} // namespace tavlo
