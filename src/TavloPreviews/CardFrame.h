// How every text-like card and the snippet card finish their content area: the content framed to
// the card's width less the preset's text inset on either side (never below 0) by the body height,
// placed by `alignment`, then padded by the inset at the leading and trailing edges, so the whole is
// the card's width again wherever the card is at least twice the inset wide, and clipped to that.
// The preset is the compact one for compact metrics, else the density's own.
#pragma once

#include "TavloPreviews/CardMetrics.h"

#include "Platform/UI/Layout/Alignment.h"
#include "Platform/UI/View.h"

namespace tavlo {

struct CardFrame {
    CardMetrics metrics;
    ui::Alignment alignment;

    ui::View body(ui::Context& context, const ui::View& content) const;

    bool operator==(const CardFrame&) const = default;
};

inline CardFrame cardFrame(const CardMetrics& metrics, ui::Alignment alignment)
{
    return {metrics, alignment};
}

} // namespace tavlo
