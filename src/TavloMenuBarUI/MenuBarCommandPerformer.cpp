/*
 * Carries out what was chosen in the tray menu. Asynchronous model work is spawned on the main
 * executor, queue and update calls go straight to their models, and opening windows, relaunching
 * and quitting go through the router. Commands are first told apart by payload type, and those
 * without a payload by a switch. Callers get no result back.
 */
#include "TavloMenuBarUI/MenuBarCommandPerformer.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/ClipAction.h"
#include "TavloAppCore/MenuBarRouting.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloAppCore/UpdateModel.h"

#include <cmath>

namespace tavlo {

namespace {

// Gives tasks with different results the one type that run takes. The task is a parameter by
// value, so the coroutine owns it until it has finished.
template <typename Result> Task<void> discarding(Task<Result> task)
{
    // Failures show as the model's own issue or notice.
    static_cast<void>(co_await std::move(task));
}

} // namespace

MenuBarCommandPerformer::MenuBarCommandPerformer(std::shared_ptr<AppModel> model, std::weak_ptr<MenuBarRouting> router,
                                                 MenuBarStrings strings, Calendar calendar, std::function<double()> now, MainExecutor& main)
    : model_(std::move(model)), router_(std::move(router)), strings_(std::move(strings)), calendar_(std::move(calendar)),
      now_(std::move(now)), main_(main)
{
}

MenuBarCommandPerformer::~MenuBarCommandPerformer()
{
    // A command the user chose runs to its end.
    lastTask_.detach();
}

void MenuBarCommandPerformer::run(Task<void> task)
{
    // Detaching lets the earlier command go on when its handle is replaced. Nothing waits for it,
    // so two commands can be under way at once, and only the newest is held here.
    lastTask_.detach();
    lastTask_ = spawn(main_, std::move(task));
}

// Locking keeps the router alive for the length of the call; when it is already gone, the command
// does nothing. The call happens before this returns, which is why callers may pass lambdas that
// capture locals by reference.
template <typename Call> void MenuBarCommandPerformer::route(Call call) const
{
    if (const std::shared_ptr<MenuBarRouting> router = router_.lock())
        call(*router);
}

Duration MenuBarCommandPerformer::pauseUntilTomorrowDuration() const
{
    // The clock is read once, in seconds, and serves both the search for midnight and the
    // subtraction. With two readings, a midnight passing between them could leave the target
    // behind the present.
    const double now = now_();
    // Rounded down, so that the last fraction of a millisecond before midnight still belongs to
    // the day that is ending.
    const auto nowMilliseconds = static_cast<std::int64_t>(std::floor(now * 1000.0));
    std::optional<std::int64_t> target;
    if (const std::optional<std::int64_t> today = calendar_.startOfDay(nowMilliseconds))
        target = calendar_.adding(Calendar::Unit::day, 1, *today);
    // The target is the start of today plus one calendar day, which stays right on days of 23 or
    // 25 hours. At 22:30, with no clock change ahead, the result is 5,400,000 milliseconds. If the
    // calendar gives no answer for either step, the pause lasts 24 hours.
    const double targetSeconds = target ? static_cast<double>(*target) / 1000.0 : now + 86'400.0;
    return Duration::milliseconds(static_cast<std::int64_t>(std::round((targetSeconds - now) * 1000.0)));
}

void MenuBarCommandPerformer::perform(const MenuBarCommand& command)
{
    // The visited value arrives as a const reference; decaying its type leaves the bare
    // alternative to compare with. The branches are chosen at compile time, so each one only has
    // to compile for its own payload.
    std::visit(
        [&](const auto& value) {
            using Case = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Case, MenuBarCommand::Paste>) {
                const ClipAction action = value.plainText ? ClipAction::simple(ClipAction::Simple::pastePlain) : ClipAction::paste();
                run(discarding(model_->panel->performExternally(action, std::vector<ClipID>{value.clip})));
            } else if constexpr (std::is_same_v<Case, MenuBarCommand::OpenPinboard>) {
                route([&](MenuBarRouting& router) {
                    router.openPanel(PanelOpenSource{PanelOpenSource::Pinboard{value.pinboard}}, PanelScope::pinboard(value.pinboard));
                });
            } else if constexpr (std::is_same_v<Case, MenuBarCommand::InsertSnippet>) {
                // A snippet with inputs is not pasted from here, because there are no values to
                // give it: the panel opens at the snippets instead, without being told which one
                // was chosen. A snippet without inputs is pasted at once with an empty set.
                if (!model_->snippets->inputs(value.snippet).empty())
                    route([](MenuBarRouting& router) {
                        router.openPanel(PanelOpenSource{PanelOpenSource::MenuBar{}}, PanelScope::snippets());
                    });
                else
                    run(discarding(model_->snippets->pasteSnippet(value.snippet, {})));
            } else if constexpr (std::is_same_v<Case, MenuBarCommand::QueueSetOrder>) {
                model_->queue->setOrder(value.order);
            } else if constexpr (std::is_same_v<Case, MenuBarCommand::Pause>) {
                run(model_->capture->pause(value.duration));
            } else if constexpr (std::is_same_v<Case, MenuBarCommand::PauseUntilQuit>) {
                run(model_->capture->pauseUntilAppQuits(value.app));
            } else if constexpr (std::is_same_v<Case, MenuBarCommand::ExcludeApp>) {
                // Starts from the app's present profile and changes one flag, so that saving keeps
                // its other settings.
                AppProfile profile = model_->profiles->profile(value.app.bundleID);
                profile.captureExcluded = true;
                run(discarding(model_->profiles->saveProfile(std::move(profile))));
            } else {
                performPlain(value);
            }
        },
        command.value);
}

