/*
 * Collects one snapshot of the running program for the diagnostics report and turns it into text.
 * The entry that returns text hands its sources and models to the snapshot step, which refreshes
 * the permissions, awaits the probes and the front-application tracker, then copies model state
 * into a plain RuntimeDiagnostics value. The helpers ahead of it each build one section: refused
 * shortcuts, shortcuts off the layout, compositor lines, ledger rows. Order matters: the
 * permissions are refreshed before they are read, and the panel's target is settled before its
 * destination is decided.
 */
#include "TavloAppCore/DiagnosticsSources.h"

#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Log/ErrorTypeName.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/CompositorShortcut.h"
#include "TavloAppCore/HotkeyCoordinator.h"
#include "TavloAppCore/KeyComboText.h"
#include "TavloAppCore/OnboardingModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloDomain/LedgerStore.h"
#include "TavloSettings/Preferences.h"
#include "TavloSupport/Log.h"
#include "TavloSupport/TavloPaths.h"
#include "TavloSupport/TimeSource.h"
#include "TavloSystem/FrontmostAppTracking.h"
#include "TavloSystem/KeyboardLayoutResolving.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tavlo {

namespace {

// How far back the ledger section reaches, counted from the snapshot's own time rather than from a
// second reading of the clock.
constexpr Duration ledgerPeriod = Duration::days(30);

// Uses the step's numeric value as an index, so the names must stand in the order of the
// enumerators, counted from 0: value 3 gives "layout". The assertion compares the number of names
// with allSteps; it does not notice two names that changed places.
std::string_view caseName(OnboardingModel::Step step)
{
    static constexpr std::array<std::string_view, 8> names{
        "welcome", "pasteboardAccess", "shortcut", "layout", "accessibility", "privacy", "importHistory", "practice",
    };
    static_assert(names.size() == OnboardingModel::allSteps.size());
    return names[static_cast<std::size_t>(step)];
}

// Three codes have a fixed sentence. registrationFailed leaves the switch and gets the general one
// with the error's number, so status 7 reads "the desktop refused it (status 7)". The switch has
// no default, which lets a compiler warn about a new code that has no case here.
std::string refusalReason(const HotkeyError& error)
{
    switch (error.code()) {
    case HotkeyError::Code::heldByAnotherProgram:
        return "another program holds it; choose another in Settings, Shortcuts";
    case HotkeyError::Code::alreadyRegisteredInTavlo:
        return "another Tavlo shortcut has it";
    case HotkeyError::Code::systemReserved:
        return "the desktop reserves it";
    case HotkeyError::Code::registrationFailed:
        break;
    }
    return "the desktop refused it (status " + std::to_string(error.status()) + ")";
}

// A single item's binding overrides the setting's, as the coordinator registers them.
HotkeyCoordinator::Bindings boundShortcuts(const DiagnosticsSources::Models& models)
{
    HotkeyCoordinator::Bindings bound;
    if (models.profiles)
        bound = models.profiles->hotkeyBindings.get();
    // Merging keeps an entry that is already there, so the profiles' bindings must go in first for
    // them to win over the settings'. Without a profiles model the result is the settings'
    // bindings alone.
    bound.merge(models.preferences->globalHotkeys.get());
    return bound;
}

std::vector<RuntimeDiagnostics::RefusedShortcut> refusedShortcuts(const DiagnosticsSources::Models& models)
{
    std::vector<RuntimeDiagnostics::RefusedShortcut> refused;
    // Without a coordinator there are no registration errors to read, and the list stays empty.
    if (!models.hotkeys)
        return refused;
    const HotkeyCoordinator::Bindings bound = boundShortcuts(models);
    for (const auto& [action, error] : models.hotkeys->registrationErrors().get()) {
        // An error may concern an action that no longer has a binding in the merged map; its row
        // is still written, with "(unbound)" in place of the keys.
        const auto combo = bound.find(action);
        refused.push_back({std::string(HotkeyAction::caseName(action.actionCase())),
                           combo == bound.end() ? std::string("(unbound)") : KeyComboText::string(combo->second), refusalReason(error)});
    }
    // Sorted by action name, so the rows do not depend on the order of the error map. Rows with
    // the same case name have no fixed order among themselves.
    std::ranges::sort(refused, {}, &RuntimeDiagnostics::RefusedShortcut::action);
    return refused;
}

// The bound global shortcuts whose symbol no key of the layout types.
Task<std::vector<RuntimeDiagnostics::RefusedShortcut>> offLayoutShortcuts(std::shared_ptr<KeyboardLayoutResolving> keyboard,
                                                                          HotkeyCoordinator::Bindings bound)
{
    // The reason in these rows stays empty, since a shortcut listed here was not refused.
    std::vector<RuntimeDiagnostics::RefusedShortcut> moved;
    if (!keyboard)
        co_return moved;
    // The loop holds references into the map while it is suspended on the keyboard's answer.
    // Taking the map by value keeps it in the coroutine's frame for that time; a reference to the
    // caller's temporary could dangle.
    for (const auto& [action, combo] : bound) {
        const KeyboardLayoutResolving::PressedCombo pressed = co_await keyboard->pressedCombo(combo);
        if (pressed.isSymbolMissing)
            moved.push_back({std::string(HotkeyAction::caseName(action.actionCase())), KeyComboText::string(combo), {}});
    }
    std::ranges::sort(moved, {}, &RuntimeDiagnostics::RefusedShortcut::action);
    co_return moved;
}

// The compositor's lines of the bound global shortcuts, on a Wayland session: what it must run for
// keys pressed in Wayland windows to reach Tavlo.
std::vector<std::string> compositorLines(const DiagnosticsSources::Models& models)
{
    std::vector<std::string> lines;
    const DesktopBackend backend = models.permissions->desktopBackend();
    // Reads the settings' bindings directly, without the per-item ones that boundShortcuts adds. A
    // binding for which configurationLine returns nothing adds no line.
    for (const auto& [action, combo] : models.preferences->globalHotkeys.get())
        if (std::optional<std::string> line = CompositorShortcut::configurationLine(backend, combo, action))
            lines.push_back(std::move(*line));
    std::ranges::sort(lines);
    return lines;
}

// The first await moves the coroutine to a pool thread, so the call after it runs there and may
// block. The function is taken by value to outlive that hop. It must not be empty, as calling an
// empty std::function throws; snapshot tests it first.
Task<TrustSnapshot> probeTrust(std::function<TrustSnapshot()> trust)
{
    co_await ThreadPool::shared().schedule();
    co_return trust();
}

// Without a ledger there are no rows. With one, the query starts 30 days before the given time and
// asks for at most ledgerRows entries.
Task<std::vector<RuntimeDiagnostics::LedgerRow>> recentLedger(std::shared_ptr<LedgerStore> ledger, Timestamp now)
{
    std::vector<RuntimeDiagnostics::LedgerRow> rows;
    if (!ledger)
        co_return rows;
    try {
        const auto entries = co_await ledger->entries(now.advancedSaturating(-ledgerPeriod), DiagnosticsSources::ledgerRows);
        for (const LedgerEntry& entry : entries)
            rows.push_back({entry.at, std::string(rawValue(entry.kind)), entry.appBundleID, entry.detail});
    } catch (...) {
        Log::logger(Log::Category::app).error("Reading the ledger for diagnostics failed: {}", publicValue(currentErrorTypeName()));
        // An exception while copying entries could leave some rows behind; clearing them makes a
        // failure give an empty section, not a partial one. The log gets the error's type name and
        // not its message.
        rows.clear();
    }
    co_return rows;
}

} // namespace

