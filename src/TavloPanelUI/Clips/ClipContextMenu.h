// The menu a secondary click on a clip cell opens: the action catalogue's sections for the clip
// (the selection's when the clip is part of a multi-selection), one divider between sections, and
// the Paste As submenu of paste shapes just above "Paste as Plain Text" when the clip is the
// focused one and two or more shapes are offered. Items keep the catalogue's titles, symbols and
// destructive role; the reveal hint shows disabled.
//
// Choosing an item for a clip outside the selection first focuses that clip (clearing the
// selection), so the action applies to the clip clicked; inside the selection, it acts on every
// selected clip. The menu is built anew each time it opens. Main executor only.
#pragma once

#include "Platform/Text/Locale.h"
#include "Platform/UI/Controls/MenuItem.h"
#include "TavloDomain/ClipSummary.h"

#include <memory>
#include <vector>

namespace tavlo {

class PanelController;

struct ClipContextMenu {
    std::shared_ptr<PanelController> controller;
    ClipSummary clip;
    Locale locale;

    std::vector<ui::MenuItem> items() const;
};

} // namespace tavlo
