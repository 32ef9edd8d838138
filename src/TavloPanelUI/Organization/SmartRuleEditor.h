// The smart-rule editor sheet, 600 wide: a header with the title, the name field (its placeholder
// the suggested name) and the eight colour swatches; the sentence "Include clips that match
// [All|Any] of these rules:"; one row per rule (SmartRuleRowView.h); and a footer with the status
// line, Cancel (Esc) and Save (Enter; disabled while the draft is incomplete or a save runs).
//
// The status line shows, first that applies: the validation message (in the problem colour once a
// save failed), the last match count (dimmed while a new count is pending), "Counting…" while the
// first count runs, or nothing. The count runs as a task keyed by the countable rule, so every
// edit that changes the rule restarts it after the debounce (SmartRuleEditorModel.h).
//
// The editor's state is a model made when the sheet first draws for its request; the host gives
// each request its own identity, so a new request starts afresh.
#pragma once

#include "TavloPanelUI/Organization/OrganizationUIState.h"

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class PanelController;

struct SmartRuleEditor {
    static constexpr double width = 600;

    std::shared_ptr<PanelController> controller;
    OrganizationUIState::SmartRuleRequest request;

    ui::View body(ui::Context& context) const;
    bool operator==(const SmartRuleEditor&) const = default;
};

} // namespace tavlo
