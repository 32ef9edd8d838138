// The previews page: two columns of labelled samples on white.
#include "TavloUIGallery/PreviewsPage.h"

#include "TavloUIGallery/GalleryLibrary.h"

#include "TavloDesign/TavloCardSurfaceModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPreviews/CardMetrics.h"
#include "TavloPreviews/ClipDescriptor.h"
#include "TavloPreviews/CodeLines.h"
#include "TavloPreviews/FadingEdge.h"
#include "TavloPreviews/FlowLayout.h"
#include "TavloPreviews/MediaBody.h"
#include "TavloPreviews/ParagraphDirection.h"
#include "TavloPreviews/PreviewEnvironment.h"
#include "TavloPreviews/SnippetPreview.h"
#include "TavloPreviews/SourceBadge.h"
#include "TavloPreviews/ThumbnailImage.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/Layout/CustomLayout.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Drawing/ImageView.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tavlo::gallery {
namespace {

using namespace ui;

// Width of every sample. Two columns, the gap of 24 and the padding of 16 on both sides come to
// 716 of the page's 732 points, so a wider column soon needs a wider page.
constexpr double previewsColumnWidth = 330;
// The newest clips of a library that fit below the other samples of the right column.
constexpr std::size_t previewsLibraryClipCount = 3;
constexpr double previewsBadgeSize = 16;
// Three media frames of this height with two gaps of 6 take 3 × 64 + 2 × 6 = 204 points, which
// matters when the number of library clips or the page height changes.
constexpr Size previewsClipMediaSize{150, 64};
constexpr double previewsCardCornerRadius = 10;
// Handed to the snippet preview as written; nothing on this page fills in the fields in braces.
constexpr const char* sampleSnippetBody =
    "Dear {input:Name},\nthanks for {choice:the call|the mail} on {date:yyyy-MM-dd}.\n\n{snippet:signature} {cursor}";

// Puts a small grey caption above the content. The frame's minimum equals its maximum, so a narrow
// sample still takes the full column and the right column does not shift with what the left one
// holds.
View previewsSample(std::string title, View content)
{
    return VStack({.alignment = HorizontalAlignment::leading, .spacing = 4},
                  {Text(std::move(title)).modifier(tavloFont(TavloFont::meta)).foregroundColor(Color{0.45, 0.45, 0.47, 1}),
                   std::move(content)})
        .frame(FrameLimits{.minWidth = previewsColumnWidth, .maxWidth = previewsColumnWidth, .alignment = Alignment::topLeading});
}

View previewsChips(const std::vector<std::string>& labels, LayoutDirection direction)
{
    std::vector<View> chips;
    for (const std::string& label : labels)
        chips.push_back(Text(label)
                            .modifier(tavloFont(TavloFont::meta))
                            .padding({.top = 2, .leading = 8, .bottom = 2, .trailing = 8})
                            .background(Capsule().fill(Color{0.9, 0.92, 0.97, 1})));
    // The last argument is the limit of two rows that the caption of the first flow sample names.
    // The direction is set around the layout itself, so the same function shows the chips running
    // either way.
    return LayoutView(FlowLayout(4, 4, 2), std::move(chips)).environment(env::layoutDirection, direction);
}

View previewsCode()
{
    std::vector<View> lines;
    // The third line of the code is blank. The test keeps front() from being called on a line
    // without runs, and the space gives that line a text to draw, so it keeps its height in the
    // stack. Of a line with runs, the first one's text is drawn.
    for (const SyntaxRun::Line& line : codeLines("int main()\n{\n\n    return 0;\n}\n", 6))
        lines.push_back(Text(line.empty() ? std::string(" ") : line.front().text)
                            .font(Font::system(11, Font::Weight::regular, Font::Design::monospaced)));
    return VStack({.alignment = HorizontalAlignment::leading, .spacing = 0}, std::move(lines));
}

// Hue across, lightness down: a picture whose every pixel tells where it was drawn.
Image previewsBitmap()
{
    constexpr int side = 96;
    // 96 pixels of four bytes make rows of 384 bytes without padding, so the loops below must
    // append exactly four channels a pixel, row after row.
    auto bitmap = std::make_shared<RGBABitmap>(RGBABitmap{side, side, side * 4, {}});
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Red grows with x and green with y, while blue stays at 160 and the picture is
            // opaque. The pixel at x 48, y 24 gets 48 × 255 / 96 = 127 red and 63 green, both
            // rounded down; the last column reaches 252.
            for (int channel : {x * 255 / side, y * 255 / side, 160, 255})
                bitmap->pixels.push_back(static_cast<std::uint8_t>(channel));
        }
    }
    return Image::fromBitmap(std::move(bitmap));
}

