#include "TavloUIGallery/ComponentsPage.h"

#include "TavloDesign/DesignStrings.h"
#include "TavloDesign/TavloBanner.h"
#include "TavloDesign/TavloCapsuleButtonStyle.h"
#include "TavloDesign/TavloCheckerboard.h"
#include "TavloDesign/TavloChip.h"
#include "TavloDesign/TavloCountdownRing.h"
#include "TavloDesign/TavloDot.h"
#include "TavloDesign/TavloEmptyState.h"
#include "TavloDesign/TavloEmptyStateHint.h"
#include "TavloDesign/TavloGlassSurface.h"
#include "TavloDesign/TavloHatch.h"
#include "TavloDesign/TavloIconButtonStyle.h"
#include "TavloDesign/TavloKeycap.h"
#include "TavloDesign/TavloOrderBadge.h"
#include "TavloDesign/TavloPinboardDot.h"
#include "TavloDesign/TavloPreviewMatrix.h"
#include "TavloDesign/TavloSectionHeader.h"
#include "TavloDesign/TavloSignalBadge.h"
#include "TavloDesign/TavloSlotRow.h"
#include "TavloDesign/TavloSourceAppBadge.h"
#include "TavloDesign/TavloToast.h"
#include "TavloDesign/TavloTypeBadge.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Group.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"

