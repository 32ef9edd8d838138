// The text renderer of a truncation probe: for a text the layout cut short, it records the union
// of its lines' typographic bounds and its line count, and, when the probe highlights, fills that
// rectangle grown by a point on every side in red at 0.45 under the text. A text that fits is
// drawn as without the probe.
#pragma once

#include "TavloDesign/TruncationProbe.h"

#include "Platform/UI/Text/TextRenderer.h"

#include <memory>

namespace tavlo {

class TruncationProbeRenderer final : public ui::TextRenderer {
public:
    explicit TruncationProbeRenderer(std::shared_ptr<TruncationProbe> probe) : probe_(std::move(probe)) { }

    void drawBeforeLines(const ui::RenderedText& text, ui::GraphicsContext& context) const override;

private:
    std::shared_ptr<TruncationProbe> probe_;
};

// Draws text plainly and records nothing: what marked text is drawn through inside a probe.
class PassThroughTextRenderer final : public ui::TextRenderer {
public:
    void drawBeforeLines(const ui::RenderedText&, ui::GraphicsContext&) const override { }
};

} // namespace tavlo
