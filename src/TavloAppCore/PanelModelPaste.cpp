#include "TavloAppCore/PanelModelPaste.h"

#include "TavloAppCore/AppShell.h"
#include "TavloAppCore/HandledFailureLog.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PanelModelShapes.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/PasteRequestFromSettings.h"
#include "TavloAppCore/PayloadText.h"
#include "TavloDomain/ClipStore.h"
#include "TavloDomain/LedgerStore.h"
#include "TavloDomain/PastePerforming.h"
#include "TavloDomain/Transforming.h"
#include "TavloSettings/Preferences.h"
#include "TavloSystem/PasteKeystroke.h"
#include "TavloTransforms/PayloadReader.h"
#include "TavloTransforms/TerminalFileList.h"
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
    const std::string text = PayloadReader(request.payload).plainText().value_or("");
    co_await base->copyToClipboard(std::move(request.payload), request.clip);
    co_return shell->pasteIntoTextInput(text) ? PasteOutcome::pasted() : PasteOutcome::copiedOnly(CopyOnlyReason::targetUnavailable);
}

// A paste into one of Tavlo's own text inputs (onboarding's practice field, Settings): the clipboard
// is written, so the paste reaches the ledger as any other does, and the shell puts the clip's
// text into the input itself: reading the clipboard back through the X server, from a selection
// this process owns, came back empty now and then on a busy machine.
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

// What the user asked of this paste from the panel.
struct PasteChoices {
    std::optional<PasteShape> shape;
    std::vector<TransformID> transforms;
    bool plain = false;
    PasteRequest::Mode mode = PasteRequest::Mode::direct;
    std::optional<AppIdentity> target;
    bool targetPastesFromPrimary = false;
};

// The request and what follows once its outcome is known.
struct PreparedPaste {
    PasteRequest request;
    bool shapeChosen = false;
    std::optional<std::pair<ContentKind, PasteShape>> shapeToRemember;
    std::optional<ClipID> oneTimeCodeClip;
};

// Where the keystroke cannot arrive the clip is only copied, never pasted into the last window it
// could reach.
PasteRequest::Mode deliveryMode(const PanelModel& panel, const Preferences& preferences, std::optional<PasteRequest::Mode> asked)
{
    if (panel.pasteTargetOutOfReach.get())
        return PasteRequest::Mode::copyOnly;
    if (asked)
        return *asked;
    return pasteRequestFromSettings(preferences, {}, ContentKind::text, std::nullopt).mode;
}

PasteboardPayload shapedPayload(const Transforming& transforms, PasteboardPayload payload, PasteShape shape, const ShapeContext& context)
{
    if (shape != PasteShape::original)
        return transforms.renderShape(payload, shape, context);
    return PayloadReader::withDerivedPlainText(std::move(payload));
}

// One clip in the shape it resolves to (or the one asked), through the target profile's chain and
// the asked transforms.
Task<PreparedPaste> shapedClip(std::shared_ptr<PanelModel> panel, PanelServices services, std::shared_ptr<Preferences> preferences,
                               ClipID clip, PasteChoices choices, bool userPicked)
{
    const ClipSummary summary = co_await panel->resolveSummary(clip);
    PasteboardPayload stored = co_await services.clips->snapshot(clip);
    // Files go to a terminal as the line of quoted paths it reads, in every shape made of text
    // (a terminal's own shape for files is plain text).
    if (choices.targetPastesFromPrimary)
        stored = TerminalFileList::forTerminal(std::move(stored));
    const ShapeResolution resolution = panel->shapes().resolve(summary);
    const PasteShape shape = choices.plain ? PasteShape::plainText : choices.shape.value_or(resolution.shape);
    PasteboardPayload payload = shapedPayload(*services.transforms, std::move(stored), shape, PanelModelShapes::context(summary));
    // A chain from the target's profile runs on every single-clip paste but the plain one.
    std::vector<TransformID> steps;
    if (!choices.plain && resolution.chain)
        steps = co_await panel->chainSteps(*resolution.chain);
    steps.insert(steps.end(), choices.transforms.begin(), choices.transforms.end());
    if (!steps.empty())
        payload = transformedPayload(*services.transforms, steps, plainTextPayload(payload.items).value_or(summary.previewText));

    PreparedPaste prepared;
    prepared.shapeChosen = choices.plain || choices.shape || userPicked;
    // Tavlo's own fields (onboarding's practice field, Settings) are no application whose shapes
    // the user would want remembered for later pastes.
    if (!choices.plain && !choices.shape && userPicked && !panel->targetIsSelf())
        prepared.shapeToRemember = std::pair{summary.kind, shape};
    if (summary.sensitivity == Sensitivity::oneTimeCode)
        prepared.oneTimeCodeClip = clip;
    const bool altered = shape != PasteShape::original || !steps.empty();
    prepared.request = pasteRequestFromSettings(*preferences, std::move(payload), summary.kind, choices.target, altered);
    prepared.request.mode = choices.mode;
    prepared.request.targetPastesFromPrimary = choices.targetPastesFromPrimary;
    prepared.request.clip = clip;
    prepared.request.shape = shape;
    prepared.request.remembersShape = prepared.shapeToRemember.has_value();
    co_return prepared;
}

