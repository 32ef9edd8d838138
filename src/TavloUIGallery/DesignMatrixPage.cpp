#include "TavloUIGallery/DesignMatrixPage.h"

#include "TavloDesign/DesignStrings.h"
#include "TavloDesign/TavloBorderModifier.h"
#include "TavloDesign/TavloCardSurfaceModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloDashedBorderModifier.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloPreviewMatrix.h"
#include "TavloDesign/TavloRaisedSurfaceModifier.h"
#include "TavloDesign/TavloSelectionRingModifier.h"

#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

namespace tavlo::gallery {
namespace {

using namespace ui;

View label(std::string text, const TavloTextStyle& style)
{
    return Text(std::move(text)).modifier(tavloFont(style)).foregroundStyle(TavloColor::textPrimary());
}

View card(bool hovered)
{
    View body = VStack({.alignment = HorizontalAlignment::leading, .spacing = 2},
                       {label(hovered ? "Hovered" : "Card", TavloFont::cardTitle), label("12:04", TavloFont::meta)})
                    .padding(8)
                    .frame(FixedFrame{.width = 76, .height = 48, .alignment = Alignment::topLeading});
    return body.modifier(tavloCardSurface(10, hovered));
}

View designMatrixSample(const Locale& locale)
{
    View cards = HStack({.spacing = 10}, {card(false), card(true).modifier(tavloSelectionRing(TavloSelectionState::selected, 10))});
    View capsule = label(DesignStrings::close(locale), TavloFont::control).padding(EdgeInsets{4, 10, 4, 10}).modifier(tavloRaisedCapsule());
    View dashed = label("Drop", TavloFont::control).padding(EdgeInsets{4, 10, 4, 10}).modifier(tavloDashedBorder(6));
    View bordered = label("Line", TavloFont::control).padding(EdgeInsets{4, 10, 4, 10}).modifier(tavloBorder(TavloColor::lineCard(), 6));
    return VStack({.alignment = HorizontalAlignment::leading, .spacing = 10}, {cards, HStack({.spacing = 8}, {capsule, dashed, bordered})});
}

} // namespace

GalleryPage designMatrixPage()
{
    return {"design-matrix", {780, 270}, [](OffscreenRenderer&) { return TavloPreviewMatrix(false, designMatrixSample).view(); }};
}

} // namespace tavlo::gallery
