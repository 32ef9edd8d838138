// A global shortcut for every transform of the catalogue: a filter field over the titles, then one
// recorder per transform that passes, in catalogue order. Bindings go through the profiles model
// as the transform's run action; the list redraws when the model has stored them (a refused one
// leaves the old binding shown).
#pragma once

class QWidget;

namespace tavlo::settingsui {

struct SettingsPaneEnvironment;

QWidget* makeTransformShortcutsList(const SettingsPaneEnvironment& environment);

} // namespace tavlo::settingsui
