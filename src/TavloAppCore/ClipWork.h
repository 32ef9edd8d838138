// The panel model's work on clips that a Lift starts and awaits: acting on clips, queueing,
// copying, merging and splitting them, transforming and rendering their text, saving a text as a
// clip, and the facts the Info Lift shows. The panel model does it; the Lifts see this and nothing
// else of the model, and the waiting work holds it, so the model outlives what it was asked.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloAppCore/ActionResult.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/MergeOptions.h"
#include "TavloDomain/PasteShape.h"
#include "TavloDomain/SplitRule.h"
#include "TavloDomain/TransformID.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavlo {

struct ClipAction;
struct ClipDetail;
struct ClipSummary;

class ClipWork {
public:
    virtual ~ClipWork() = default;

    // No clips: the selection in the order it was made.
    virtual Task<ActionResult> perform(ClipAction action, std::optional<std::vector<ClipID>> clips) = 0;
    virtual Task<void> enqueue(std::vector<ClipID> clips) = 0;
    virtual Task<void> copyClips(std::vector<ClipID> clips) = 0;
    virtual Task<void> merge(std::vector<ClipID> clips, MergeOptions options) = 0;
    // Previews that never fail: none or an empty list instead.
    virtual Task<std::optional<std::string>> mergedText(std::vector<ClipID> clips, MergeOptions options) = 0;
    virtual Task<std::vector<std::string>> splitParts(ClipID clip, SplitRule rule) = 0;
    // The clip's plain text and its transformed text; none for a sensitive clip or while locked.
    virtual Task<std::optional<std::pair<std::string, std::string>>> transformPreview(ClipID clip, std::vector<TransformID> transforms) = 0;
    // Saves the text as a new clip; a failure is reported on the status line and returned.
    virtual Task<ActionResult> saveText(std::string text) = 0;
    // The clip's text in the shape; none for a clip whose text may only leave once revealed.
    virtual Task<std::optional<std::string>> renderShape(ClipID clip, PasteShape shape) = 0;
    // The pages of a PDF or file clip that is not sensitive; none when they cannot be counted.
    virtual Task<std::optional<int>> pdfPageCount(ClipID clip) = 0;
    // The clips a merged clip was made of, in merge order, without those deleted since.
    virtual Task<std::vector<ClipSummary>> mergedParts(ClipDetail detail) = 0;
};

} // namespace tavlo
