/*
 * Walks the lines of a truncated text once to grow a union rectangle, hands its size and the line
 * count to the shared probe, then fills the mark if the probe highlights.
 */
#include "TavloDesign/TruncationProbeRenderer.h"

#include "Platform/UI/Drawing/GraphicsContext.h"

#include <algorithm>

namespace tavlo {

void TruncationProbeRenderer::drawBeforeLines(const ui::RenderedText& text, ui::GraphicsContext& context) const
{
    if (!text.truncated)
        return;
    // The union of the lines' bounds; a layout without lines is the null rectangle, of size 0×0.
    ui::Rect bounds;
    for (std::size_t index = 0; index < text.lines.size(); ++index) {
        const ui::RenderedLine& line = text.lines[index];
        // Subtracting the ascent turns the baseline into the top edge: baseline 20, ascent 12 and
        // descent 4 give a rectangle from y 8 to 24.
        const ui::Rect rect{{line.origin.x, line.origin.y - line.ascent}, {line.width, line.ascent + line.descent}};
        // Starting from the first line keeps the null rectangle's origin out of the union.
        if (index == 0) {
            bounds = rect;
            continue;
        }
        const double minX = std::min(bounds.minX(), rect.minX());
        const double minY = std::min(bounds.minY(), rect.minY());
        bounds = {{minX, minY}, {std::max(bounds.maxX(), rect.maxX()) - minX, std::max(bounds.maxY(), rect.maxY()) - minY}};
    }
    probe_->record({bounds.size, text.lines.size()});
    if (!probe_->highlights() || text.lines.empty())
        return;
    ui::Path mark;
    mark.addRect({{bounds.minX() - 1, bounds.minY() - 1}, {bounds.width() + 2, bounds.height() + 2}});
    context.fill(mark, ui::Color{1, 0, 0, 0.45});
}

} // namespace tavlo
