// The first-run walkthrough: which step shows, which steps apply here, moving forward and back, a
// permission grant moving it on by itself after a short pause, what the user practised, the sample
// clips put into the history for the practice, and finishing (the choices written to the settings,
// the samples cleaned up, capture reading the clipboard freely from then on).
//
// "Accessibility" here is the permissions model's answer, which on X11 is whether XTEST lets the
// program post the paste keystroke. Only samples this model inserted are ever deleted: a sample
// text the user already had (lifted, not inserted) stays theirs, and so does a sample they pinned,
// titled or locked.
//
// Confined to the main executor. The grant-advance task sleeps on the continuous clock, holds the
// model weakly and is cancelled by every step change and by the model's end; adding samples awaits
// the capture port once per text, and a discard asked for meanwhile is repeated when adding ends.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/PanelCloseReason.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/PermissionStatus.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavlo {

class CaptureStatusModel;
class PanelModel;
class PermissionsModel;
class Preferences;

class OnboardingModel final : public std::enable_shared_from_this<OnboardingModel> {
    struct Private { };

public:
    enum class Step { welcome, pasteboardAccess, shortcut, layout, accessibility, privacy, importHistory, practice };
    static constexpr std::array allSteps{Step::welcome,       Step::pasteboardAccess, Step::shortcut,      Step::layout,
                                         Step::accessibility, Step::privacy,          Step::importHistory, Step::practice};

    struct Practice {
        bool pasted = false;
        bool changedShape = false;
        bool transformed = false;
        bool usedQueue = false;
        bool operator==(const Practice&) const = default;
    };

    static constexpr Duration grantAdvanceDelay = Duration::milliseconds(800);
    static constexpr Duration accessibilityPollInterval = Duration::milliseconds(500);
    static constexpr Duration pasteboardPollInterval = Duration::seconds(1);

    // The models whose state the steps show and change, handed over at construction. Each may be
    // empty, as in a model tested alone, which leaves out what that model would show or do.
    struct Links {
        std::weak_ptr<PermissionsModel> permissions;
        std::weak_ptr<CaptureStatusModel> capture;
        std::weak_ptr<PanelModel> panel;
        std::shared_ptr<Preferences> preferences;
    };

    // `main` and `clock` must outlive the model.
    static std::shared_ptr<OnboardingModel> make(MainExecutor& main, ContinuousClock& clock, Links links = {});
    OnboardingModel(Private, MainExecutor& main, ContinuousClock& clock, Links links);

    Observable<Step> step{Step::welcome};
    Observable<bool> hasImportSource{false};
    Observable<bool> openedWithHotkey{false};
    Observable<Practice> practice;
    Observable<bool> choseCopyOnly{false};
    Observable<bool> isFinished{false};
    Observable<bool> showedPasteboardStep{false};
    Observable<std::vector<ClipID>> sampleClips;

    // The links of `Links`; tests replace them.
    std::weak_ptr<PermissionsModel> permissions;
    std::weak_ptr<CaptureStatusModel> capture;
    std::weak_ptr<PanelModel> panel;
    std::shared_ptr<Preferences> preferences;

    // The steps shown: import only with a source, pasteboard access unless already allowed before
    // it was ever shown.
    std::vector<Step> steps() const;
    // The position of the step among those shown (0 when it is not shown) and their number.
    std::pair<std::size_t, std::size_t> stepIndex() const;
    bool canSkip() const;
    void goTo(Step next);
    void advance();
    void goBack();
    void skip();
    // Runs the walkthrough again from the step; what was practised and chosen stays.
    void restart(Step from);
    void finish(std::optional<bool> launchAtLogin);
    // The shortcut step's proof: the step says the shortcut worked while the panel it opened
    // shows, and moves on once the user closes that panel from it, so the user reads it before
    // it goes. A panel that closed because the focus went elsewhere leaves the step to the user:
    // that focus may be a click on the onboarding window's Continue or Back, which would
    // otherwise come on top of the move and take the user a step further than asked.
    void noteOpenedWithHotkey();
    void notePanelClosed(PanelCloseReason reason);
    void chooseCopyOnly();
    Task<void> startCapturing();
    void recordPractice(bool Practice::*field);
    void notePaste(bool changedShape, bool transformed);
    void permissionsChanged(const PermissionStatus& status);
    static std::vector<std::string> sampleTexts();
    Task<void> addSampleClips();
    void discardSampleClips();

private:
    void stopPermissionPoll();
    bool isDisposableSample(const ClipID& clip) const;

    static Task<void> advanceAfterGrant(std::weak_ptr<OnboardingModel> weak, ContinuousClock* clock, Step granted);
    static Task<void> deleteSamples(std::shared_ptr<PanelModel> panel, std::vector<ClipID> clips);
    static Task<void> readWhenAccessUndetermined(std::shared_ptr<CaptureStatusModel> capture);

    MainExecutor& main_;
    ContinuousClock& clock_;
    bool isAddingSampleClips_ = false;
    bool discardedWhileAdding_ = false;
    TaskHandle advanceTask_;
    bool advancesWhenPanelCloses_ = false;
    TaskHandle finishTask_;
};

} // namespace tavlo
