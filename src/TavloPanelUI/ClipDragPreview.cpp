/*
 * Lays out the drag image as one-line rows on a fixed-width card. size computes the height from
 * the number of rows without building the view, and body frames itself with that size, so
 * lineCount and the rows body adds must follow the same conditions.
 */
#include "TavloPanelUI/ClipDragPreview.h"

#include "Platform/UI/Shape.h"
#include "Platform/UI/Stack.h"
#include "Platform/UI/Text.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"

#include <algorithm>

namespace tavlo {
namespace {

constexpr double lineHeight = 18;
constexpr double padding = 8;

std::size_t lineCount(const ClipDragPreview& preview)
{
    const std::size_t shown = std::min(preview.clips.size(), ClipDragPreview::shownClips);
    const bool more = preview.clips.size() > ClipDragPreview::shownClips;
    // Five clips with a badge make 3 + 1 + 1 = 5 rows, so size gives 5 * 18 + 16 = 106 points.
    // With no clips and no badge the minimum of one row still leaves a card 34 points high.
    return std::max<std::size_t>(1, shown + (more ? 1 : 0) + (preview.badge ? 1 : 0));
}

} // namespace

ui::Size ClipDragPreview::size() const
{
    return {width, static_cast<double>(lineCount(*this)) * lineHeight + 2 * padding};
}

ui::View ClipDragPreview::body(ui::Context&) const
{
    std::vector<ui::View> lines;
    // Limiting each title to one line keeps a long one within the row height that size counts on.
    for (std::size_t index = 0; index < clips.size() && index < shownClips; ++index)
        lines.push_back(ui::Text(clips[index].previewText).modifier(tavloFont(TavloFont::body)).lineLimit(1).foregroundStyle(TavloColor::textPrimary()));
    if (clips.size() > shownClips)
        lines.push_back(ui::Text("+" + std::to_string(clips.size() - shownClips)).modifier(tavloFont(TavloFont::meta)).foregroundStyle(TavloColor::textSecondary()));
    if (badge)
        lines.push_back(ui::Text(*badge).modifier(tavloFont(TavloFont::meta)).foregroundStyle(TavloColor::accent()));
    return ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 0}, std::move(lines))
        .padding(padding)
        .frame(ui::FixedFrame{.width = size().width, .height = size().height, .alignment = ui::Alignment::topLeading})
        .background(ui::RoundedRectangle(10).fill(TavloColor::surfaceRaised()));
}

} // namespace tavlo
