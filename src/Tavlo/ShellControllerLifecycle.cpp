#include "Tavlo/ShellController.h"

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/IdleMemoryRelease.h"
#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/OpeningGate.h"
#include "Platform/Desktop/AutostartEntry.h"
#include "Platform/Desktop/SecretServiceClient.h"
#include "Platform/Process/OwnProgram.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/BackupSchedule.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/CommandLineToolLink.h"
#include "TavloAppCore/LeftoverLinks.h"
#include "TavloAppCore/Relaunch.h"
#include "TavloAppCore/SoftwareUpdater.h"
#include "TavloDomain/StoreMaintenance.h"
#include "TavloHotkeys/HotkeyCenter.h"
#include "TavloIPC/IPCServer.h"
#include "TavloSettings/Preferences.h"
#include "TavloSupport/TavloPaths.h"
#include "TavloSupport/TimeSource.h"

#include <QCoreApplication>

#include <sys/xattr.h>

#include <cerrno>
#include <cstring>

namespace tavlo {

namespace {

// The freedesktop hint that backup tools skip a folder.
constexpr const char* backupHint = "user.xdg.robots.backup";

std::filesystem::path loginItemFile()
{
    return TavloPaths::configurationFolder() / "autostart" / (std::string(TavloPaths::bundleIdentifier) + ".desktop");
}

Task<void> stopThen(std::weak_ptr<ShellController> weak)
{
    auto shell = weak.lock();
    if (!shell)
        co_return;
    co_await shell->stopServices();
    shell->didStop = true;
}

Task<void> backupLoop(std::weak_ptr<ShellController> weak, ContinuousClock* clock)
{
    bool slept = co_await clock->sleep(ShellController::firstBackupCheck);
    while (true) {
        auto shell = weak.lock();
        // A sleep cut short means the task was cancelled.
        if (!slept || !shell)
            co_return;
        if (shell->app && shell->environment && shell->app->preferences->automaticBackups.get()) {
            const BackupSchedule schedule = BackupSchedule::standard(shell->environment->paths.backups);
            if (schedule.isDue(shell->environment->time->now())) {
                const bool written = co_await shell->backUpNow();
                (void)written;
            }
        }
        shell.reset();
        slept = co_await clock->sleep(ShellController::backupCheckInterval);
    }
}

} // namespace

void ShellController::quit()
{
    if (requestTermination)
        requestTermination();
    else
        QCoreApplication::quit();
}

void ShellController::relaunch()
{
    try {
        Relaunch::start();
    } catch (const std::exception& error) {
        logger.error("Relaunch failed: {}", publicValue(std::string(error.what())));
    }
    quit();
}

Task<void> ShellController::shutdown()
{
    // A keyring call waiting on a prompt nobody answers must not keep a pool thread, and so the
    // process, alive past the stop.
    SecretServiceClient::abandonPendingCalls();
    spawnDetached(runtime.main, stopThen(weak_from_this()));
    const Duration deadline = runtime.clock.now() + shutdownLimit;
    while (!didStop && runtime.clock.now() < deadline) {
        const bool slept = co_await runtime.clock.sleep(shutdownPoll);
        (void)slept;
    }
    if (!didStop)
        logger.error("Shutdown did not finish within 3 s; quitting anyway");
}

Task<void> ShellController::stopServices()
{
    // A window reading still waiting (the panel's focus geometry, a copy's window title) would
    // otherwise resume its caller after the main loop is gone: its task never ends, nor frees.
    if (windowContext)
        windowContext->close();
    if (backupTask)
        backupTask->cancel();
    if (libraryCheck) {
        libraryCheck->cancel();
        co_await libraryCheck->join();
    }
    if (app) {
        if (app->preferences->clearHistoryOnQuit.get()) {
            const auto erased = co_await app->capture->eraseHistory(false);
            (void)erased;
        }
        co_await app->capture->stop();
        // Copies held while the disk was full get their last chance; a damaged library keeps its
        // hold, and what is still held goes with the process, counted in the log.
        if (environment && environment->finishHeldCopiesBeforeQuit) {
            const std::int64_t lost = co_await environment->finishHeldCopiesBeforeQuit();
            (void)lost;
        }
        co_await app->shutdown();
        // Nothing writes the clipboard any more: what Tavlo put there outlives it only with a
        // clipboard manager to keep it.
        if (environment && environment->handOverClipboardBeforeQuit)
            logHandover(co_await environment->handOverClipboardBeforeQuit());
    }
    // After the model's last deletions, so that their traces are scrubbed too.
    if (environment && environment->scrubDeletedTracesBeforeClosing)
        co_await environment->scrubDeletedTracesBeforeClosing();
    // A launch cut short before its windows leaves no request waiting for them for good.
    if (windowsBuilt)
        windowsBuilt->open();
    if (ipcServer)
        ipcServer->stop();
    if (hotkeyCenter)
        hotkeyCenter->unregisterAll();
    if (queueHotkeyCenter)
        queueHotkeyCenter->unregisterAll();
    removeMenuBar();
    solidBackgroundWatch.cancel();
    desktopLookWatch.cancel();
    desktopTheme.reset();
    // A quit during the launch still leaves the boot record written, before the marker goes.
    if (sentinelFlush)
        co_await sentinelFlush->join();
    if (sentinel)
        sentinel->end();
    // Innermost first; a folder something else still uses is not empty and stays.
    for (const std::filesystem::path& folder : madeRuntimeFolders) {
        std::error_code error;
        std::filesystem::remove(folder, error);
    }
    logger.notice("Tavlo quit cleanly");
}

void ShellController::logHandover(const ClipboardHandover& handover)
{
    std::string types;
    for (const std::string& target : handover.targets)
        types += (types.empty() ? "" : ", ") + target;
    using Outcome = ClipboardHandover::Outcome;
    switch (handover.outcome) {
    case Outcome::notOwned:
        return;
    case Outcome::handedOver:
        logger.notice("The clipboard manager took the clipboard Tavlo owned");
        return;
    case Outcome::noManager:
        logger.notice("No clipboard manager runs: the clipboard Tavlo owned ({}) is empty once Tavlo quits", publicValue(types));
        return;
    case Outcome::refused:
    case Outcome::notAnswered:
        logger.error("The clipboard manager {} the clipboard: what Tavlo owned ({}) is empty once Tavlo quits",
                     publicValue(handover.outcome == Outcome::refused ? "refused" : "did not answer for"), publicValue(types));
        return;
    }
}

void ShellController::startBackupTask()
{
    if (backupTask)
        backupTask->cancel();
    backupTask = spawn(runtime.main, backupLoop(weak_from_this(), &runtime.clock));
}

Task<bool> ShellController::backUpNow()
{
    if (!environment)
        co_return false;
    const BackupSchedule schedule = BackupSchedule::standard(environment->paths.backups);
    std::optional<std::string> failure;
    try {
        Task<std::filesystem::path> writing = schedule.makeBackup(environment->maintenance, environment->time->now());
        const auto written = co_await std::move(writing);
        (void)written;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // A backup reads the whole library past the readers' maps, but its file work and its copy's
    // connection leave the allocator holding what they used: the release after a quiet while
    // gives that back as it does after copies.
    if (memoryRelease)
        memoryRelease->noteActivity();
    if (failure) {
        logger.error("Backup failed: {}", publicValue(*failure));
        co_return false;
    }
    co_return true;
}

void ShellController::watchLoginItem()
{
    std::weak_ptr<ShellController> weak = weak_from_this();
    loginItemWatch = app->preferences->launchAtLogin.observe([weak, main = &runtime.main](bool) {
        main->execute([weak] {
            if (auto shell = weak.lock())
                shell->loginItemChanged();
        });
    });
}

void ShellController::loginItemChanged()
{
    if (app)
        applyLoginItem(app->preferences->launchAtLogin.get());
}

void ShellController::mendLeftoverLinks()
{
    try {
        const auto login = LeftoverLinks::mendLoginEntry(AutostartEntry(loginItemFile()), OwnProgram::executableToStart(),
                                                         app->preferences->launchAtLogin.get());
        if (login && login->mend == LeftoverLinks::Mend::repaired)
            logger.notice("The login entry started a Tavlo that is gone ({}); it starts this one now",
                          publicValue(login->departed.string()));
        else if (login)
            logger.notice("Removed the login entry of a Tavlo that is gone ({})", publicValue(login->departed.string()));
    } catch (const std::exception& error) {
        logger.error("The login entry of a Tavlo that is gone could not be mended: {}", publicValue(std::string(error.what())));
    }
    std::filesystem::path home;
    try {
        home = TavloPaths::homeFolder();
    } catch (const std::filesystem::filesystem_error&) {
        return;
    }
    for (const LeftoverLinks::ToolLinkMend& mend :
         LeftoverLinks::mendToolLinks(CommandLineToolLink::candidateDirectories(home), commandLineToolURL())) {
        if (mend.failure)
            logger.error("The tavlo link {} points at a tool that is gone and could not be mended: {}", publicValue(mend.link.string()),
                         publicValue(*mend.failure));
        else
            logger.notice("The tavlo link {} pointed at a tool that is gone; it starts this Tavlo's tool now",
                          publicValue(mend.link.string()));
    }
}

// The entry starts this very program by its absolute path: the installed one when Tavlo runs
// installed, the build's own when it runs from a build folder (an upgrade that replaced the file
// while it runs leaves its new copy at the same path).
void ShellController::applyLoginItem(bool enabled)
{
    try {
        const AutostartEntry entry(loginItemFile());
        if (enabled)
            entry.enable(OwnProgram::executableToStart());
        else
            entry.disable();
    } catch (const std::exception& error) {
        logger.error("Login item change failed: {}", publicValue(std::string(error.what())));
    }
}

void ShellController::applyTimeMachineSetting()
{
    if (!app || !environment || options.isIsolated())
        return;
    setExcludedFromBackup(app->preferences->includeInTimeMachine.get(), environment->paths.applicationSupport);
    if (watchesTimeMachine)
        return;
    watchesTimeMachine = true;
    std::weak_ptr<ShellController> weak = weak_from_this();
    timeMachineWatch = app->preferences->includeInTimeMachine.observe([weak, main = &runtime.main](bool) {
        main->execute([weak] {
            if (auto shell = weak.lock())
                shell->applyTimeMachineSetting();
        });
    });
}

void ShellController::setExcludedFromBackup(bool include, const std::filesystem::path& folder)
{
    int result = 0;
    if (include) {
        result = ::removexattr(folder.c_str(), backupHint);
        if (result != 0 && errno == ENODATA)
            result = 0;
    } else {
        result = ::setxattr(folder.c_str(), backupHint, "false", 5, 0);
    }
    if (result != 0)
        logger.error("Time Machine setting not applied: {}", publicValue(std::string(std::strerror(errno))));
}

void ShellController::startUpdaterAfterOnboarding()
{
    if (!app || !environment)
        return;
    auto updater = std::dynamic_pointer_cast<SoftwareUpdater>(environment->updater);
    if (!updater)
        return;
    if (app->preferences->hasFinishedOnboarding.get()) {
        updater->startIfNeeded();
        return;
    }
    std::weak_ptr<ShellController> weak = weak_from_this();
    onboardingWatch = app->preferences->hasFinishedOnboarding.observe([weak, main = &runtime.main](bool) {
        main->execute([weak] {
            if (auto shell = weak.lock()) {
                shell->onboardingWatch = {};
                shell->startUpdaterAfterOnboarding();
            }
        });
    });
}

} // namespace tavlo