// Several clips as one payload; merged clips count as altered.
Task<PreparedPaste> mergedClips(std::shared_ptr<PanelModel> panel, PanelServices services, std::shared_ptr<Preferences> preferences,
                                std::vector<ClipID> clips, MergeOptions options, PasteChoices choices)
{
    PasteboardPayload payload = co_await panel->mergedPayload(std::move(clips), options);
    if (choices.plain)
        payload = services.transforms->renderShape(payload, PasteShape::plainText, ShapeContext{});
    if (!choices.transforms.empty())
        payload = transformedPayload(*services.transforms, choices.transforms, plainTextPayload(payload.items).value_or(""));
    PreparedPaste prepared;
    prepared.shapeChosen = choices.plain;
    prepared.request = pasteRequestFromSettings(*preferences, std::move(payload), ContentKind::text, choices.target);
    prepared.request.shape = choices.plain ? PasteShape::plainText : PasteShape::original;
    prepared.request.mode = choices.mode;
    prepared.request.targetPastesFromPrimary = choices.targetPastesFromPrimary;
    co_return prepared;
}

// Out of the front application's way before anything is delivered: the panel closes, or when it
// stays open it gives the keyboard back. Returns whether it stays open.
bool stepAsideForPaste(PanelModel& panel, const Preferences& preferences)
{
    const bool staysOpen = panel.keepOpen.get() || panel.keepsOpenOnce || !preferences.closePanelAfterPaste.get();
    panel.keepsOpenOnce = false;
    if (panel.phase.get() != PanelModel::Phase::visible)
        return staysOpen;
    if (!staysOpen) {
        panel.close(PanelCloseReason::pasted);
        return staysOpen;
    }
    panel.setIsKey(false);
    if (const auto ownShell = panel.shell.lock())
        ownShell->releasePanelKeyboard();
    return staysOpen;
}

std::shared_ptr<PastePerforming> deliveryFor(const PanelModel& panel, const PanelServices& services, PasteRequest::Mode mode)
{
    std::shared_ptr<PastePerforming> delivery = services.paste;
    if (const std::shared_ptr<AppShell> ownShell = panel.shell.lock();
        ownShell && panel.targetIsSelf() && mode == PasteRequest::Mode::direct)
        delivery = std::make_shared<OwnTextInputPaste>(std::move(delivery), ownShell);
    if (panel.activityLedger)
        delivery = std::make_shared<ActivityLedger::RecordingPaste>(std::move(delivery), *panel.activityLedger, services.frontmost);
    return delivery;
}

std::vector<ClipID> oneClip(ClipID clip)
{
    return {clip};
}

// A pasted one-time code leaves the panel's offer and the library at once.
Task<void> deletePastedOneTimeCode(std::shared_ptr<PanelModel> panel, PanelServices services, ClipID clip)
{
    if (const std::optional<ClipSummary> offered = panel->oneTimeCode.get(); offered && offered->id == clip)
        panel->oneTimeCode.set(std::nullopt);
    try {
        std::vector<ClipID> pastedCode = oneClip(clip);
        co_await services.clips->delete_(std::move(pastedCode));
    } catch (...) {
        // The code is already on the pasteboard; a row left behind expires with the others.
        logHandledFailure(Log::Category::app, "Deleting a pasted one-time code failed; it expires with the others");
    }
    LedgerEntry entry{.kind = LedgerEntry::Kind::deleted,
                      .at = services.time->now(),
                      .clip = std::nullopt,
                      .appBundleID = std::nullopt,
                      .detail = "oneTimeCodePasted"};
    entry.clip = clip;
    co_await services.ledger->append(std::move(entry));
}

Task<void> refreshPermissions(std::shared_ptr<PermissionsModel> permissions)
{
    co_await permissions->refresh();
}

} // namespace

PanelModelPaste::PanelModelPaste(PanelModel& panel, PanelServices services, std::shared_ptr<Preferences> preferences, MainExecutor& main)
    : panel_(panel), services_(std::move(services)), preferences_(std::move(preferences)), main_(main)
{
}

MergeOptions::Separator PanelModelPaste::preferredSeparator() const
{
    if (!preferences_)
        return MergeOptions::Separator(MergeOptions::Separator::Case::newline);
    return preferences_->mergeSeparator.get().separator();
}

