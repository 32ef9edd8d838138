#include "TavloUIGallery/ComponentsPage.h"

#include "TavloDesign/TavloBanner.h"
#include "TavloDesign/TavloCapsuleButtonStyle.h"
#include "TavloDesign/TavloCheckerboard.h"
#include "TavloDesign/TavloChip.h"
#include "TavloDesign/TavloHatch.h"
#include "TavloDesign/TavloIconButtonStyle.h"
#include "TavloDesign/TavloKeycap.h"
#include "TavloDesign/TavloPreviewMatrix.h"
#include "TavloDesign/TavloTypeBadge.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Stack.h"
#include "Platform/UI/Symbol.h"
#include "Platform/UI/Text.h"

namespace tavlo::gallery {
namespace {

using namespace ui;
using Kind = TavloSymbol::Kind;
using Variant = TavloChip::Variant;

View badges()
{
    const View hatch = View(TavloHatch{6, 1}).frame(FixedFrame{36, 18});
    const View checkerboard = View(TavloCheckerboard{4.5}).frame(FixedFrame{36, 18});
    return HStack({.spacing = 6}, {hatch, checkerboard, View(TavloTypeBadge{Kind::plainText}), View(TavloTypeBadge{Kind::link}), View(TavloTypeBadge{Kind::code}),
                                   View(TavloTypeBadge{Kind::color}), View(TavloTypeBadge{Kind::color, TavloTypeBadge::Size::regular, TavloRGBA::hex(0xE0457B, 0.5)}),
                                   View(TavloTypeBadge{Kind::image, TavloTypeBadge::Size::large})});
}

View keycaps()
{
    using Style = TavloKeycap::Style;
    return HStack({.spacing = 6}, {View(TavloKeycap{"Ctrl+K"}), View(TavloKeycap{"Esc", Style::onSwatch()}), View(TavloKeycap{"V", Style::large(false)}),
                                   View(TavloKeycap{"V", Style::large(true)})});
}

View chips()
{
    const auto noop = [] {};
    return HStack({.spacing = 6}, {View(TavloChip{"github.com", "from", Variant::query(24), true, {}, {}, noop}),
                                   View(TavloChip{"images", "kind", Variant::negated(24)}),
                                   View(TavloChip{"Links", {}, Variant::filterTray(), true, "12", noop})});
}

View buttons()
{
    return HStack({.spacing = 6}, {Button("Clear", [] {}).buttonStyle(std::make_shared<TavloCapsuleButtonStyle>(22)),
                                   Button([] {}, Symbol("xmark", 10, Font::Weight::semibold)).buttonStyle(std::make_shared<TavloIconButtonStyle>(20)),
                                   View(TavloChip{"Suggested", {}, Variant::suggestion()})});
}

View sample(const Locale&)
{
    const View banner = View(TavloBanner{TavloBanner::Kind::problem(), "Pasting needs XTEST", "Fix", [] {}, [] {}}).frame(FixedFrame{.width = 300});
    return VStack({.alignment = HorizontalAlignment::leading, .spacing = 8}, {badges(), keycaps(), chips(), buttons(), banner});
}

} // namespace

GalleryPage componentsPage()
{
    return {"components", {1620, 520}, [](OffscreenRenderer&) { return TavloPreviewMatrix(false, sample).view(); }};
}

} // namespace tavlo::gallery
