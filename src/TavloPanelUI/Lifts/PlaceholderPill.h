// A placeholder of a snippet body as a capsule: the kind's symbol (10 points, medium), the label
// written for the locale (the control style at the environment's text scale, on one line), and for
// a cursor only a 6-point dot; 4 points apart, 6 points of room at each side, 20 points high, at
// its ideal size, never squeezed. Accessibility reads one element, "<label> placeholder".
#pragma once

#include "Platform/Text/Locale.h"
#include "Platform/UI/View.h"
#include "TavloPanelUI/Lifts/PlaceholderToken.h"

namespace tavlo {

struct PlaceholderPill {
    static constexpr double height = 20;

    PlaceholderToken token;
    Locale locale;

    ui::View body(ui::Context& context) const;
    bool operator==(const PlaceholderPill&) const = default;
};

} // namespace tavlo
