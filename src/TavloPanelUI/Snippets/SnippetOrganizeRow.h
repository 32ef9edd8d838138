// The snippet editor's Pinboards and Tags menus. Each item toggles one id in the draft (removing
// its first occurrence or appending it); smart pinboards are never offered, and without manual
// pinboards the menu holds only "No pinboards yet". The tags menu ends with "New Tag…", which opens
// a popover whose name is created as a tag at once (the organization model trims it, refuses a
// blank or spaced name and answers an existing tag in any case) and put on the draft once; a
// refusal shows "Tag names can’t contain spaces." and keeps the popover open.
//
// Summaries: the chosen manual pinboards' names in the pinboard list's order as an "and" list,
// the chosen tags as "#name" in the tag list's order joined by spaces, or "None".
#pragma once

#include "Platform/Concurrency/Task.h"
#include "Platform/Text/Locale.h"
#include "Platform/UI/View.h"
#include "TavloDomain/Pinboard.h"
#include "TavloDomain/Tag.h"
#include "TavloPanelUI/Snippets/SnippetDraft.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class SnippetEditorModel;

struct SnippetOrganizeRow {
    std::shared_ptr<SnippetEditorModel> model;

    static std::string pinboardSummary(const SnippetDraft& draft, const std::vector<Pinboard>& manualPinboards, const Locale& locale);
    static std::string tagSummary(const SnippetDraft& draft, const std::vector<Tag>& tags, const Locale& locale);

    ui::View body(ui::Context& context) const;
    bool operator==(const SnippetOrganizeRow&) const = default;
};

} // namespace tavlo
