// The choices the steps make through the flow: accessibility, the panel shortcut, the layout
// miniature, the applications kept out of capture, the import and the practice queue.
#include "TavloOnboardingUI/OnboardingFlow.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/AppCoreStrings.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloDomain/QueueState.h"
#include "TavloOnboardingUI/PanelShortcuts.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>

namespace tavlo {

Task<void> OnboardingFlow::requestAccessibility()
{
    const auto self = shared_from_this();
    if (!app->permissions)
        co_return;
    if (!requestedAccessibility.get()) {
        requestedAccessibility.set(true);
        co_await app->permissions->requestAccessibility();
        co_return;
    }
    co_await app->permissions->requestAccess(PrivacyPane::accessibility);
}

KeyCombo OnboardingFlow::panelShortcut() const
{
    const HotkeyBindings bindings = app->preferences->globalHotkeys.get();
    const auto found = bindings.find(HotkeyAction(HotkeyAction::Case::togglePanel));
    return found == bindings.end() ? standardPanelShortcut() : found->second;
}

bool OnboardingFlow::panelShortcutIsCustom() const
{
    return panelShortcut() != standardPanelShortcut();
}

void OnboardingFlow::setPanelShortcut(const KeyCombo& combo)
{
    HotkeyBindings bindings = app->preferences->globalHotkeys.get();
    bindings.insert_or_assign(HotkeyAction(HotkeyAction::Case::togglePanel), combo);
    app->preferences->globalHotkeys.set(std::move(bindings));
}

void OnboardingFlow::moveMiniatureSelection(int delta)
{
    miniatureSelection.set(std::clamp(miniatureSelection.get() + delta, 0, 2));
}

std::vector<OnboardingApp> OnboardingFlow::listedApps() const
{
    std::vector<OnboardingApp> listed = context.passwordManagers;
    for (const OnboardingApp& added : addedApps.get())
        if (std::ranges::none_of(context.passwordManagers,
                                 [&](const OnboardingApp& manager) { return manager.bundleID == added.bundleID; }))
            listed.push_back(added);
    return listed;
}

void OnboardingFlow::addApp(const OnboardingApp& chosen)
{
    const std::vector<OnboardingApp> listed = listedApps();
    if (std::ranges::none_of(listed, [&](const OnboardingApp& app) { return app.bundleID == chosen.bundleID; })) {
        std::vector<OnboardingApp> added = addedApps.get();
        added.push_back(chosen);
        addedApps.set(std::move(added));
    }
    std::set<std::string> excluded = excludedApps.get();
    excluded.insert(chosen.bundleID);
    excludedApps.set(std::move(excluded));
}

std::optional<Duration> OnboardingFlow::retentionMaxAge() const
{
    return app->preferences->retention.get().maxAge;
}

void OnboardingFlow::setRetentionMaxAge(std::optional<Duration> maxAge)
{
    RetentionPolicy policy = app->preferences->retention.get();
    policy.maxAge = maxAge;
    app->preferences->retention.set(std::move(policy));
}

Task<void> OnboardingFlow::loadImportPreview()
{
    const auto self = shared_from_this();
    if (importPreview.get() || !context.importSource || !app->dataTransfer)
        co_return;
    std::optional<DataTransferModel::SourcePreview> preview = co_await app->dataTransfer->previewImport(*context.importSource);
    if (preview)
        importPreview.set(std::move(preview));
}

std::optional<std::string> OnboardingFlow::importPinboardName() const
{
    if (!context.importSource)
        return std::nullopt;
    return AppCoreStrings::importPinboardName(context.importSource->name);
}

void OnboardingFlow::noteQueueState(const QueueState& state)
{
    if (app->onboarding->step.get() == Step::practice && (state.position() > 0 || state.isActive()))
        app->onboarding->recordPractice(&OnboardingModel::Practice::usedQueue);
}

void OnboardingFlow::startImport()
{
    if (context.importSource && !importStarted.get() && app->dataTransfer) {
        importStarted.set(true);
        spawnDetached(main_, runImport(weak_from_this(), *context.importSource, keepOriginalDates.get(), collectsOnPinboard.get()));
    }
    app->onboarding->advance();
}

Task<void> OnboardingFlow::runImport(std::weak_ptr<OnboardingFlow> weak, DataTransferModel::DetectedSource source, bool keepDates,
                                     bool collect)
{
    const std::shared_ptr<OnboardingFlow> flow = weak.lock();
    if (!flow)
        co_return;
    // The step shows the import's progress from the data-transfer model, not from this result.
    const std::shared_ptr<DataTransferModel> transfer = flow->app->dataTransfer;
    co_await transfer->importHistory(std::move(source), keepDates, collect);
}

Task<bool> OnboardingFlow::setExcluded(const std::string& bundleID, bool excluded)
{
    const auto self = shared_from_this();
    AppProfile profile = app->profiles->profile(bundleID);
    if (profile.captureExcluded == excluded)
        co_return false;
    profile.captureExcluded = excluded;
    const ActionResult result = co_await app->profiles->saveProfile(std::move(profile));
    co_return result.failure() == nullptr;
}

Task<void> OnboardingFlow::applyExclusions(std::set<std::string> bundleIDs, bool rememberAsAutomatic)
{
    const auto self = shared_from_this();
    if (!app->profiles)
        co_return;
    for (const std::string& bundleID : bundleIDs)
        if (co_await setExcluded(bundleID, true) && rememberAsAutomatic)
            autoExcludedApps.insert(bundleID);
}

Task<void> OnboardingFlow::applyPrivacyAndStartCapturing()
{
    const auto self = shared_from_this();
    if (isStartingCapture.get())
        co_return;
    isStartingCapture.set(true);
    if (app->profiles) {
        const std::set<std::string> excluded = excludedApps.get();
        for (const std::string& bundleID : std::exchange(autoExcludedApps, {}))
            if (!excluded.contains(bundleID))
                co_await setExcluded(bundleID, false);
        // A failed save leaves that application as it was; the others are still handled.
        for (const std::string& bundleID : excluded)
            co_await setExcluded(bundleID, true);
    }
    co_await app->onboarding->startCapturing();
    isStartingCapture.set(false);
}

} // namespace tavlo
