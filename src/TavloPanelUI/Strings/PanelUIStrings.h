// The panel's texts: one accessor per localisation key in the namespace PanelUIStrings, named
// after its key (PanelString.h), taking the text's arguments first and the locale of the view that
// asks last, and returning the text in that locale or the built-in English default. A few serve
// several keys: regionName, hotkeyName and countOf. The self-test's selftestSample takes no locale.
//
// Accessors may be called on any thread; they never fail. Texts of the default table without
// arguments are cached per key and locale identifier (PanelStringCache); all others are resolved
// on every call. Each family's table, walked by the tests, is in PanelStringTables.
#pragma once

#include "TavloPanelUI/Strings/PanelDetailStrings.h"
#include "TavloPanelUI/Strings/PanelEmptyStateAndChipStrings.h"
#include "TavloPanelUI/Strings/PanelFooterStrings.h"
#include "TavloPanelUI/Strings/PanelLiftStrings.h"
#include "TavloPanelUI/Strings/PanelMenuStrings.h"
#include "TavloPanelUI/Strings/PanelOverlayStrings.h"
#include "TavloPanelUI/Strings/PanelQueryAndStatusStrings.h"
#include "TavloPanelUI/Strings/PanelQueueAndBannerStrings.h"
#include "TavloPanelUI/Strings/PanelShapeAndInfoStrings.h"
#include "TavloPanelUI/Strings/PanelShortcutSheetStrings.h"
#include "TavloPanelUI/Strings/PanelToolStrings.h"

#include <array>
#include <span>

namespace tavlo::PanelStringTables {

// Every family's table, in the order of the panel's areas.
std::array<std::span<const PanelString>, 11> all();

} // namespace tavlo::PanelStringTables
