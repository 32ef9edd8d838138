// Connects the global shortcuts to the feature models: which bindings are registered with the
// hotkey centre (the "globalHotkeys" setting, overridden by the per-item bindings of the profile
// store; the three queue actions only while a queue exists), the last registration failure of each
// action, and what each press and release does to the panel, peek, queue, capture and snippets.
//
// The panel hotkey does more than toggle the panel: held past "peekHoldDelay" it turns into the peek
// strip (unless a screen reader runs and the user keeps holding for the panel); in the applications
// the user lists, the first press goes to the application itself and only a second press within
// 0.5 s opens the panel. While the application lock is engaged, the actions that paste or move the
// queue only bring up the panel.
//
// Confined to the main executor. The hold timer sleeps on the continuous clock and is the one task
// the coordinator keeps (a new press or `cancelHold` cancels it; so does the coordinator's end);
// the action, pass-through and paste tasks run to their ends unkept. Make coordinators with `make`.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Log/Logger.h"
#include "TavloAppCore/ActionResult.h"
#include "TavloAppCore/LaterLink.h"
#include "TavloAppCore/PanelOpenSource.h"
#include "TavloAppCore/PanelScope.h"
#include "TavloDomain/HotkeyAction.h"
#include "TavloDomain/KeyCombo.h"
#include "TavloHotkeys/HotkeyError.h"
#include "TavloHotkeys/HotkeyEvent.h"
#include "TavloSettings/PanelLayout.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tavlo {

class AppShell;
class CaptureStatusModel;
class HotkeyCenter;
class KeystrokeSynthesizing;
class PanelActions;
class PanelModel;
class PeekStrip;
class Preferences;
class ProfileStore;
class QueueModel;
class SnippetsModel;
class Transforming;

class HotkeyCoordinator final : public std::enable_shared_from_this<HotkeyCoordinator> {
    struct Private { };

public:
    using Bindings = std::unordered_map<HotkeyAction, KeyCombo>;
    using RegistrationErrors = std::unordered_map<HotkeyAction, HotkeyError>;

    // The double-press window of pass-through.
    static constexpr Duration passThroughWindow = Duration::milliseconds(500);
    // How long a passed-through combination stays unregistered after its stroke is posted.
    static constexpr Duration passThroughRegrabDelay = Duration::milliseconds(100);
    // Registered only while a queue exists.
    static const std::unordered_set<HotkeyAction>& queueActions();
    // Splits a clip's text into queue entries: at line breaks, without blank lines.
    static std::vector<std::string> splitLines(std::string_view text);

    // What the actions reach besides the panel, the queue and capture, handed over at construction;
    // each may be empty, which leaves out what it does. The shell is built after every model, so it
    // is found through the application model when used.
    struct Links {
        std::shared_ptr<ProfileStore> profileStore; // its bindings override the setting's
        std::shared_ptr<KeystrokeSynthesizing> keystrokes; // posts the passed-through stroke
        std::shared_ptr<Transforming> transforms; // the catalogue that runTransform bindings must name
        LaterLink<AppShell> shell;
        std::weak_ptr<PeekStrip> peek;
        std::weak_ptr<PanelActions> panelActions;
        std::weak_ptr<SnippetsModel> snippets;
    };

    // `main` and `clock` must outlive the coordinator. Throws MissingLink without the panel, the
    // queue, capture or the preferences.
    static std::shared_ptr<HotkeyCoordinator> make(std::shared_ptr<PanelModel> panel, std::shared_ptr<QueueModel> queue,
                                                   std::shared_ptr<CaptureStatusModel> capture, std::shared_ptr<Preferences> preferences,
                                                   MainExecutor& main, ContinuousClock& clock, Links links = {});
    HotkeyCoordinator(Private, std::shared_ptr<PanelModel> panel, std::shared_ptr<QueueModel> queue,
                      std::shared_ptr<CaptureStatusModel> capture, std::shared_ptr<Preferences> preferences, MainExecutor& main,
                      ContinuousClock& clock, Links links);
    HotkeyCoordinator(const HotkeyCoordinator&) = delete;
    HotkeyCoordinator& operator=(const HotkeyCoordinator&) = delete;

