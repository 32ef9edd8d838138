// What the user types or chooses inside each Lift before committing it: one value per Lift that has
// any, held by the LiftController as the state of the Lift opened last. Opening a Lift makes its
// value afresh or fills the one it keeps (the Transform Lift adds steps to its own); a value stays
// until another Lift's replaces it, and the panel hiding empties it.
// The Preview and Fill In Lifts keep nothing here: the preview follows the focused clip, and the
// Fill In form holds its own fields.
#pragma once

#include "TavloDomain/ClipID.h"
#include "TavloDomain/MergeOptions.h"
#include "TavloDomain/SplitRule.h"
#include "TavloDomain/TransformID.h"
#include "TavloPanelUI/Lifts/TextDiff.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavlo {

// `original` is the clip's text as loaded or last saved, present exactly while an edit is in
// progress; `linkTitle` is present only when the edited clip is a link.
struct EditLiftState {
    std::string draft;
    std::optional<std::string> original;
    // Whether the draft rests on the clip's whole text: the text loaded, or a preview shorter than
    // the store's cut. Until it does, a save would store a cut clip, so nothing is saved.
    bool draftIsWhole = false;
    bool showsDiscardPrompt = false;
    std::optional<std::string> linkTitle;
    std::optional<std::string> linkTitleOriginal;

    // Whether the Lift holds unsaved changes: a draft unlike the original of an edit in progress,
    // or a link title unlike its original (an absent title equals only an absent one). Texts
    // compare exactly, so trailing white space is a change.
    bool hasEdits() const;
    bool operator==(const EditLiftState&) const = default;
};

// `separator` indexes `separators()`; `highlight` indexes `parts`.
struct MergeLiftState {
    std::vector<ClipID> parts;
    std::int64_t separator = 0;
    std::int64_t highlight = 0;
    std::optional<std::string> preview;

    // The separators the Lift offers, in the order it shows them and Tab walks them. The user's own
    // separator cannot be chosen there.
    static const std::array<MergeOptions::Separator, 9>& separators();
    // The separator chosen, its index read round the list.
    MergeOptions options() const;
    bool operator==(const MergeLiftState&) const = default;
};

// `rule` indexes `rules()`.
struct SplitLiftState {
    std::int64_t rule = 0;
    std::vector<std::string> parts;

    // The rules the Lift offers, in order.
    static const std::array<SplitRule, 4>& rules();
    // The rule chosen, its index read round the list.
    SplitRule chosenRule() const;
    bool operator==(const SplitLiftState&) const = default;
};

// The steps in the order they apply, the first clip's text before them and its word difference to
// the text after them. `chainName` is absent when the steps were picked one by one.
struct TransformLiftState {
    std::vector<TransformID> steps;
    std::optional<std::string> before;
    std::optional<TextDiff> diff;
    bool unavailable = false;
    std::optional<std::string> chainName;

    bool operator==(const TransformLiftState&) const = default;
};

// Its commits are accepted only for `loadedFor`, the clip whose title and note filled the fields.
struct InfoLiftState {
    std::string title;
    std::string note;
    std::optional<ClipID> loadedFor;

    bool operator==(const InfoLiftState&) const = default;
};

using LiftStates = std::variant<std::monostate, EditLiftState, MergeLiftState, SplitLiftState, TransformLiftState, InfoLiftState>;

} // namespace tavlo
