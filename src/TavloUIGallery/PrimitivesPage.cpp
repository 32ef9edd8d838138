// The primitives page: a grid of cells, each a caption over one primitive at work.
#include "TavloUIGallery/PrimitivesPage.h"

#include "Platform/UI/Drawing/Canvas.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Grid.h"
#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Drawing/ImageView.h"
#include "Platform/UI/Drawing/OffscreenRenderer.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Layout/ZStack.h"

#include <cmath>
#include <numbers>

namespace tavlo::gallery {
namespace {

using namespace ui;

constexpr Color ink{0.11, 0.11, 0.12, 1};
// The same red, green and blue as ink at 0.6 alpha, so captions take on some of the paper beneath
// them.
constexpr Color secondaryInk{0.11, 0.11, 0.12, 0.6};
constexpr Color paper{0.96, 0.96, 0.97, 1};
constexpr Color lime{0.73, 0.96, 0.33, 1};
constexpr Color moss{0.41, 0.61, 0.04, 1};
constexpr Color coral{1, 0.35, 0.21, 1};
constexpr Color sky{0, 0.48, 1, 1};
constexpr Color violet{0.69, 0.32, 0.87, 1};
// A cell's outer size, padding included. The size in primitivesPage is worked out from these two
// numbers, so a change here needs one there.
constexpr double cellWidth = 168;
constexpr double cellHeight = 112;

// Padding sits inside the fixed frame, so caption and content share 148 by 92 points. The frame
// without upper limits lets the content claim all the room under the caption, which keeps captions
// at the same height along a row however small the content is.
View cell(std::string caption, View content)
{
    return VStack({.alignment = HorizontalAlignment::leading, .spacing = 6},
                  {Text(std::move(caption)).font(Font::system(10, Font::Weight::medium)).foregroundColor(secondaryInk).lineLimit(1),
                   content.frame(FrameLimits{.maxWidth = Proposal::infinity, .maxHeight = Proposal::infinity})})
        .padding(10)
        .frame(FixedFrame{cellWidth, cellHeight})
        .background(RoundedRectangle(10).fill(paper));
}

View fills()
{
    return HStack({RoundedRectangle(12).fill(Color{0.2, 0.2, 0.25, 0.94}), Capsule().fill(lime), Circle().fill(coral)});
}

View insideBorders()
{
    // The widths repeat the numbers in the cell's caption, which is plain text in primitivesView;
    // change both together.
    return HStack(
        {RoundedRectangle(10).strokeBorder(ink, 0.5), RoundedRectangle(10).strokeBorder(sky, 2), Capsule().strokeBorder(coral, 4)});
}

View dashes()
{
    // The dots in the second shape are dashes of 0.1 with round caps. At a line width of 2 each
    // cap adds 1 point, so a dot is about 2.1 long and 3 of the 5 points of gap stay empty.
    // Without the round caps only hairlines would be left.
    return VStack({RoundedRectangle(8).strokeBorder(ink, StrokeStyle{.lineWidth = 1, .dash = {4, 3}}),
                   Capsule().strokeBorder(sky, StrokeStyle{.lineWidth = 2, .lineCap = StrokeStyle::Cap::round, .dash = {0.1, 5}})});
}

View capsAndJoins()
{
    Path zigzag;
    zigzag.moveTo({8, 50});
    zigzag.lineTo({38, 12});
    zigzag.lineTo({68, 50});
    zigzag.lineTo({98, 12});
    Path bent;
    bent.moveTo({112, 50});
    bent.lineTo({130, 14});
    bent.lineTo({144, 50});
    return ZStack({PathShape(zigzag).stroke(
                       moss, StrokeStyle{.lineWidth = 8, .lineCap = StrokeStyle::Cap::round, .lineJoin = StrokeStyle::Join::miter}),
                   PathShape(bent).stroke(
                       coral, StrokeStyle{.lineWidth = 8, .lineCap = StrokeStyle::Cap::square, .lineJoin = StrokeStyle::Join::round})});
}

// Draws the share of a circle that remains, from 0 to 1, over a faint full circle. The trim
// removes the start of the path: 0.75 keeps the part from 0.25 to 1. The quarter turn back moves
// the path's start from the right to the top, so the gap opens there.
View ring(double remaining)
{
    // A stroke is centred on the circle's edge, so half of this width falls outside it. The
    // padding of 2 makes room for that half: the circle is 40 across and its stroke ends at the 44
    // point frame.
    constexpr double lineWidth = 4;
    return ZStack({Circle().stroke(Color{0, 0, 0, 0.1}, lineWidth),
                   Circle()
                       .trim(1 - remaining, 1)
                       .stroke(ink, StrokeStyle{.lineWidth = lineWidth, .lineCap = StrokeStyle::Cap::round})
                       .rotationEffect(-std::numbers::pi / 2)})
        .padding(lineWidth / 2)
        .frame(FixedFrame{44, 44});
}

View trims()
{
    return HStack({ring(1), ring(0.75), ring(0.25)});
}

View linearGradient()
{
    // Four evenly spaced colours lie at 0, 1/3, 2/3 and 1 along the diagonal.
    return Capsule().fill(
        LinearGradient{evenlySpaced({Color{0.1, 0.1, 0.09, 1}, moss, coral, paper}), UnitPoint::topLeading(), UnitPoint::bottomTrailing()});
}

View angularGradient()
{
    // Coral stands first and last so that the sweep ends on the colour it began with; otherwise a
    // hard seam would show where the circle closes.
    return HStack({Circle().fill(AngularGradient{evenlySpaced({coral, lime, sky, violet, coral})}).frame(FixedFrame{60, 60}),
                   Symbol("swatchpalette", 30).foregroundStyle(AngularGradient{evenlySpaced({coral, lime, sky, violet, coral})})});
}

View shadows()
{
    // The first shadow is the soft one, moved down by y; the second has no offset and a radius of
    // 0.5, which leaves a thin outline that holds the white card's edge against the light paper.
    auto card = [](double y, double radius) {
        return RoundedRectangle(8)
            .fill(Color{1, 1, 1, 1})
            .shadow(Color{0, 0, 0, 0.18}, radius, 0, y)
            .shadow(Color{0, 0, 0, 0.2}, 0.5, 0, 0);
    };
    // Shadows fall downwards, so the bottom inset is the largest: 14, the offset of the third
    // card.
    return HStack({card(1, 1), card(4, 6), card(10, 14)}).padding(EdgeInsets{.top = 4, .leading = 6, .bottom = 14, .trailing = 6});
}

View opacity()
{
    // The circles are 40 across with centres 24 apart, so they overlap. Fading the pair as one
    // group keeps coral from showing through sky in the overlap, as it would if each circle were
    // faded by itself.
    View pair = ZStack({Circle().fill(coral).offset(-12, 0), Circle().fill(sky).offset(12, 0)}).frame(FixedFrame{60, 40});
    return HStack({pair, pair.opacity(0.5)});
}

View mask()
{
    // The radius is also the height of the mask, so what remains of the light line is the top edge
    // and its two rounded corners. The inset of 1 with a stroke of 2 puts the line's outer side on
    // the card's edge.
    constexpr double radius = 12;
    return ZStack({RoundedRectangle(radius).fill(Color{0.17, 0.17, 0.18, 1}),
                   RoundedRectangle(radius)
                       .inset(1)
                       .stroke(Color{1, 1, 1, 0.8}, 2)
                       .mask(Rectangle().frame(FixedFrame{std::nullopt, radius}), Alignment::top)});
}

View clip()
{
    // fixedSize keeps the text at its full width instead of fitting it to the cell, so it runs
    // past the trailing edge. The clip has to come after the overlay, or it would cut the gradient
    // and leave the text whole.
    return Rectangle()
        .fill(LinearGradient{evenlySpaced({lime, sky})})
        .overlay(Text("Clipped to a rounded rectangle, text and all")
                     .font(Font::system(15, Font::Weight::bold))
                     .foregroundColor(ink)
                     .fixedSize(),
                 Alignment::leading)
        .clipShape(RoundedRectangle(18));
}

View canvas()
{
    return Canvas([](GraphicsContext& context, Size size) {
        Path background;
        background.addRect({{0, 0}, size});
        context.fill(background, Color{0, 0, 0, 0.07});
        Path stripes;
        // The stripes rise at 45 degrees, so a horizontal step of 6 times the root of 2, about
        // 8.5, sets them 6 points apart measured across.
        double step = 6 * std::numbers::sqrt2;
        // Each stripe runs from the bottom edge to the top, shifted right by the height. Starting
        // at minus the height covers the top left corner: at a height of 70 the first stripe goes
        // from x -70 at the bottom to x 0 at the top.
        for (double x = -size.height; x < size.width; x += step) {
            stripes.moveTo({x, size.height});
            stripes.lineTo({x + size.height, 0});
        }
        context.stroke(stripes, Color{0, 0, 0, 0.12}, 1);
    });
}

View image(const Image& sample)
{
    return HStack(
        {ImageView(sample, ImageSizing::fit).background(Rectangle().fill(Color{0, 0, 0, 0.05})), ImageView(sample, ImageSizing::natural)});
}

View faces()
{
    // The family names in the texts are typed by hand, not read from the font, so they must be
    // kept in step with the families the designs resolve to.
    auto line = [](std::string text, Font::Design design) {
        return Text(std::move(text)).font(Font::system(13, Font::Weight::regular, design));
    };
    return VStack({.alignment = HorizontalAlignment::leading, .spacing = 2},
                  {line("Default: Inter", Font::Design::default_), line("Rounded: M+ 2", Font::Design::rounded),
                   line("Monospaced: DejaVu", Font::Design::monospaced), line("Serif: DejaVu Serif", Font::Design::serif)})
        .foregroundColor(ink);
}

View weights()
{
    auto line = [](std::string text, Font::Weight weight) {
        // The elements of a braced list are evaluated from left to right, so the first Text copies
        // the string before the second moves it away. Swapping them would leave one without its
        // word.
        return HStack(
            {Text(text).font(Font::system(11, weight)), Text(std::move(text)).font(Font::system(11, weight, Font::Design::rounded))});
    };
    return VStack({.alignment = HorizontalAlignment::leading, .spacing = 2},
                  {line("Regular", Font::Weight::regular), line("Medium", Font::Weight::medium), line("Semibold", Font::Weight::semibold),
                   line("Bold", Font::Weight::bold)})
        .lineLimit(1)
        .foregroundColor(ink);
}

View trackingAndDigits()
{
    // Ones and eights are paired so that their widths can be compared: the words after them line
    // up only where digits are monospaced.
    Font digits = Font::system(13);
    return VStack({.alignment = HorizontalAlignment::leading, .spacing = 2},
                  {Text("1111 proportional").font(digits), Text("8888 proportional").font(digits),
                   Text("1111 monospaced").font(digits.monospacedDigit()), Text("8888 monospaced").font(digits.monospacedDigit()),
                   Text("TRACKED 1.5").font(Font::system(11, Font::Weight::semibold)).tracking(1.5)})
        .foregroundColor(ink);
}

View truncation()
{
    // 51 characters at 12 points do not fit the 148 points inside a cell, and the limit of one
    // line below forces truncation instead of wrapping.
    std::string path = "/home/someone/Documents/Quarterly report, final.pdf";
    auto line = [&](TruncationMode mode) { return Text(path).truncationMode(mode); };
    return VStack({.alignment = HorizontalAlignment::leading, .spacing = 2},
                  {line(TruncationMode::tail), line(TruncationMode::middle), line(TruncationMode::head)})
        .lineLimit(1)
        .font(Font::system(12))
        .foregroundColor(ink);
}

View runs()
{
    // A run without a colour of its own takes the ink set on the whole text; the others keep
    // theirs.
    return Text(
               std::vector<TextRun>{
                   {"let ", Color{0.61, 0.14, 0.58, 1}}, {"count", std::nullopt}, {" = ", secondaryInk}, {"42", sky}, {" // answer", moss}})
        .font(Font::system(12, Font::Weight::regular, Font::Design::monospaced))
        .foregroundColor(ink);
}

View symbols()
{
    // The last two symbols are the same one; the environment override reaches only the second,
    // which shows the effect of the layout direction.
    return VStack({HStack({Symbol("pin", 14), Symbol("pin.fill", 14), Symbol("pin.circle", 14), Symbol("pin.circle.fill", 14)}),
                   HStack({Symbol("lock.fill", 14), Symbol("lock.circle.fill", 14), Symbol("tavlo.glyph", 14), Symbol("text.alignleft", 14),
                           Symbol("text.alignleft", 14).environment(env::layoutDirection, LayoutDirection::rightToLeft)})})
        .foregroundColor(ink);
}

View transforms()
{
    // Four tiles of 30 with three gaps of 8 take 144 of the cell's 148 points. Turning and scaling
    // change the drawing, not the room a tile takes in the row.
    View tile = RoundedRectangle(4).fill(sky).frame(FixedFrame{30, 30});
    return HStack({.spacing = 8},
                  {tile, tile.rotationEffect(std::numbers::pi / 8), tile.scaleEffect(0.6),
                   tile.rotationEffect(std::numbers::pi / 4, UnitPoint::topLeading())});
}

// Draws a small picture and sends it through PNG encoding and decoding, so the image cell needs no
// file on disk. At scale 1 it is 48 by 32 pixels.
Image sampleImage(OffscreenRenderer& renderer)
{
    View picture = ZStack({Rectangle().fill(LinearGradient{evenlySpaced({sky, violet})}), Circle().fill(lime).padding(6).offset(10, 4)});
    return Image::fromEncoded(renderer.render(picture, {48, 32}, {.scale = 1}).encodePNG());
}

View primitivesView(OffscreenRenderer& renderer)
{
    // This is the one use of the renderer here, which is why the page needs it even when it is
    // shown in a window.
    Image sample = sampleImage(renderer);
    auto row = [](std::vector<View> cells) { return GridRow(std::move(cells)); };
    return Grid({.horizontalSpacing = 8, .verticalSpacing = 8},
                {row({cell("Fills at 0.94 and opaque", fills()), cell("Inside borders 0.5, 2, 4", insideBorders()),
                      cell("Dashes 4 on 3 off, dots", dashes()), cell("Round and square caps", capsAndJoins())}),
                 row({cell("Trimmed rings 1, 0.75, 0.25", trims()), cell("Linear gradient", linearGradient()),
                      cell("Angular gradients", angularGradient()), cell("Two shadows each", shadows())}),
                 row({cell("Opacity of a group", opacity()), cell("Mask: the top highlight", mask()), cell("Clip: rounded", clip()),
                      cell("Canvas: hatch", canvas())}),
                 row({cell("Image: fit and natural", image(sample)), cell("Font designs", faces()), cell("Weights", weights()),
                      cell("Digits and tracking", trackingAndDigits())}),
                 row({cell("Truncation: tail, middle, head", truncation()), cell("Coloured runs", runs()),
                      cell("Symbols and decorations", symbols()), cell("Rotation and scale", transforms())})})
        .padding(12)
        .background(Rectangle().fill(Color{1, 1, 1, 1}));
}

} // namespace

GalleryPage primitivesPage()
{
    // Four cells of 168, three gaps of 8 and padding of 12 on both sides make the width of 720;
    // five rows need 616 of the 640 in height. The name is also the default page in main's
    // Options, so a run without --page depends on it.
    return {"primitives", {720, 640}, primitivesView};
}

} // namespace tavlo::gallery
