// Everything the user types or chooses inside a Lift before committing it. The controller holds
// one value and replaces it whole on a reset; the fields of one Lift mean something only while
// that Lift is open, and keep their last values until it opens again.
#pragma once

#include "TavloDomain/ClipID.h"
#include "TavloDomain/MergeOptions.h"
#include "TavloDomain/SnippetID.h"
#include "TavloDomain/SplitRule.h"
#include "TavloDomain/TransformID.h"
#include "TavloPanelUI/TextDiff.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavlo {

struct LiftState {
    // Edit Lift. `editOriginal` is the clip's text as loaded or last saved, present exactly while
    // an edit is in progress; `linkTitle` is present only when the edited clip is a link.
    std::string editDraft;
    std::optional<std::string> editOriginal;
    // Whether the draft rests on the clip's whole text: the text loaded, or a preview shorter than
    // the store's cut. Until it does, a save would store a cut clip, so nothing is saved.
    bool editDraftIsWhole = false;
    bool showsDiscardPrompt = false;
    std::optional<std::string> linkTitle;
    std::optional<std::string> linkTitleOriginal;

    // Merge Lift. `mergeSeparator` indexes `mergeSeparators()`; `mergeHighlight` indexes
    // `mergeParts`.
    std::vector<ClipID> mergeParts;
    std::int64_t mergeSeparator = 0;
    std::int64_t mergeHighlight = 0;
    std::optional<std::string> mergePreview;

    // Split Lift. `splitRule` indexes `splitRules()`.
    std::int64_t splitRule = 0;
    std::vector<std::string> splitParts;

    // Transform Lift: the steps in the order they apply, the first clip's text before them and its
    // word difference to the text after them. `chainName` is absent when the steps were picked
    // one by one.
    std::vector<TransformID> transforms;
    std::optional<std::string> transformBefore;
    std::optional<TextDiff> transformDiff;
    bool transformUnavailable = false;
    std::optional<std::string> chainName;

    // Info Lift. Its commits are accepted only for the clip whose title and note filled the fields.
    std::string infoTitle;
    std::string infoNote;
    std::optional<ClipID> infoLoadedFor;

    // Preview Lift; nothing in the panel fills it, and a reset empties it.
    std::unordered_map<ClipID, std::string> previewText;

    // The snippet the snippet commands act on while the user browses the Snippets scope.
    std::optional<SnippetID> focusedSnippet;

    // Whether the Edit Lift holds unsaved changes: a draft unlike the original of an edit in
    // progress, or a link title unlike its original (an absent title equals only an absent one).
    // Texts compare exactly, so trailing white space is a change.
    bool hasEdits() const;

    // The separators the Merge Lift offers, in the order it shows them and Tab walks them. The
    // user's own separator cannot be chosen there.
    static const std::array<MergeOptions::Separator, 9>& mergeSeparators();
    // The rules the Split Lift offers, in order.
    static const std::array<SplitRule, 4>& splitRules();
};

} // namespace tavlo
