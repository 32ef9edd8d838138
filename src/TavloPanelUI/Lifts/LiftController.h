// The Lifts' own controller: the state of the Lift opened last (LiftStates.h), the operations that
// open, edit, commit and close the Lifts, and the keys a Lift reads while it is open. It is the one
// writer of which Lift is open, and for which clips (`PanelModel::lift`, read by all): everything
// that opens or closes a Lift ends in `open` or `close`, and the panel model and the hotkeys reach
// them through the model, which holds this controller as its `LiftOpening`. It fills the state a
// Lift starts from when it opens it. The Lift views read the state, bind their text fields to it,
// and send everything else here as errands (LiftErrand.h).
//
// The Preview Lift's note draft is kept apart from `state` (PreviewNoteState.h): it follows the
// clip the preview shows, not the Lift opened last.
//
// Every write of `state` notifies, also when nothing changed: a view bound to a draft must hear
// the write it made. Results computed off the main turn (a merged text, split parts, a transform's
// diff, the whole text of an edited clip) are stored only while the Lift still holds what they
// were computed for: a late result of an older state is dropped, never shown.
//
// Part of the panel controller, which makes it and hands it out tied to its own life; it reaches the
// panel only through `LiftPanel`. Confined to the main executor. Its waiting work holds it weakly.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Task.h"
#include "TavloAppCore/OpenLift.h"
#include "TavloDomain/TransformChainID.h"
#include "TavloPanelUI/Lifts/LiftPanel.h"
#include "TavloPanelUI/Lifts/LiftStates.h"
#include "TavloPanelUI/Preview/PreviewNoteState.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tavlo {

struct LiftErrand;
struct UserFacingIssue;

class LiftController final : public LiftOpening {
public:
    enum class MergeCommit { paste, save, copy, enqueue };

    explicit LiftController(std::unique_ptr<LiftPanel> panel) : panel_(std::move(panel)) { }
    LiftController(const LiftController&) = delete;
    LiftController& operator=(const LiftController&) = delete;

    Observable<LiftStates> state;
    Observable<PreviewNoteState> previewNote;
    LiftPanel& panel() const { return *panel_; }
    // What the Lift views read of the panel: its clips, focus, open Lift and keys (LiftReads.h),
    // the clips' loaded details, the clocks and executors their work runs on.
    const LiftReads& reads() const { return *panel_; }
    LoadedDetails& details() const { return panel_->details(); }
    const PanelPlatform& platform() const { return panel_->platform(); }
    // A failure a Lift view meets after the user acted, told in the panel's status line.
    void reportFailure(const UserFacingIssue& issue);

    // Reads the state of Lift S in place, or an empty one while another Lift's is held.
    template <typename S, typename Reader> decltype(auto) read(Reader&& reader) const
    {
        return state.read([&](const LiftStates& states) -> decltype(auto) {
            static const S none{};
            const S* held = std::get_if<S>(&states);
            return std::forward<Reader>(reader)(held != nullptr ? *held : none);
        });
    }
    // A copy of the state of Lift S, or an empty one.
    template <typename S> S current() const
    {
        return read<S>([](const S& held) { return held; });
    }
    // Changes the state of Lift S where it lies (an empty one replaces another Lift's) and notifies.
    template <typename S, typename Editor> void change(Editor&& editor)
    {
        state.editNotifying([&](LiftStates& states) {
            if (!std::holds_alternative<S>(states))
                states.template emplace<S>();
            std::forward<Editor>(editor)(std::get<S>(states));
        });
    }

    // The one write of the open Lift: opening replaces the Lift open, closing leaves none. The
    // drafts stay as they are; the openings below fill them first.
    void open(PanelLift lift) override;
    void close() override;

    // Opening. Each fills the state its Lift starts from. `openPreviewLift` toggles; a transform
    // opened over an open Transform Lift appends its steps, a chain replaces them;
    // `applyPendingRequest` turns the hotkeys' pending transform request into a Transform Lift.
    void openPreviewLift();
    void openEditLift();
    void openMergeLift();
    void openInfoLift();
    void openSplitLift();
    void openTransformLift(std::vector<TransformID> steps);
    void openChainLift(const TransformChainID& chain);
    void applyPendingRequest();
    // Peels the top layer and gives the focus back to the query field: an overlay over the Lift
    // goes alone, leaving the Lift as it was; else the Lift closes and an edit in progress ends.
    void closeLift();
    // The panel hid: nothing of any Lift is kept, the note draft included.
    void reset();

    // Commits and edits. The Edit Lift saves nothing while its draft rests on a cut listed text.
    void commitEdit(bool pasteAfter);
    void commitInfo();
    void applyTransformLift();
    void removeTransformStep(std::int64_t index);
    void saveTransformResult();
    void commitSplitLift(bool toQueue);
    void cycleSplitRule(bool forward);
    void chooseSplitRule(std::int64_t index);
    void commitMergeLift(MergeCommit commit);
    void cycleMergeSeparator(bool forward);
    void chooseMergeSeparator(std::int64_t index);
    void removeMergePart();
    void moveMergePart(std::int64_t offset);
    void reverseMergeParts();
    void moveMergeHighlight(std::int64_t offset);
    // Recomputes the merged text, the parts of the split clip, the transform's preview.
    void refreshMergePreview();
    void refreshSplitParts(ClipID clip);
    void refreshTransformPreview(std::vector<ClipID> clips);

    // The Preview Lift's note: a load never overwrites the note being typed for the same clip; a
    // commit saves the trimmed draft when it differs from the loaded note; finishing also ends the
    // editing and gives the focus back to the query field.
    void loadPreviewNote(ClipID clip);
    void commitPreviewNote();
    void finishPreviewNote();

    // What the Lift views ask for (LiftErrand.h).
    void perform(const LiftErrand& errand);

    // The keys of the open Lift, each Lift's from its table in LiftKeys.h: true consumes the key,
    // false hands it to the focused control, none lets the panel's key handling go on (no Lift is
    // open, or the Preview Lift leaves it to the key map). The Preview Lift's arrows step the shelf
    // as `direction`, the layout direction of the view that received the key, lays it out.
    std::optional<bool> handleKey(const PanelKeyPress& press, ui::LayoutDirection direction);
    // The keys that a Lift taking every key (LiftKeys::takesEveryKey) claims before the focused
    // control sees them: all but Space, which presses the button the keyboard rests on, and, in
    // the Transform Lift, Tab and Shift+Tab, which step among its controls. Enter is thus the
    // Lift's primary action wherever its focus is. None while no such Lift is open or an overlay
    // stands over it and takes the keys.
    std::optional<bool> claimKey(const PanelKeyPress& press);

private:
    void handleTransformKey(const PanelKeyPress& press);
    void handleMergeKey(const PanelKeyPress& press);
    void handleSplitKey(const PanelKeyPress& press);
    std::optional<bool> handlePreviewKey(const PanelKeyPress& press, ui::LayoutDirection direction);
    std::optional<bool> handleImageZoomKey(const PanelKeyPress& press, ui::LayoutDirection direction);
    std::optional<bool> handleEditKey(const PanelKeyPress& press);
    std::optional<bool> handleInfoKey(const PanelKeyPress& press);
    void previewFocusedClip();
    // Starts a main-thread task nobody keeps.
    void detach(Task<void> task);

    const std::unique_ptr<LiftPanel> panel_;
};

} // namespace tavlo