namespace tavlo::gallery {
namespace {

using namespace ui;
using Kind = TavloSymbol::Kind;
using Variant = TavloChip::Variant;

View badges()
{
    const View hatch = View(TavloHatch{6, 1}).frame(FixedFrame{36, 18});
    const View checkerboard = View(TavloCheckerboard{4.5}).frame(FixedFrame{36, 18});
    return HStack({.spacing = 6},
                  {hatch, checkerboard, View(TavloTypeBadge{Kind::plainText}), View(TavloTypeBadge{Kind::link}),
                   View(TavloTypeBadge{Kind::code}), View(TavloTypeBadge{Kind::color}),
                   View(TavloTypeBadge{Kind::color, TavloTypeBadge::Size::regular, TavloRGBA::hex(0xE0457B, 0.5)}),
                   View(TavloTypeBadge{Kind::image, TavloTypeBadge::Size::large})});
}

View keycaps()
{
    using Style = TavloKeycap::Style;
    // The footer's and the sheet's words, where a face's letters must stay apart at a keycap's size.
    std::vector<View> words;
    for (const char* label : {"Tab", "Enter", "Esc", "Space", "Ctrl+Alt+V", "Print", "Super+L"})
        words.push_back(View(TavloKeycap{label}));
    const View samples = HStack({.spacing = 6},
                                {View(TavloKeycap{"Ctrl+K"}), View(TavloKeycap{"Esc", Style::onSwatch()}),
                                 View(TavloKeycap{"V", Style::large(false)}), View(TavloKeycap{"V", Style::large(true)})});
    return VStack({.alignment = HorizontalAlignment::leading, .spacing = 6},
                  std::vector<View>{samples, HStack({.spacing = 4}, std::move(words))});
}

View chips()
{
    // Sent to no handler: the gallery only shows them.
    const Errand noop = std::string("noop");
    return HStack({.spacing = 6},
                  {View(TavloChip{"github.com", "from", Variant::query(24), true, {}, {}, noop}),
                   View(TavloChip{"images", "kind", Variant::negated(24)}),
                   View(TavloChip{"Links", {}, Variant::filterTray(), true, "12", noop})});
}

View buttons()
{
    return HStack({.spacing = 6},
                  {Button("Clear", [] {}).buttonStyle(std::make_shared<TavloCapsuleButtonStyle>(22)),
                   Button([] {}, Symbol("xmark", 10, Font::Weight::semibold)).buttonStyle(std::make_shared<TavloIconButtonStyle>(20)),
                   View(TavloChip{"Suggested", {}, Variant::suggestion()})});
}

View componentsSample(const Locale&)
{
    const View banner = View(TavloBanner{TavloBanner::Kind::problem(), "Pasting needs XTEST", "Fix", Errand(std::string("fix")),
                                         Errand(std::string("close"))})
                            .frame(FixedFrame{.width = 300});
    return VStack({.alignment = HorizontalAlignment::leading, .spacing = 8}, {badges(), keycaps(), chips(), buttons(), banner});
}

View surfaces()
{
    using Outline = TavloGlassSurface::Outline;
    using Glass = TavloGlassSurface::GlassSource;
    const auto label = [](const char* text) { return Text(text).padding(EdgeInsets{8, 12, 8, 12}); };
    return HStack({.spacing = 8},
                  {View(TavloGlassSurface{Outline::roundedRectangle(10), Glass::hostedByWindow, true, true, label("Kept open")}),
                   View(TavloGlassSurface{Outline::capsule(), Glass::drawnInView, false, false, label("Capsule")})});
}

View toasts()
{
    using Glyph = TavloToast::Glyph;
    return VStack({.alignment = HorizontalAlignment::leading, .spacing = 6},
                  {View(TavloToast{"Copied to the clipboard", Glyph::success}),
                   View(TavloToast{"Deleted 3 clips", Glyph::undo, "Undo", Errand(std::string("undo"))})})
        .fixedSize();
}

View emptyState()
{
    const View hints = Group(
        {View(TavloEmptyStateHint{"Ctrl+Shift+V", "Open the panel"}), View(TavloEmptyStateHint{std::nullopt, "Copy anything to begin"})});
    return View(TavloEmptyState{"doc.on.clipboard", "Nothing copied yet", "Clips appear here as you copy.", true, Button("Settings", [] {}),
                                hints})
        .frame(FixedFrame{300, 150});
}

View queueMarks()
{
    const View slots =
        HStack({.spacing = 10},
               {View(TavloSlotRow(7, 3, true, false)), View(TavloSlotRow(15, 2, true, true)), View(TavloCountdownRing(0.6, 18, 2.5))});
    const View marks = HStack({.spacing = 8},
                              {View(TavloDot::signal(6)), View(TavloOrderBadge{3, 16}), View(TavloOrderBadge{1234, 16}),
                               View(TavloSignalBadge{7, 16}), View(TavloSignalBadge{120, 16})});
    return VStack({.alignment = HorizontalAlignment::leading, .spacing = 6}, {slots, marks});
}

View sources(const Locale& locale)
{
    using Source = TavloSourceAppBadge::Source;
    std::vector<View> dots;
    for (const TavloPinboardColor color :
         {TavloPinboardColor::red, TavloPinboardColor::yellow, TavloPinboardColor::teal, TavloPinboardColor::graphite})
        dots.push_back(View(TavloPinboardDot{color, DesignStrings::pinboardColorName(color, locale), 12}));
    dots.push_back(View(TavloPinboardDot{TavloPinboardColor::blue, "istanbul", 8}).environment(ui::env::differentiateWithoutColor, true));
    const View badges = HStack({.spacing = 6},
                               {View(TavloSourceAppBadge{Source::device("iphone"), 16, DesignStrings::fromDevice("iPhone", locale)}),
                                View(TavloSourceAppBadge{Source::unknown(), 16, DesignStrings::unknownApp(locale)}),
                                View(TavloSourceAppBadge{Source::dropped(), 16, std::nullopt})});
    return VStack(
        {.alignment = HorizontalAlignment::leading, .spacing = 6},
        {View(TavloSectionHeader{"Earlier sources"}), HStack({.spacing = 10}, {badges, HStack({.spacing = 6}, std::move(dots))})});
}

View statusSample(const Locale& locale)
{
    return VStack({.alignment = HorizontalAlignment::leading, .spacing = 8},
                  {toasts(), surfaces(), queueMarks(), sources(locale), emptyState()});
}

} // namespace

GalleryPage componentsPage()
{
    return {"components", {1620, 1370}, [](OffscreenRenderer&) {
                return VStack({.spacing = 0},
                              {TavloPreviewMatrix(false, componentsSample).view(), TavloPreviewMatrix(false, statusSample).view()});
            }};
}

} // namespace tavlo::gallery