void MenuBarCommandPerformer::performPlain(MenuBarCommand::Plain command)
{
    using Plain = MenuBarCommand::Plain;
    const auto openPanel = [this](std::optional<PanelScope> scope) {
        route([&](MenuBarRouting& router) { router.openPanel(PanelOpenSource{PanelOpenSource::MenuBar{}}, scope); });
    };
    switch (command) {
    case Plain::pasteOneTimeCode:
        // The code is looked up at this moment, not carried by the command, so one that has gone
        // since the menu was shown pastes nothing.
        if (const std::optional<ClipSummary> code = model_->panel->oneTimeCode.get())
            run(discarding(model_->panel->performExternally(ClipAction::paste(PasteShape::original), std::vector<ClipID>{code->id})));
        return;
    case Plain::openPinned:
        return openPanel(PanelScope::pinned());
    case Plain::openSnippets:
        return openPanel(PanelScope::snippets());
    case Plain::queuePasteNext:
        return model_->queue->pasteNext();
    case Plain::queueStartCollecting:
        return model_->queue->start();
    case Plain::queueDoneCollecting:
        return model_->queue->finishCollecting();
    case Plain::queueClear:
        return model_->queue->stop();
    case Plain::pauseUntilTomorrow:
        return run(model_->capture->pause(pauseUntilTomorrowDuration()));
    case Plain::resume:
        // Runs before the task that resumes capture is spawned, so it comes ahead of any change
        // that task makes.
        willResume();
        return run(model_->capture->resume());
    case Plain::toggleIgnoreNextCopy:
        // The new value is the opposite of the state at this moment, not of the state the menu
        // showed.
        return run(model_->capture->ignoreNextCopy(!model_->capture->isIgnoringNextCopy.get()));
    case Plain::saveCurrentClipboard:
        return run(discarding(model_->panel->captureNow()));
    case Plain::openPanel:
        // No scope is passed on, unlike for the pinned clips and the snippets.
        return openPanel(std::nullopt);
    // Both lead to the same onboarding window, and the router is not told which of the two was
    // chosen.
    case Plain::repairPermissions:
    case Plain::finishSetup:
        return route([](MenuBarRouting& router) { router.openOnboarding(); });
    case Plain::openLedger:
        return route([](MenuBarRouting& router) { router.openPrivacyLedger(); });
    case Plain::openSettings:
        return route([](MenuBarRouting& router) { router.openSettings(); });
    case Plain::unlock:
        return run(discarding(model_->appLock->unlock(strings_.menuUnlockReason())));
    case Plain::lock:
        return model_->appLock->lockNow();
    case Plain::checkForUpdates:
        return model_->update->checkForUpdates();
    case Plain::installUpdate:
        return model_->update->installUpdate();
    case Plain::restart:
        return route([](MenuBarRouting& router) { router.relaunch(); });
    case Plain::quit:
        return route([](MenuBarRouting& router) { router.quit(); });
    }
}

} // namespace tavlo
