// The global shortcuts bound to single items (a clip, snippet, pinboard, chain, transform or recent
// slot), narrowed by kind, sorted by title; each row shows its keycap, a pinboard or snippet row a
// button that opens the panel there, and every row a button that removes the binding. Bindings are
// made where their items are edited; here they are only listed and removed, through the profiles
// model, whose reload redraws the table (a failed removal leaves the row).
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "TavloSettingsUI/HotkeyTitles.h"

class QWidget;

namespace tavlo::settingsui {

struct SettingsPaneEnvironment;

// `kind` belongs to the pane and must outlive the table.
QWidget* makePerItemShortcutsTable(Observable<HotkeyTitles::ItemKind>& kind, const SettingsPaneEnvironment& environment);

} // namespace tavlo::settingsui
