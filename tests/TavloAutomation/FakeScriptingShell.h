// The shell as script commands see it, over the test library's host: it can be still launching,
// have scripting turned off, and it runs commands the way the application would (access recorded
// and checked, then handled), remembering the clips requests answered.
#pragma once

#include "AutomationLibrary.h"

#include "TavloAutomation/ScriptingShell.h"

#include <atomic>
#include <memory>
#include <vector>

namespace tavlo::testing {

// Gives script commands a shell backed by the AutomationLibrary a test owns, which must outlive
// it. Each scripting call first checks that scripting is enabled; the two clip reads also check
// the lock, since they go straight to the repository and not through the host. The switches are
// atomics and the remembered clips sit behind a lock, so a test can set or read them while a
// request runs on another thread.
class FakeScriptingShell final : public ScriptingShell {
public:
    explicit FakeScriptingShell(AutomationLibrary& library) : library_(library) { }

    bool isRunning() const override { return running_; }

    Task<void> runScriptCommand(AutomationCommand command) override
    {
        checkEnabled();
        // The access is worked out while the command is still whole, because handling moves it
        // away. If authorize throws, handle is never reached.
        AutomationAccess access = command.access(AutomationClient::appleScript);
        co_await library_.host->authorize(std::move(access));
        co_await library_.host->handle(std::move(command));
    }

    Task<std::shared_ptr<AutomationHost>> scriptingHost() override
    {
        checkEnabled();
        co_return library_.host;
    }

    Task<std::vector<ScriptingCatalog::Clip>> scriptingRecentClips() override
    {
        checkEnabled();
        checkUnlocked();
        std::vector<ClipSummary> recent = co_await library_.repository->recentSummaries(500);
        co_return ScriptingCatalog::clips(recent);
    }

    Task<std::optional<ScriptingCatalog::Clip>> scriptingClip(std::string uniqueID) override
    {
        checkEnabled();
        checkUnlocked();
        const std::optional<UUID> uuid = UUID::parse(uniqueID);
        if (!uuid)
            co_return std::nullopt;
        std::vector<ClipID> wanted{ClipID(*uuid)};
        std::vector<ClipSummary> found = co_await library_.repository->summaries(std::move(wanted));
        // A sensitive clip gets the same empty answer as a malformed or unknown identifier, so the
        // caller cannot tell that it exists.
        if (found.empty() || found.front().sensitivity != Sensitivity::none)
            co_return std::nullopt;
        co_return ScriptingCatalog::Clip::ofSummary(found.front());
    }

    Task<std::vector<ScriptingRequests::Board>> scriptingBoards() override
    {
        checkEnabled();
        std::vector<Pinboard> pinboards = co_await library_.organization->pinboards();
        co_return ScriptingCatalog::boards(std::move(pinboards));
    }

    void rememberScriptingClips(const std::vector<ScriptingRequests::Clip>& clips) override
    {
        // Appends without removing duplicates, so the clips of several requests add up.
        remembered_.withLock([&](std::vector<ScriptingRequests::Clip>& kept) { kept.insert(kept.end(), clips.begin(), clips.end()); });
    }

    void setRunning(bool running) { running_ = running; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    void setLocked(bool locked)
    {
        // Both copies must change together: this one guards the clip reads above, the host's one
        // the commands.
        locked_ = locked;
        library_.host->setLocked(locked);
    }
    std::vector<ScriptingRequests::Clip> remembered() const { return remembered_.copy(); }

private:
    void checkEnabled() const
    {
        if (!enabled_)
            throw AutomationError::disabled();
    }
    void checkUnlocked() const
    {
        if (locked_)
            throw AutomationError::locked();
    }

    AutomationLibrary& library_;
    std::atomic<bool> running_ = true;
    std::atomic<bool> enabled_ = true;
    std::atomic<bool> locked_ = false;
    Locked<std::vector<ScriptingRequests::Clip>> remembered_;
};

} // namespace tavlo::testing
