// The merge separator control of the Paste pane: a picker of the nine named separators and a
// custom one, and, only while the setting is custom, a field holding the custom text. The picker's
// choices are the setting's own cases; choosing custom always starts from " | ", whatever custom
// text was stored before. Every edit of the field is stored whole, an empty text included.
#pragma once

#include "Platform/Text/Locale.h"
#include "TavloSettings/MergeSeparatorPreference.h"
#include "TavloSettingsUI/SettingBinding.h"

class QWidget;

namespace tavlo::settingsui {

struct MergeSeparatorPicker {
    using Choice = MergeSeparatorPreference::Case;

    // The choice a stored separator shows: its own case, custom whatever its text.
    static Choice choice(const MergeSeparatorPreference& separator) { return separator.kind(); }
    // What choosing stores: the named separator, or custom with space, bar, space.
    static MergeSeparatorPreference preference(Choice choice);
    // "settings.paste.mergeSeparator." followed by the choice's case name.
    static std::string labelKey(Choice choice);

    // The picker row (anchored under "settings.paste.mergeSeparator") and the custom field, named
    // "settings.paste.mergeSeparator.customField".
    static QWidget* make(SettingBinding<MergeSeparatorPreference> separator, const Locale& locale);
};

} // namespace tavlo::settingsui
