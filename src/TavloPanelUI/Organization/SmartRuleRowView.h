// One rule of the smart-rule editor as one 32-point line of controls: the field pop-up (110 wide),
// the operator pop-up (150 wide), the value editor taking the rest, then the remove (−) and add
// (+) buttons; a custom row shows the smart-pinboard symbol and "Custom rule, kept as it is" in
// place of the pop-ups and the editor. Every control edits the row through the editor model; the
// row keeps no state of its own. The row is one accessibility container, "Rule n". The remove
// button is disabled while the row is the draft's only one. Nothing here binds a key.
//
// The operator pop-up's forms: a size row chooses larger / smaller, a date row on or after /
// before, a Copied row in the last / not in the last; every other field is / is not, contains /
// does not contain, matches / does not match, has / does not have (SmartRuleRowEditing.h).
#pragma once

#include "TavloPanelUI/Organization/SmartRuleDraft.h"

#include "Platform/Text/Locale.h"
#include "Platform/UI/View.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavlo {

class SmartRuleEditorModel;

struct SmartRuleRowView {
    std::shared_ptr<SmartRuleEditorModel> editor;
    SmartRuleDraft::Row row;
    std::int64_t index = 1;
    bool canRemove = false;

    static std::string fieldTitle(SmartRuleDraft::Field field, const Locale& locale);
    // The two items of the row's operator pop-up.
    static std::vector<std::string> operatorTitles(const SmartRuleDraft::Row& row, const Locale& locale);

    ui::View body(ui::Context& context) const;
    bool operator==(const SmartRuleRowView&) const = default;
};

} // namespace tavlo
