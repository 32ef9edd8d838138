// The flow's steps, buttons and links, saving and resuming, and the window's close.
#include "TavloOnboardingUI/OnboardingFlow.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/PermissionsModel.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tavlo {

namespace {

constexpr std::array<std::string_view, 8> stepNames{"welcome",       "pasteboardAccess", "shortcut",      "layout",
                                                    "accessibility", "privacy",          "importHistory", "practice"};

std::size_t orderOf(OnboardingModel::Step step)
{
    return static_cast<std::size_t>(step);
}

} // namespace

std::string_view OnboardingFlow::titleKey(PrimaryAction action)
{
    switch (action) {
    case PrimaryAction::getStarted:
        return "onboarding.button.getStarted";
    case PrimaryAction::askForPasteboardAccess:
        return "onboarding.pasteboard.askMacOS";
    case PrimaryAction::openPasteboardSettings:
        return "onboarding.pasteboard.open";
    case PrimaryAction::next:
        return "onboarding.button.continue";
    case PrimaryAction::startCapturing:
        return "onboarding.privacy.start";
    case PrimaryAction::startImport:
        return "onboarding.import.start";
    case PrimaryAction::finish:
        return "onboarding.practice.finish";
    case PrimaryAction::done:
        return "onboarding.button.done";
    }
    return "onboarding.button.continue";
}

std::string_view OnboardingFlow::labelKey(Link link)
{
    switch (link) {
    case Link::skip:
        return "onboarding.button.skip";
    case Link::skipForNow:
        return "onboarding.button.skipForNow";
    case Link::notNow:
        return "onboarding.button.notNow";
    case Link::useCopyOnly:
        return "onboarding.accessibility.copyOnly";
    }
    return "onboarding.button.skip";
}

std::optional<std::string_view> OnboardingFlow::consequenceKey(Link link)
{
    switch (link) {
    case Link::skipForNow:
        return "onboarding.pasteboard.skipConsequence";
    case Link::useCopyOnly:
        return "onboarding.accessibility.copyOnly.consequence";
    case Link::skip:
    case Link::notNow:
        return std::nullopt;
    }
    return std::nullopt;
}

std::shared_ptr<OnboardingFlow> OnboardingFlow::make(std::shared_ptr<AppModel> app, OnboardingEntry entry, OnboardingContext context,
                                                     std::function<void()> close, MainExecutor& main)
{
    return std::make_shared<OnboardingFlow>(Private{}, std::move(app), std::move(entry), std::move(context), std::move(close), main);
}

OnboardingFlow::OnboardingFlow(Private, std::shared_ptr<AppModel> app, OnboardingEntry entry, OnboardingContext context,
                               std::function<void()> close, MainExecutor& main)
    : app(std::move(app)), entry(std::move(entry)), context(std::move(context)), close(std::move(close)),
      lastStep(this->app->onboarding->step.get()), main_(main), progress_(this->context.progress)
{
    std::set<std::string> managers;
    for (const OnboardingApp& manager : this->context.passwordManagers)
        managers.insert(manager.bundleID);
    excludedApps.set(std::move(managers));
}

bool OnboardingFlow::isRepair() const
{
    return std::holds_alternative<OnboardingEntry::Repair>(entry.reason);
}

OnboardingFlow::Step OnboardingFlow::repairedStep() const
{
    const auto& repair = std::get<OnboardingEntry::Repair>(entry.reason).repair;
    return std::holds_alternative<PermissionRepair::Accessibility>(repair.repair) ? Step::accessibility : Step::pasteboardAccess;
}

Task<void> OnboardingFlow::start()
{
    const auto self = shared_from_this();
    if (hasStarted.get())
        co_return;
    hasStarted.set(true);
    OnboardingModel& model = *app->onboarding;
    if (std::holds_alternative<OnboardingEntry::FirstRun>(entry.reason)) {
        co_await applyExclusions(excludedApps.get(), true);
        if (app->capture)
            co_await app->capture->start();
        model.restart(resumeStep().value_or(Step::welcome));
    } else if (std::holds_alternative<OnboardingEntry::RunAgain>(entry.reason)) {
        model.restart(Step::welcome);
    } else {
        model.restart(repairedStep());
    }
    if (model.step.get() != lastStep)
        lastStep = model.step.get();
    saveProgress();
    prepareSampleClipsIfNeeded();
}

void OnboardingFlow::stepDidChange()
{
    const Step now = app->onboarding->step.get();
    movedForward.set(orderOf(now) >= orderOf(lastStep));
    lastStep = now;
    if (!isRepair()) {
        saveProgress();
        prepareSampleClipsIfNeeded();
        return;
    }
    if (now == repairedStep())
        return;
    // The model moves on by itself once the permission is granted: the repair is done.
    if (app->permissions)
        app->permissions->stopPolling();
    close();
}

void OnboardingFlow::finishAndClose()
{
    progress_.setSavedStepName(std::nullopt);
    close();
    if (isRepair() || !context.statusItemFrame || !presentMenuBarArrow)
        return;
    if (const std::optional<ScreenRect> frame = context.statusItemFrame())
        presentMenuBarArrow(*frame);
}

