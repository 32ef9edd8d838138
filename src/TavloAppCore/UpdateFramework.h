// The software-update component a SoftwareUpdater drives: exactly the operations the driver uses,
// and the callbacks it answers.
//
// Linux distributions update programs through their package managers, so no such component ships
// with this program; the interface keeps the driver and its events testable, and a build that
// carries an update feed would provide an implementation. All calls, both ways, happen on the main
// executor.
#pragma once

#include "TavloSupport/Timestamp.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tavlo {

class UpdateFramework {
public:
    // The domain of the component's own errors; its codes 1001 (no update found) and 4007 (an
    // installation the user cancelled) are no failures.
    static constexpr std::string_view errorDomain = "UpdateFramework";
    static constexpr std::int64_t noUpdateErrorCode = 1001;
    static constexpr std::int64_t installationCancelledErrorCode = 4007;

    struct Update {
        std::string displayVersion;
    };

    class Error : public std::runtime_error {
    public:
        Error(std::string domain, std::int64_t code)
            : std::runtime_error(domain + " error " + std::to_string(code)), domain(std::move(domain)), code(code)
        {
        }
        std::string domain;
        std::int64_t code;
    };

    // What the component tells its driver, and what it asks.
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual bool mayPerformUpdateCheck() = 0;
        virtual void didFindValidUpdate(const Update& update) = 0;
        virtual void didNotFindUpdate(const Error& error) = 0;
        virtual void willDownloadUpdate(const Update& update) = 0;
        virtual void didFailToDownloadUpdate(const Update& update, const Error& error) = 0;
        // The update waits for the quit; `installNow` installs it at once instead. True: the
        // application decides when.
        virtual bool willInstallUpdateOnQuit(const Update& update, std::function<void()> installNow) = 0;
        virtual void didFinishUpdateCycle(const std::optional<Error>& error) = 0;
        // Of its standard user interface:
        virtual bool supportsGentleScheduledUpdateReminders() = 0;
        virtual bool shouldHandleShowingScheduledUpdate(const Update& update, bool immediateFocus) = 0;
        virtual void willHandleShowingUpdate(bool handleShowingUpdate, const Update& update) = 0;
        virtual void willFinishUpdateSession() = 0;
    };

    virtual ~UpdateFramework() = default;

    // Throws Error when the updater cannot start.
    virtual void startUpdater() = 0;
    virtual bool automaticallyChecksForUpdates() const = 0;
    virtual void setAutomaticallyChecksForUpdates(bool checks) = 0;
    virtual bool automaticallyDownloadsUpdates() const = 0;
    virtual void setAutomaticallyDownloadsUpdates(bool downloads) = 0;
    virtual std::optional<Timestamp> lastUpdateCheckDate() const = 0;
    // The check a user asked for.
    virtual void checkForUpdates() = 0;
};

} // namespace tavlo
