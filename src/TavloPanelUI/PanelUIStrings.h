// The panel's texts: one accessor per localisation key in the namespace PanelUIStrings, named
// after its key (PanelString.h), taking the text's arguments first and the locale of the view that
// asks last, and returning the text in that locale or the built-in English default. A few serve
// several keys: regionName, hotkeyName and countOf. The self-test's selftestSample takes no locale.
//
// Accessors may be called on any thread; they never fail. Texts of the default table without
// arguments are cached per key and locale identifier (PanelStringCache); all others are resolved
// on every call. Each family's table, walked by the tests, is in PanelStringTables.
#pragma once

#include "TavloPanelUI/PanelDetailStrings.h"
#include "TavloPanelUI/PanelEmptyStateAndChipStrings.h"
#include "TavloPanelUI/PanelFooterStrings.h"
#include "TavloPanelUI/PanelLiftStrings.h"
#include "TavloPanelUI/PanelMenuStrings.h"
#include "TavloPanelUI/PanelOverlayStrings.h"
#include "TavloPanelUI/PanelQueryAndStatusStrings.h"
#include "TavloPanelUI/PanelQueueAndBannerStrings.h"
#include "TavloPanelUI/PanelShapeAndInfoStrings.h"
#include "TavloPanelUI/PanelShortcutSheetStrings.h"
#include "TavloPanelUI/PanelToolStrings.h"

#include <array>
#include <span>

namespace tavlo::PanelStringTables {

// Every family's table, in the order of the panel's areas.
std::array<std::span<const PanelString>, 11> all();

} // namespace tavlo::PanelStringTables