OnboardingFlow::PrimaryAction OnboardingFlow::primaryAction() const
{
    if (isRepair())
        return PrimaryAction::done;
    switch (app->onboarding->step.get()) {
    case Step::welcome:
        return PrimaryAction::getStarted;
    case Step::shortcut:
    case Step::layout:
    case Step::accessibility:
        return PrimaryAction::next;
    case Step::privacy:
        return PrimaryAction::startCapturing;
    case Step::practice:
        return PrimaryAction::finish;
    case Step::importHistory:
        return context.importSource ? PrimaryAction::startImport : PrimaryAction::next;
    case Step::pasteboardAccess:
        break;
    }
    const PasteboardAccessState state = app->permissions ? app->permissions->status.get().pasteboard : PasteboardAccessState::allowed;
    if (state == PasteboardAccessState::allowed)
        return PrimaryAction::next;
    if (state == PasteboardAccessState::notYetAsked && context.requestPasteboardAccess && !askedForPasteboard.get())
        return PrimaryAction::askForPasteboardAccess;
    return PrimaryAction::openPasteboardSettings;
}

Task<void> OnboardingFlow::performPrimaryAction()
{
    const auto self = shared_from_this();
    OnboardingModel& model = *app->onboarding;
    switch (primaryAction()) {
    case PrimaryAction::getStarted:
    case PrimaryAction::next:
        model.advance();
        co_return;
    case PrimaryAction::askForPasteboardAccess:
        askedForPasteboard.set(true);
        co_await context.requestPasteboardAccess();
        if (app->permissions)
            co_await app->permissions->refresh();
        co_return;
    case PrimaryAction::openPasteboardSettings:
        if (app->permissions)
            co_await app->permissions->requestAccess(PrivacyPane::pasteFromOtherApps);
        co_return;
    case PrimaryAction::startCapturing:
        co_await applyPrivacyAndStartCapturing();
        co_return;
    case PrimaryAction::startImport:
        startImport();
        co_return;
    case PrimaryAction::finish:
        model.finish(openAtLogin.get());
        co_return;
    case PrimaryAction::done:
        if (app->permissions)
            app->permissions->stopPolling();
        close();
        co_return;
    }
}

std::vector<OnboardingFlow::Link> OnboardingFlow::links() const
{
    if (isRepair())
        return {};
    switch (app->onboarding->step.get()) {
    case Step::pasteboardAccess:
        return {Link::skipForNow};
    case Step::layout:
        return {Link::skip};
    case Step::accessibility:
        if (app->permissions && app->permissions->canPostKeystrokes())
            return {Link::skip};
        return {Link::useCopyOnly, Link::skip};
    case Step::importHistory:
        return {Link::notNow};
    default:
        return {};
    }
}

void OnboardingFlow::performLink(Link link)
{
    OnboardingModel& model = *app->onboarding;
    if (link == Link::useCopyOnly)
        model.chooseCopyOnly();
    else if (model.canSkip())
        model.advance();
}

bool OnboardingFlow::canGoBack() const
{
    if (isRepair())
        return false;
    const std::vector<Step> steps = app->onboarding->steps();
    const auto found = std::ranges::find(steps, app->onboarding->step.get());
    return found != steps.end() && found != steps.begin();
}

std::optional<OnboardingFlow::Step> OnboardingFlow::resumeStep() const
{
    const std::optional<std::string> name = progress_.savedStepName();
    if (!name)
        return std::nullopt;
    const std::optional<Step> saved = stepNamed(*name);
    if (!saved)
        return std::nullopt;
    const std::vector<Step> steps = app->onboarding->steps();
    if (std::ranges::find(steps, *saved) != steps.end())
        return saved;
    for (const Step step : steps)
        if (isLater(step, *saved))
            return step;
    return std::nullopt;
}

void OnboardingFlow::saveProgress()
{
    if (isRepair() || app->onboarding->isFinished.get())
        return;
    progress_.setSavedStepName(std::string(nameOf(app->onboarding->step.get())));
}

void OnboardingFlow::prepareSampleClipsIfNeeded()
{
    if (isRepair())
        return;
    const Step step = app->onboarding->step.get();
    if (step != Step::shortcut && step != Step::layout && step != Step::accessibility && step != Step::practice)
        return;
    spawnDetached(main_, app->onboarding->addSampleClips());
}

std::optional<OnboardingFlow::Step> OnboardingFlow::stepNamed(std::string_view name)
{
    for (std::size_t i = 0; i < stepNames.size(); ++i)
        if (stepNames[i] == name)
            return OnboardingModel::allSteps[i];
    return std::nullopt;
}

std::string_view OnboardingFlow::nameOf(Step step)
{
    return stepNames[orderOf(step)];
}

bool OnboardingFlow::isLater(Step step, Step than)
{
    return orderOf(step) > orderOf(than);
}

} // namespace tavlo
