/*
 * Answers what a Lift's stored values amount to: whether an edit differs from its original, and
 * which separator or split rule a stored index selects.
 */
#include "TavloPanelUI/Lifts/LiftStates.h"

namespace tavlo {
namespace {

// Reads an index round the list, so stepping past either end needs no check by the caller. With 9
// choices, -1 leaves remainder -1, becomes 8 and picks the last, while 9 picks the first. The list
// must not be empty, since its size is the divisor, and must outlive the returned reference.
template <typename Choices> const auto& chosen(const Choices& choices, std::int64_t index)
{
    const auto count = static_cast<std::int64_t>(choices.size());
    return choices[static_cast<std::size_t>(((index % count) + count) % count)];
}

} // namespace

bool EditLiftState::hasEdits() const
{
    // Without an original no edit is in progress, so the draft is then ignored.
    const bool draftChanged = original.has_value() && draft != *original;
    return draftChanged || linkTitle != linkTitleOriginal;
}

const std::array<MergeOptions::Separator, 9>& MergeLiftState::separators()
{
    using Case = MergeOptions::Separator::Case;
    // The position here is what the state stores and the chips send, so reordering changes what an
    // index selects.
    static const std::array<MergeOptions::Separator, 9> separators{
        MergeOptions::Separator(Case::newline),      MergeOptions::Separator(Case::blankLine),
        MergeOptions::Separator(Case::space),        MergeOptions::Separator(Case::comma),
        MergeOptions::Separator(Case::tab),          MergeOptions::Separator(Case::bulletList),
        MergeOptions::Separator(Case::numberedList), MergeOptions::Separator(Case::markdownTableRow),
        MergeOptions::Separator(Case::jsonArray),
    };
    return separators;
}

MergeOptions MergeLiftState::options() const
{
    return MergeOptions{chosen(separators(), separator), MergeOptions::Order::selection};
}

const std::array<SplitRule, 4>& SplitLiftState::rules()
{
    static const std::array<SplitRule, 4> rules{
        SplitRule(SplitRule::Case::nonEmptyLines),
        SplitRule::separator(","),
        SplitRule::separator("\t"),
        SplitRule::separator("\n\n"),
    };
    return rules;
}

SplitRule SplitLiftState::chosenRule() const
{
    return chosen(rules(), rule);
}

} // namespace tavlo
