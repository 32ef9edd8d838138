// The paste and copy handlers: the clips become one payload in the right shape, the panel gets out
// of the front application's way, the paste service delivers it (and the activity ledger records
// it, as every paste is recorded), and the bookkeeping follows (the shape to remember, the deletion
// of a pasted one-time code, the focus when the panel stays open). Failures are thrown to the
// dispatcher, which shows them.
#include "TavloAppCore/PanelModel.h"

#include "TavloAppCore/AppShell.h"
#include "TavloAppCore/HandledFailureLog.h"
#include "TavloAppCore/PasteRequestFromSettings.h"
#include "TavloAppCore/PayloadText.h"
#include "TavloDomain/ClipStore.h"
#include "TavloDomain/LedgerStore.h"
#include "TavloDomain/PastePerforming.h"
#include "TavloDomain/Transforming.h"
#include "TavloSettings/Preferences.h"
#include "TavloTransforms/PayloadReader.h"
#include "TavloSupport/TimeSource.h"

namespace tavlo {

namespace {

// The payload becomes one item holding only the transformed text.
PasteboardPayload transformedPayload(const Transforming& transforms, const std::vector<TransformID>& steps, const std::string& text)
{
    const std::string result = transforms.applyTransform(steps, text);
    return PasteboardPayload{
        {PasteboardItemSnapshot{{PasteboardRepresentation{"public.utf8-plain-text", {result.begin(), result.end()}}}}}};
}

Task<PasteOutcome> pasteIntoOwnTextInput(std::shared_ptr<PastePerforming> base, std::shared_ptr<AppShell> shell, PasteRequest request)
{
    co_await base->copyToClipboard(std::move(request.payload), request.clip);
    co_return shell->pasteIntoTextInput() ? PasteOutcome::pasted() : PasteOutcome::copiedOnly(CopyOnlyReason::targetUnavailable);
}

// A paste into one of Tavlo's own text inputs (onboarding's practice field, Settings): the clipboard
// is written and the shell pastes it into the focused input, so the paste reaches the ledger as
// any other does.
class OwnTextInputPaste final : public PastePerforming {
public:
    OwnTextInputPaste(std::shared_ptr<PastePerforming> base, std::shared_ptr<AppShell> shell)
        : base_(std::move(base)), shell_(std::move(shell))
    {
    }