Task<ActionResult> PanelModelPaste::paste(std::vector<ClipID> clips, std::optional<PasteShape> shape, std::vector<TransformID> transforms,
                                          bool plain, std::optional<PasteRequest::Mode> mode)
{
    const auto self = panel_.shared_from_this();
    if (!preferences_)
        co_return ActionResult::done();
    const PanelServices services = services_;
    const bool transformed = !transforms.empty();
    PasteChoices choices;
    choices.shape = shape;
    choices.transforms = std::move(transforms);
    choices.plain = plain;
    choices.mode = deliveryMode(panel_, *preferences_, mode);
    choices.target = panel_.pasteTarget.get();
    // The footer named Shift+Insert for a terminal, which reads PRIMARY. A window out of reach is
    // told Ctrl+Shift+V: only the clipboard reaches it.
    choices.targetPastesFromPrimary = !panel_.pasteTargetOutOfReach.get() && isTerminalEmulator(panel_.pasteTargetWindowClass.get());
    const PasteRequest::Mode deliveredMode = choices.mode;
    const bool targetPastesFromPrimary = choices.targetPastesFromPrimary;
    PreparedPaste prepared;
    if (clips.size() == 1) {
        const bool userPicked = panel_.shapes().isChosen(clips.front());
        prepared = co_await shapedClip(self, services, preferences_, clips.front(), std::move(choices), userPicked);
    } else {
        const MergeOptions options{preferredSeparator(), MergeOptions::Order::selection};
        prepared = co_await mergedClips(self, services, preferences_, std::move(clips), options, std::move(choices));
    }

    const bool staysOpen = stepAsideForPaste(panel_, *preferences_);
    std::shared_ptr<PastePerforming> delivery = deliveryFor(panel_, services, deliveredMode);
    const PasteOutcome outcome = co_await deliver(std::move(delivery), std::move(prepared.request));

    reportCopyOnly(outcome.copyOnlyReason(), targetPastesFromPrimary);
    if (panel_.onPasted)
        panel_.onPasted(prepared.shapeChosen, transformed);
    if (!outcome.copyOnlyReason() && prepared.shapeToRemember)
        panel_.shapes().remember(prepared.shapeToRemember->second, prepared.shapeToRemember->first);
    if (prepared.oneTimeCodeClip && preferences_->deleteOneTimeCodesAfterPaste.get())
        co_await deletePastedOneTimeCode(self, services, *prepared.oneTimeCodeClip);
    if (staysOpen && panel_.phase.get() == PanelModel::Phase::visible)
        panel_.moveFocus(FocusMove::next());
    co_return ActionResult::pasted(outcome);
}

Task<void> PanelModelPaste::copy(std::vector<ClipID> clips)
{
    const auto self = panel_.shared_from_this();
    const PanelServices services = services_;
    std::optional<ClipID> single;
    if (clips.size() == 1)
        single = clips.front();
    PasteboardPayload payload;
    if (single) {
        payload = co_await services.clips->snapshot(*single);
    } else {
        const MergeOptions options{preferredSeparator(), MergeOptions::Order::selection};
        payload = co_await panel_.mergedPayload(std::move(clips), options);
    }
    co_await services.paste->copyToClipboard(std::move(payload), single);
    panel_.flashStatus(copiedStatus(false), Duration::seconds(2));
}

PanelStatus PanelModelPaste::copiedStatus(bool primaryHoldsCopy) const
{
    return PanelStatus{
        PanelStatus::Copied{panel_.pasteTarget.get(), userPasteCombo(panel_.pasteTargetWindowClass.get(), primaryHoldsCopy)}};
}

void PanelModelPaste::reportCopyOnly(std::optional<CopyOnlyReason> reason, bool primaryHoldsCopy)
{
    if (!reason)
        return;
    // The permission may have changed under us; the refresh does not hold up the status.
    const std::shared_ptr<PermissionsModel> permissionModel = panel_.permissions.lock();
    if (permissionModel)
        spawnDetached(main_, refreshPermissions(permissionModel));
    // Where the desktop lets no application post keystrokes, copying is how pasting works here.
    if (*reason == CopyOnlyReason::accessibilityNotGranted && permissionModel
        && !permissionModel->desktopBackend().postsKeystrokesItself()) {
        panel_.flashStatus(copiedStatus(primaryHoldsCopy), Duration::seconds(2));
        return;
    }
    switch (*reason) {
    case CopyOnlyReason::accessibilityNotGranted:
        panel_.issue.set(UserFacingIssue{UserFacingIssue::Code::accessibilityMissing, std::nullopt});
        panel_.flashStatus(PanelStatus{PanelStatus::CopiedInsteadPermissionLost{}}, Duration::seconds(4));
        return;
    case CopyOnlyReason::secureInputActive:
        panel_.issue.set(UserFacingIssue{UserFacingIssue::Code::secureInput, std::nullopt});
        panel_.flashStatus(PanelStatus{PanelStatus::CopiedSecureInput{panel_.pasteTarget.get()}}, Duration::seconds(2));
        return;
    case CopyOnlyReason::userPreference:
    case CopyOnlyReason::targetUnavailable:
    case CopyOnlyReason::explicitCopy:
        panel_.flashStatus(copiedStatus(primaryHoldsCopy), Duration::seconds(2));
        return;
    }
}

} // namespace tavlo
