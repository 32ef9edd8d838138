/*
 * Tells whether a Lift has unsaved edits and supplies two fixed option lists, each built on first
 * use and then shared.
 */
#include "TavloPanelUI/LiftState.h"

namespace tavlo {

bool LiftState::hasEdits() const
{
    // Without an original, leftover draft text is no change; the link titles are compared either
    // way.
    const bool draftChanged = editOriginal.has_value() && editDraft != *editOriginal;
    return draftChanged || linkTitle != linkTitleOriginal;
}

const std::array<MergeOptions::Separator, 9>& LiftState::mergeSeparators()
{
    using Case = MergeOptions::Separator::Case;
    // The state stores a position in this list, so reordering it changes what a held index
    // selects.
    static const std::array<MergeOptions::Separator, 9> separators{
        MergeOptions::Separator(Case::newline),
        MergeOptions::Separator(Case::blankLine),
        MergeOptions::Separator(Case::space),
        MergeOptions::Separator(Case::comma),
        MergeOptions::Separator(Case::tab),
        MergeOptions::Separator(Case::bulletList),
        MergeOptions::Separator(Case::numberedList),
        MergeOptions::Separator(Case::markdownTableRow),
        MergeOptions::Separator(Case::jsonArray),
    };
    return separators;
}

const std::array<SplitRule, 4>& LiftState::splitRules()
{
    // Index 0 is the default rule.
    static const std::array<SplitRule, 4> rules{
        SplitRule(SplitRule::Case::nonEmptyLines),
        SplitRule::separator(","),
        SplitRule::separator("\t"),
        SplitRule::separator("\n\n"),
    };
    return rules;
}

} // namespace tavlo