    Task<PasteOutcome> perform(PasteRequest request) override { return pasteIntoOwnTextInput(base_, shell_, std::move(request)); }
    Task<void> copyToClipboard(PasteboardPayload payload, std::optional<ClipID> clip) override
    {
        return base_->copyToClipboard(std::move(payload), std::move(clip));
    }

private:
    std::shared_ptr<PastePerforming> base_;
    std::shared_ptr<AppShell> shell_;
};

// Reaches the paste service on its own frame, so the request is not a temporary of the caller's
// suspended expression.
Task<PasteOutcome> deliver(std::shared_ptr<PastePerforming> paste, PasteRequest request)
{
    PasteOutcome outcome = co_await paste->perform(std::move(request));
    co_return outcome;
}

} // namespace

MergeOptions::Separator PanelModel::preferredSeparator() const
{
    if (!preferences_)
        return MergeOptions::Separator(MergeOptions::Separator::Case::newline);
    return preferences_->mergeSeparator.get().separator();
}

Task<ActionResult> PanelModel::pasteClips(std::vector<ClipID> clips, std::optional<PasteShape> shape, std::vector<TransformID> transforms,
                                          bool plain, std::optional<PasteRequest::Mode> mode)
{
    const auto self = shared_from_this();
    if (!preferences_)
        co_return ActionResult::done();
    const PanelServices services = services_;
    const std::optional<AppIdentity> target = pasteTarget.get();
    // Merged clips count as altered; a single clip's request is made again once its paste is known.
    PasteRequest request = pasteRequestFromSettings(*preferences_, {}, ContentKind::text, target);
    request.shape = plain ? PasteShape::plainText : PasteShape::original;
    if (mode)
        request.mode = *mode;
    // Where the keystroke cannot arrive the clip is only copied, never pasted into the last window
    // it could reach.
    if (pasteTargetOutOfReach.get())
        request.mode = PasteRequest::Mode::copyOnly;
    const PasteRequest::Mode effectiveMode = request.mode;
    bool shapeChosen = plain;
    std::optional<std::pair<ContentKind, PasteShape>> shapeToRemember;
    std::optional<ClipID> oneTimeCodeClip;

    if (clips.size() == 1) {
        const ClipID clip = clips.front();
        const ClipSummary summary = co_await resolveSummary(clip);
        PasteboardPayload payload = co_await services.clips->snapshot(clip);
        const ShapeResolution resolution = resolveShape(summary);
        const PasteShape effectiveShape = plain ? PasteShape::plainText : shape.value_or(resolution.shape);
        if (effectiveShape != PasteShape::original)
            payload = services.transforms->renderShape(payload, effectiveShape, shapeContext(summary));
        else
            payload = PayloadReader::withDerivedPlainText(std::move(payload));
        // A chain from the target's profile runs on every single-clip paste but the plain one.
        std::vector<TransformID> steps;
        if (!plain && resolution.chain)
            steps = co_await chainSteps(*resolution.chain);
        steps.insert(steps.end(), transforms.begin(), transforms.end());
        if (!steps.empty()) {
            const std::string text = plainTextPayload(payload.items).value_or(summary.previewText);
            payload = transformedPayload(*services.transforms, steps, text);
        }
        const bool userPicked = chosenShapes_.contains(clip);
        shapeChosen = plain || shape || userPicked;
        // Tavlo's own fields (onboarding's practice field, Settings) are no application whose
        // shapes the user would want remembered for later pastes.
        if (!plain && !shape && userPicked && !targetIsSelf())
            shapeToRemember = std::pair{summary.kind, effectiveShape};
        if (summary.sensitivity == Sensitivity::oneTimeCode)
            oneTimeCodeClip = clip;
        const bool altered = effectiveShape != PasteShape::original || !steps.empty();
        request = pasteRequestFromSettings(*preferences_, std::move(payload), summary.kind, target, altered);
        request.mode = effectiveMode;
        request.clip = clip;
        request.shape = effectiveShape;
        request.remembersShape = shapeToRemember.has_value();
    } else {
        const MergeOptions options{preferredSeparator(), MergeOptions::Order::selection};
        PasteboardPayload payload = co_await mergedPayload(std::move(clips), options);
        if (plain)
            payload = services.transforms->renderShape(payload, PasteShape::plainText, ShapeContext{});
        if (!transforms.empty())
            payload = transformedPayload(*services.transforms, transforms, plainTextPayload(payload.items).value_or(""));
        request.payload = std::move(payload);
    }

    // Out of the front application's way before anything is delivered.
    const bool staysOpen = keepOpen.get() || keepsOpenOnce || !preferences_->closePanelAfterPaste.get();
    keepsOpenOnce = false;
    if (phase.get() == Phase::visible) {
        if (staysOpen) {
            setIsKey(false);
            if (const auto ownShell = shell.lock())
                ownShell->releasePanelKeyboard();
        } else {
            close(PanelCloseReason::pasted);
        }
    }

    std::shared_ptr<PastePerforming> delivery = services.paste;
    if (const std::shared_ptr<AppShell> ownShell = shell.lock(); ownShell && targetIsSelf() && effectiveMode == PasteRequest::Mode::direct)
        delivery = std::make_shared<OwnTextInputPaste>(std::move(delivery), ownShell);
    if (activityLedger)
        delivery = std::make_shared<ActivityLedger::RecordingPaste>(std::move(delivery), *activityLedger, services.frontmost);
    const PasteOutcome outcome = co_await deliver(std::move(delivery), std::move(request));

    const bool pasted = !outcome.copyOnlyReason();
    reportCopyOnly(outcome.copyOnlyReason());
    if (onPasted)
        onPasted(shapeChosen, !transforms.empty());
    if (pasted && shapeToRemember)
        rememberShape(shapeToRemember->second, shapeToRemember->first);
    if (oneTimeCodeClip && preferences_->deleteOneTimeCodesAfterPaste.get()) {
        if (const std::optional<ClipSummary> offered = oneTimeCode.get(); offered && offered->id == *oneTimeCodeClip)
            oneTimeCode.set(std::nullopt);
        try {
            std::vector<ClipID> pastedCode{*oneTimeCodeClip};
            co_await services.clips->delete_(std::move(pastedCode));
        } catch (...) {
            // The code is already on the pasteboard; a row left behind expires with the others.
            logHandledFailure(Log::Category::app, "Deleting a pasted one-time code failed; it expires with the others");
        }
        LedgerEntry entry{.kind = LedgerEntry::Kind::deleted,
                          .at = services.time->now(),
                          .clip = oneTimeCodeClip,
                          .appBundleID = std::nullopt,
                          .detail = "oneTimeCodePasted"};
        co_await services.ledger->append(std::move(entry));
    }
    if (staysOpen && phase.get() == Phase::visible)
        moveFocus(FocusMove::next());
    co_return ActionResult::pasted(outcome);
}

// Exactly as stored: no shape, no transform, no closing; only the status says where a paste would go.
Task<void> PanelModel::copyClips(std::vector<ClipID> clips)
{
    const auto self = shared_from_this();
    const PanelServices services = services_;
    std::optional<ClipID> single;
    if (clips.size() == 1)
        single = clips.front();
    PasteboardPayload payload;
    if (single) {
        payload = co_await services.clips->snapshot(*single);
    } else {
        const MergeOptions options{preferredSeparator(), MergeOptions::Order::selection};
        payload = co_await mergedPayload(std::move(clips), options);
    }
    co_await services.paste->copyToClipboard(std::move(payload), single);
    flashStatus(PanelStatus{PanelStatus::Copied{pasteTarget.get()}}, Duration::seconds(2));
}

} // namespace tavlo
