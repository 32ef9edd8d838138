// The middle control of a rule row, chosen by the case of the row's value: a choice menu for the
// list values (kinds, details, apps, tags, pinboards), a rounded text field for texts, an amount
// field with a unit pop-up for durations (56 wide) and sizes (72 wide), a date picker for dates,
// and a transparent filler 1 point high for the flags. Every edit writes straight back into the
// row through the editor model, so validation and the live count follow each change.
//
// Amount fields show the locale's integer; typing text that is no integer keeps the last value.
// The option lists come from the models each time the row is drawn (SmartRuleChoices.h).
#pragma once

#include "TavloPanelUI/Organization/SmartRuleDraft.h"

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class SmartRuleEditorModel;

struct SmartRuleValueEditor {
    std::shared_ptr<SmartRuleEditorModel> editor;
    SmartRuleDraft::Row row;

    ui::View body(ui::Context& context) const;
    bool operator==(const SmartRuleValueEditor&) const = default;
};

} // namespace tavlo
