// One stored transform chain in the Paste pane: its name over its steps ("Trim → Uppercase"), the
// field of the global shortcut that runs it, and Edit, which hands the chain to the pane's editor.
// The row shows the binding the profiles model holds and changes only when the model does.
#pragma once

#include "TavloDomain/TransformChain.h"

#include <functional>
#include <string>

class QWidget;

namespace tavlo::settingsui {

struct SettingsPaneEnvironment;

struct ChainRow {
    // The steps' titles in order, joined by " → "; empty without steps.
    static std::string stepsLine(const TransformChain& chain);
    // The row is named by the chain's id.
    static QWidget* make(const TransformChain& chain, std::function<void()> edit, const SettingsPaneEnvironment& environment);
};

} // namespace tavlo::settingsui