Task<std::string> DiagnosticsSources::report(std::optional<DiagnosticsSources> sources, Models models)
{
    if (!sources)
        co_return std::string(RuntimeDiagnostics::unavailableReport);
    const RuntimeDiagnostics diagnostics = co_await snapshot(std::move(*sources), std::move(models));
    co_return diagnostics.report();
}

// The models for permissions, capture, panel, preferences and time must be set, and onboarding too
// while it is unfinished, as they are used without a null check. The hotkeys and profiles may be
// null. The sources are optional one by one: an empty one leaves its fields at their defaults.
Task<RuntimeDiagnostics> DiagnosticsSources::snapshot(DiagnosticsSources sources, Models models)
{
    co_await models.permissions->refresh();
    RuntimeDiagnostics diagnostics;
    if (sources.trust)
        diagnostics.trust = co_await probeTrust(sources.trust);
    if (sources.capture)
        diagnostics.capture = co_await sources.capture();
    std::optional<AppIdentity> previousApp;
    if (sources.frontmost) {
        const auto front = co_await sources.frontmost->current();
        const auto previous = co_await sources.frontmost->previousNonTavlo();
        if (front)
            diagnostics.frontmost = front->bundleID;
        if (previous) {
            diagnostics.previousApp = previous->identity.bundleID;
            previousApp = previous->identity;
        }
    }
    // Read after the probes, so the time is not older than the facts gathered above. The same
    // value bounds the ledger query, which keeps the rows and the report's clock in agreement.
    diagnostics.now = models.time->now();
    diagnostics.recentLedger = co_await recentLedger(sources.ledger, diagnostics.now);

    diagnostics.version = sources.appInfo.versionText();
    diagnostics.bundlePath = sources.appInfo.bundlePath;
    diagnostics.modelStatus = models.permissions->status.get();
    diagnostics.canPaste = models.permissions->canPostKeystrokes();
    diagnostics.waylandTyping = models.permissions->waylandTyping.get();
    diagnostics.captureState = models.capture->state.get();
    diagnostics.captureStarted = models.capture->isStarted.get();
    diagnostics.hasFinishedOnboarding = models.preferences->hasFinishedOnboarding.get();
    // The step is filled in only while onboarding is unfinished, so a finished one leaves it
    // unset.
    if (!diagnostics.hasFinishedOnboarding)
        diagnostics.onboardingStep = std::string(caseName(models.onboarding->step.get()));
    diagnostics.pasteMode = std::string(rawValue(models.preferences->pasteMode.get()));
    // A hidden panel's target is the last it had, Tavlo's own window after onboarding's practice:
    // the next opening goes to the application in front, the last one other than Tavlo.
    std::optional<AppIdentity> target = models.panel->pasteTarget.get();
    std::optional<WindowClass> targetWindowClass = models.panel->pasteTargetWindowClass.get();
    // A visible panel keeps its own target, even when that is Tavlo. For a hidden one, the
    // previous application may be absent, and then the target becomes empty. The window class is
    // fetched anew with it, since the stored one belongs to the replaced target.
    if (target && target->bundleID == TavloPaths::bundleIdentifier && models.panel->phase.get() != PanelModel::Phase::visible) {
        target = previousApp;
        if (sources.frontmost)
            targetWindowClass = co_await sources.frontmost->currentWindowClass();
    }
    // Opened now over a window the keystroke cannot reach, the panel would only copy.
    bool outOfReach = models.panel->pasteTargetOutOfReach.get();
    // For a panel that is not visible, the tracker's present answer replaces the panel's stored
    // flag in both directions: no value clears it, a value sets it and also overrides the target
    // and window class chosen above. Without a tracker the stored flag stands.
    if (models.panel->phase.get() != PanelModel::Phase::visible && sources.frontmost) {
        const std::optional<FrontmostAppTracking::OutOfReach> front = sources.frontmost->frontOutOfReach();
        outOfReach = front.has_value();
        if (front) {
            target = front->app;
            targetWindowClass = front->windowClass;
        }
    }
    // Must come before the destination is computed, because that call moves the target away.
    if (target)
        diagnostics.panelTarget = target->bundleID;
    diagnostics.panelDestination =
        RuntimeDiagnostics::decisionText(models.panel->destination(std::move(target), outOfReach), targetWindowClass);
    diagnostics.refusedShortcuts = refusedShortcuts(models);
    // Without a coordinator both shortcut lists stay empty, even if a keyboard is there to ask.
    if (models.hotkeys)
        diagnostics.offLayoutShortcuts = co_await offLayoutShortcuts(sources.keyboard, boundShortcuts(models));
    diagnostics.compositorLines = compositorLines(models);
    co_return diagnostics;
}

} // namespace tavlo
