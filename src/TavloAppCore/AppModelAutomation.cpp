// What the automation channels (links, scripts, the command-line tool) ask of the running
// application: the access check every request passes first, and the dispatch of each command to
// the models a user would drive by hand.
#include "TavloAppCore/AppModel.h"

#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/ActionResult.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/AppShell.h"
#include "TavloAppCore/AutomationFailure.h"
#include "TavloAppCore/AutomationNameLookup.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/CopyOnly.h"
#include "TavloAppCore/HotkeyCoordinator.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelActions.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PanelScope.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloAutomation/AutomationError.h"
#include "TavloDomain/CaptureControlling.h"
#include "TavloDomain/ClipStore.h"
#include "TavloDomain/ProfileStore.h"
#include "TavloSettings/Preferences.h"
#include "TavloSystem/PasteKeystrokePoster.h"
#include "TavloSystem/SynthesisError.h"

#include <algorithm>

namespace tavlo {

namespace {

void throwIfFailed(const ActionResult& result)
{
    if (const UserFacingIssue* issue = result.failure())
        throw AutomationFailure(*issue);
}

} // namespace

// The entry takes its place on the library's writer before anything else of the request, so it
// stays ahead of the request's own writes, and a refused request is still recorded; the request
// does not wait for its commit (a read would otherwise wait for a write).
Task<void> AppModel::checkAutomationAccess(AutomationAccess access)
{
    if (activityLedger)
        startDetached(activityLedger->recordAutomation(access.ledgerDetail()));
    if (access.requiresUnlocked && appLock->isLockedNow())
        throw AutomationError::locked();
    co_return;
}

Task<void> AppModel::runAutomation(AutomationCommand command, AutomationClient client)
{
    co_await checkAutomationAccess(command.access(client));
    co_await performAutomation(std::move(command));
}

std::optional<std::size_t> AppModel::resolveName(std::string_view name, const std::vector<std::string_view>& candidates)
{
    return AutomationNameLookup::resolve(name, candidates);
}

void AppModel::showPanel(PanelOpenSource source, std::optional<PanelScope> scope)
{
    if (scope)
        panel->openInScope(source, *scope);
    else
        panel->open(source);
    if (const auto currentShell = shell())
        currentShell->showPanel(std::move(source));
}

Task<void> AppModel::performAutomation(AutomationCommand command)
{
    // The model may be released by its owner while a command waits.
    const auto self = shared_from_this();
    using C = AutomationCommand;
    if (const auto* search = std::get_if<C::Search>(&command.value)) {
        // On a Wayland session a plain "tavlo open" is what the compositor runs for the panel
        // shortcut, which no grab of ours sees there.
        if (search->query.empty() && hotkeys && permissions && permissions->desktopBackend().isWaylandSession())
            hotkeys->shortcutPressedElsewhere(HotkeyAction(HotkeyAction::Case::togglePanel));
        else
            showPanel(PanelOpenSource{PanelOpenSource::URLScheme{search->query}, true});
    } else if (const auto* show = std::get_if<C::ShowClip>(&command.value)) {
        co_await showClip(show->clip);
    } else if (const auto* pinboard = std::get_if<C::ShowPinboard>(&command.value)) {
        showPanel(PanelOpenSource{PanelOpenSource::Pinboard{pinboard->pinboard}, true});
    } else if (const auto* named = std::get_if<C::ShowPinboardNamed>(&command.value)) {
        const std::vector<Pinboard> pinboards = organization->pinboards.get();
        std::vector<std::string_view> names;
        for (const Pinboard& each : pinboards)
            names.push_back(each.name);
        const auto found = resolveName(named->name, names);
        if (!found)
            throw AutomationError::notFound();
        co_await performAutomation(AutomationCommand{C::ShowPinboard{pinboards[*found].id}});
    } else if (const auto* pause = std::get_if<C::Pause>(&command.value)) {
        // Outside a minute to a day is a caller's mistake, and a huge count would overflow the end.
        if (pause->minutes && (*pause->minutes < C::Pause::fewestMinutes || *pause->minutes > C::Pause::mostMinutes))
            throw AutomationError::invalidArgument();
        co_await capture->pause(pause->minutes ? std::optional(Duration::minutes(*pause->minutes)) : std::nullopt);
    } else if (const auto* chain = std::get_if<C::RunChain>(&command.value)) {
        co_await runChain(chain->chain);
    } else if (const auto* namedChain = std::get_if<C::RunChainNamed>(&command.value)) {
        std::vector<TransformChain> chains = profiles->chains.get();
        if (profiles->store) {
            try {
                chains = co_await profiles->store->transformChains();
            } catch (const std::exception&) {
                // The cached chains are the best answer left.
            }
        }
        std::vector<std::string_view> names;
        for (const TransformChain& each : chains)
            names.push_back(each.name);
        const auto found = resolveName(namedChain->name, names);
        if (!found)
            throw AutomationError::notFound();
        co_await performAutomation(AutomationCommand{C::RunChain{chains[*found].id}});
    } else if (const auto* create = std::get_if<C::CreateClip>(&command.value)) {
        if (!automationServices)
            throw AutomationError::failed();
        const auto stored = co_await automationServices->capture->captureText(create->text, std::nullopt);
        if (!stored)
            throw AutomationError::failed();
    } else if (const auto* enqueue = std::get_if<C::Enqueue>(&command.value)) {
        queue->enqueueTexts(enqueue->texts);
    } else if (const auto* deletion = std::get_if<C::DeleteClips>(&command.value)) {
        if (appLock->isLockedNow())
            throw AutomationError::locked();
        if (deletion->clips.empty())
            throw AutomationError::invalidArgument();
        const ActionResult result = co_await panel->deleteClips(deletion->clips);
        throwIfFailed(result);
    } else if (std::holds_alternative<C::StartQueue>(command.value)) {
        queue->start();
    } else if (std::holds_alternative<C::PasteNext>(command.value)) {
        queue->pasteNext();
    } else if (std::holds_alternative<C::Resume>(command.value)) {
        co_await capture->resume();
    } else if (std::holds_alternative<C::ClearQueue>(command.value)) {
        queue->stop();
    } else if (std::holds_alternative<C::PasteClipboard>(command.value)) {
        co_await pasteClipboard();
    } else if (const auto* shortcut = std::get_if<C::Shortcut>(&command.value)) {
        if (!hotkeys)
            throw AutomationError::failed();
        hotkeys->shortcutPressedElsewhere(shortcut->action);
    } else if (std::holds_alternative<C::ClearHistory>(command.value)) {
        if (appLock->isLockedNow())
            throw AutomationError::locked();
        const ActionResult result = co_await capture->eraseUnprotectedHistory();
        throwIfFailed(result);
    }
}

Task<void> AppModel::showClip(ClipID clip)
{
    if (clipStore_) {
        std::optional<std::vector<ClipSummary>> found;
        try {
            std::vector<ClipID> wanted{clip};
            auto summaries = co_await clipStore_->summaries(std::move(wanted));
            found = std::move(summaries);
        } catch (const std::exception&) {
            // A failing lookup does not stop the panel from opening.
        }
        if (found && found->empty())
            throw AutomationError::notFound();
    }
    showPanel(PanelOpenSource{PanelOpenSource::URLScheme{}, true}, PanelScope::history());
    const auto& results = panel->results.get();
    if (std::any_of(results.begin(), results.end(), [&](const ClipSummary& each) { return each.id == clip; }))
        panel->focusClip(clip);
}

Task<void> AppModel::runChain(TransformChainID chain)
{
    const std::vector<ClipSummary>& warm = panel->warm();
    const auto clip = std::find_if(warm.begin(), warm.end(), [](const ClipSummary& each) { return each.sensitivity == Sensitivity::none; });
    if (clip == warm.end())
        throw AutomationFailure(UserFacingIssue{UserFacingIssue::Code::clipUnavailable, std::nullopt});
    const ClipID target = clip->id;
    const auto actions = panelActions.lock();
    if (!actions)
        throw AutomationError::failed();
    actions->prepareTarget();
    const ActionResult result = co_await actions->runChain(target, chain);
    throwIfFailed(result);
}

Task<void> AppModel::pasteClipboard()
{
    if (copyOnly->inEffect.get())
        throw AutomationError::permissionRequired();
    if (!automationServices || !automationServices->pasteKeystrokes)
        throw AutomationError::failed();
    enum class Result { posted, refused, failed };
    Result result = Result::posted;
    try {
        [[maybe_unused]] const PasteKeystroke keystroke = co_await automationServices->pasteKeystrokes->pasteClipboard();
    } catch (const SynthesisError&) {
        result = Result::refused;
    } catch (const std::exception&) {
        // A terminal's PRIMARY could not be given the clipboard (the pasteboard logged why):
        // nothing was posted.
        result = Result::failed;
    }
    if (result == Result::refused)
        throw AutomationError::permissionRequired();
    if (result == Result::failed)
        throw AutomationError::failed();
    if (activityLedger) {
        // A named value (see rule 2 in Task.h).
        const std::optional<AppIdentity>& front = panel->currentFrontmost();
        std::optional<std::string> bundleID;
        if (front)
            bundleID = front->bundleID;
        co_await activityLedger->record(std::move(bundleID));
    }
}

} // namespace tavlo