// Both snippet samples come from here and differ in their style. Each call makes a new random id,
// so the two never pass for the same snippet; the remaining values are fixed.
previews::SnippetPreview previewsSnippet(PreviewStyle style)
{
    return {Snippet{.id = SnippetID(UUID::random()),
                    .title = "Thank-you note",
                    .body = sampleSnippetBody,
                    .abbreviation = "thx",
                    .folder = std::nullopt,
                    .useCount = 0,
                    .modifiedAt = Timestamp(0),
                    .richText = std::nullopt,
                    .pinboards = {},
                    .tags = {},
                    .sortOrder = std::nullopt},
            style};
}

// The snippet card as a list shows it: on the design's card surface, whose shadow deepens while
// the pointer is over it.
struct PreviewsHoverableSnippetCard {
    View body(Context& context) const
    {
        // Starts as false, so a snapshot without a pointer shows the resting shadow.
        const State<bool> isHovered = context.state<bool>(false);
        // The padding comes before the surface, so the 8 points above and below lie inside the
        // card. The hover handler is attached outside the surface, so the pointer counts over the
        // whole card. The handler holds its own copy of the state handle because it runs after
        // body has returned.
        return View(previewsSnippet(PreviewStyle::card))
            .padding({.top = 8, .bottom = 8})
            .modifier(tavloCardSurface(previewsCardCornerRadius, *isHovered))
            .onHover([isHovered](bool inside) { isHovered.set(inside); });
    }
    // Without members any two of these cards are equal; whether the pointer is over one is kept in
    // the context's state, not here.
    bool operator==(const PreviewsHoverableSnippetCard&) const = default;
};

// Shared by both fading samples: one cuts it by a fixed height, the other by a single line. It has
// to stay longer than either, or there would be nothing to fade.
View previewsLongText()
{
    return Text("A clip whose text runs on beyond the lines of its card fades out over the last sixteen points of the "
                "card body, so that the cut never falls hard in the middle of a line.")
        .modifier(tavloFont(TavloFont::cardBody));
}

// One line of a clip's text, cut and faded at its trailing edge. The width left beside the badge
// is 330 - 16 - 6 = 308 points; the 6 is the stack spacing in previewsClip, and the two must
// change together.
View previewsClipText(const std::string& text)
{
    return Text(text)
        .modifier(tavloFont(TavloFont::cardBody))
        .lineLimit(1)
        .truncationMode(TruncationMode::tail)
        .frame(FrameLimits{.maxWidth = previewsColumnWidth - previewsBadgeSize - 6, .alignment = Alignment::leading})
        .modifier(ParagraphDirection{ParagraphDirection::layoutDirection(text)})
        .modifier(FadingEdge{Edge::trailing, 12, true});
}

// A clip of the library as its source badge beside its thumbnail in a card's media frame, or beside
// its text when it has no thumbnail.
View previewsClip(const ClipSummary& summary)
{
    View content = summary.thumbnailKey
        ? View(ThumbnailImage{summary, ThumbnailSize::card, ImageSizing::fit, Rectangle().fill(Color{0.93, 0.93, 0.94, 1})})
              .modifier(MediaBody{CardMetrics(ClipCardDensity::comfortable, TavloTextScale::medium, previewsClipMediaSize)})
        : previewsClipText(summary.previewText);
    // Top alignment keeps the badge level with the upper edge of a thumbnail, which is much taller
    // than the badge.
    return HStack({.alignment = VerticalAlignment::top, .spacing = 6},
                  {SourceBadge{ClipDescriptor(summary, std::nullopt, std::nullopt), previewsBadgeSize}, std::move(content)});
}