    // The links of `Links`; tests replace them.
    std::shared_ptr<ProfileStore> profileStore;
    std::shared_ptr<KeystrokeSynthesizing> keystrokes;
    std::shared_ptr<Transforming> transforms;
    LaterLink<AppShell> shell;
    std::weak_ptr<PeekStrip> peek;
    std::weak_ptr<PanelActions> panelActions;
    std::weak_ptr<SnippetsModel> snippets;
    // Whether a screen reader runs; the shell keeps it current.
    bool isScreenReaderRunning = false;

    // The last registration failure of each action; the settings, onboarding, the panel's banner
    // and the diagnostics report show it. Only the coordinator writes it.
    Observable<RegistrationErrors>& registrationErrors() { return registrationErrors_; }
    bool isHotkeyDown() const { return isHotkeyDown_; }

    // A global shortcut pressed where no key grab of ours sees it: on a Wayland session the
    // compositor's own binding runs "tavlo open" for the panel, "tavlo shortcut ACTION" for the
    // others. Does what the press does, the lock included; without the key's release there is no
    // hold to peek and no pass-through.
    void shortcutPressedElsewhere(const HotkeyAction& action);

    // Installs the event handler on the centre and registers the bindings, keeping the unchanged
    // ones registered.
    Task<void> start(std::shared_ptr<HotkeyCenter> center);
    // The centre of the last start, while it lives.
    std::shared_ptr<HotkeyCenter> center() const { return center_.lock(); }
    // Registers or unregisters the queue actions for the queue's phase.
    void registerAll();
    Task<Bindings> effectiveBindings();
    // Registers one binding, recording a failure.
    void tryRegister(KeyCombo combo, const HotkeyAction& action, HotkeyCenter& center);

    void handle(const HotkeyEvent& event);
    // The modifiers of a held panel hotkey were let go: pastes the highlighted peek tile.
    void cancelHold();

private:
    bool isPanelVisible() const;
    bool isLocked() const;
    void showPanel(PanelOpenSource source) const;
    void openPanelFromHotkey(bool throughCompositor = false);

    void perform(const HotkeyAction& action);
    void togglePanelPressed();
    void toggleScope(PanelScope scope, PanelOpenSource source);
    void toggleLayout(PanelLayout layout);
    void switchLayout();
    void openHistory();
    void pasteRecent(std::int64_t position);
    void pasteSnippet(const SnippetID& snippet);
    void runChain(const TransformChainID& chain);
    void runTransform(const TransformID& transform);
    void splitCopy();
    std::optional<ClipID> firstNonSensitiveWarmClip() const;
    std::optional<ClipID> firstWarmClipIfNotSensitive() const;
    // Aims the panel's actions at the front application and runs the action on the newest clip,
    // unless that clip is sensitive or the actions are gone.
    void actOnFirstClip(const std::function<Task<ActionResult>(PanelActions&, ClipID)>& action);

    void armHoldToPeek();
    void beginPeek();
    bool passThroughIfNeeded();
    void recordFailure(const HotkeyAction& action, const HotkeyError& error);

    static Task<void> requestChainInPanel(std::shared_ptr<HotkeyCoordinator> self, std::shared_ptr<ProfileStore> store,
                                          TransformChainID chain);
    static Task<void> holdThenPeek(std::weak_ptr<HotkeyCoordinator> weak, ContinuousClock* clock, Duration delay);
    static Task<void> passThrough(std::weak_ptr<HotkeyCoordinator> weak, std::shared_ptr<KeystrokeSynthesizing> keystrokes,
                                  std::shared_ptr<HotkeyCenter> center, ContinuousClock* clock, KeyCombo combo);
    static Task<void> discard(Task<ActionResult> task);

    const std::shared_ptr<PanelModel> panel_;
    const std::shared_ptr<QueueModel> queue_;
    const std::shared_ptr<CaptureStatusModel> capture_;
    const std::shared_ptr<Preferences> preferences_;
    MainExecutor& main_;
    ContinuousClock& clock_;
    const Logger logger_;
    std::weak_ptr<HotkeyCenter> center_;
    bool isHotkeyDown_ = false;
    TaskHandle holdTask_;
    std::optional<Duration> lastPassThrough_;
    Observable<RegistrationErrors> registrationErrors_;
};

} // namespace tavlo