View previewsLibraryClips(const GalleryLibrary& library)
{
    const std::vector<ClipSummary>& clips = library.clips();
    // An empty library gets a sentence of its own and not the built-in samples, so the page never
    // passes samples off as the library's clips. No loader is needed on this path, as no thumbnail
    // is shown.
    if (clips.empty())
        return previewsSample("Newest clips of the library", Text("The library holds no clips.").modifier(tavloFont(TavloFont::cardBody)));
    std::vector<View> shown;
    // The library lists its newest clips first, so the front of the list is taken. With two clips
    // the loop stops at 2, with fifty at 3.
    for (std::size_t index = 0; index < std::min(clips.size(), previewsLibraryClipCount); ++index)
        shown.push_back(previewsClip(clips[index]));
    // The loader is set around the whole sample, so the thumbnails nested in its rows find it in
    // their environment. The samples outside are left without it.
    return previewsSample("Newest clips of the library",
                          VStack({.alignment = HorizontalAlignment::leading, .spacing = 6}, std::move(shown)))
        .environment(previews::env::clipThumbnailLoader, library.thumbnailLoader());
}

// The samples of clips: a text in the direction of its first letter and a bitmap image, or the
// library's newest clips in their place.
View previewsClipSamples(const GalleryLibrary* library)
{
    // A null library is the sign to show the built-in samples.
    if (library != nullptr)
        return previewsLibraryClips(*library);
    // Opens with Hebrew letters and closes with digits, so the direction taken from the first
    // letter differs from that of the text around it.
    const std::string hebrew = "\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd, 2024";
    return VStack({.alignment = HorizontalAlignment::leading, .spacing = 14},
                  {
                      previewsSample("Direction of the first letter",
                                     Text(hebrew)
                                         .frame(FrameLimits{.maxWidth = previewsColumnWidth, .alignment = Alignment::leading})
                                         .modifier(ParagraphDirection{ParagraphDirection::layoutDirection(hebrew)})),
                      previewsSample("Bitmap image, fit", ImageView(previewsBitmap(), ImageSizing::fit).frame(FixedFrame{120, 60})),
                  });
}

// Builds the page for both cases; the library reaches just the last sample of the right column.
View previewsView(const GalleryLibrary* library)
{
    const View left = VStack(
        {.alignment = HorizontalAlignment::leading, .spacing = 14},
        {
            previewsSample("Snippet, card", PreviewsHoverableSnippetCard{}),
            previewsSample("Snippet, row", previewsSnippet(PreviewStyle::row)),
            previewsSample(
                "Flow, two rows at most",
                previewsChips({"alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta", "iota", "kappa", "lambda", "mu", "nu"},
                              LayoutDirection::leftToRight)),
            previewsSample("Flow, right to left", previewsChips({"one", "two", "three", "four", "five"}, LayoutDirection::rightToLeft)),
        });
    // The clip samples come last because their height depends on the library; nothing below them
    // moves. In the first sample the frame of 40 points comes before the fade, so the 16 faded
    // points are the lower part of that frame and not the end of the full text.
    const View right =
        VStack({.alignment = HorizontalAlignment::leading, .spacing = 14},
               {
                   previewsSample("Fading bottom edge",
                                  previewsLongText()
                                      .frame(FixedFrame{.width = previewsColumnWidth, .height = 40})
                                      .modifier(FadingEdge{Edge::bottom, 16, true})),
                   previewsSample(
                       "Fading trailing edge",
                       previewsLongText().lineLimit(1).truncationMode(TruncationMode::tail).modifier(FadingEdge{Edge::trailing, 12, true})),
                   previewsSample("Code lines", previewsCode()),
                   previewsClipSamples(library),
               });
    // The frame grows to the whole page before the white is put behind it, so the area the columns
    // leave free is white too. The foreground colour is the default for texts that set none, while
    // the captions keep their grey.
    return HStack({.alignment = VerticalAlignment::top, .spacing = 24}, {left, right})
        .padding(16)
        .foregroundColor(Color{0.11, 0.11, 0.12, 1})
        .frame(FrameLimits{.maxWidth = Proposal::infinity, .maxHeight = Proposal::infinity, .alignment = Alignment::topLeading})
        .background(Rectangle().fill(Color{1, 1, 1, 1}));
}

} // namespace

GalleryPage previewsPage()
{
    // The first function builds with samples, the second with a library. Passing the library's
    // address is enough, since the caller's reference lasts for the whole call.
    return {"previews",
            {732, 470},
            [](OffscreenRenderer&) { return previewsView(nullptr); },
            [](OffscreenRenderer&, const GalleryLibrary& library) { return previewsView(&library); }};
}

} // namespace tavlo::gallery
