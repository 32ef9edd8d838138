// The one software-update driver: it owns the update component's controller, answers the
// component's callbacks and turns them into UpdateEvent values for the update model.
//
// Scheduled checks remind gently: the component never shows a scheduled update itself; the driver
// reports it as `updateFound` and the application's own surfaces offer it. An update the
// component shows itself only brings the application to the front. An update prepared for the quit
// keeps its install-now action, which `installUpdate` runs (again on every call); until then
// `installUpdate` asks for a check like `checkForUpdates`. The updater is created stopped and
// started once onboarding is done, or earlier by a request of the user. Errors of the component's
// own domain with codes 1001 and 4007 are no failures. Confined to the main executor.
#pragma once

#include "TavloAppCore/UpdateDriving.h"
#include "TavloAppCore/UpdateFramework.h"
#include "TavloSupport/Log.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tavlo {

class SoftwareUpdater final : public UpdateDriving, public UpdateFramework::Delegate {
public:
    // Creates the controller, stopped, with the driver as its delegate.
    using ControllerFactory = std::function<std::unique_ptr<UpdateFramework>(UpdateFramework::Delegate&)>;

    // A driver only when the build names an update feed (present and not empty); this program's
    // builds name none and update through the package manager.
    static std::shared_ptr<SoftwareUpdater> make(const std::optional<std::string>& feed, const ControllerFactory& factory,
                                                 std::function<void()> activateApplication);

    SoftwareUpdater(const ControllerFactory& factory, std::function<void()> activateApplication);

    bool isStarted() const { return isStarted_; }
    // Starts the updater unless it runs; a failure is logged and tried again next time.
    void startIfNeeded();

    bool automaticChecks() const override;
    void setAutomaticChecks(bool checks) override;
    bool automaticInstall() const override;
    void setAutomaticInstall(bool install) override;
    std::optional<Timestamp> lastChecked() const override;
    const EventCallback& onEvent() const override { return onEvent_; }
    void setOnEvent(EventCallback callback) override { onEvent_ = std::move(callback); }
    void checkForUpdates() override;
    void installUpdate() override;

    bool mayPerformUpdateCheck() override;
    void didFindValidUpdate(const UpdateFramework::Update& update) override;
    void didNotFindUpdate(const UpdateFramework::Error& error) override;
    void willDownloadUpdate(const UpdateFramework::Update& update) override;
    void didFailToDownloadUpdate(const UpdateFramework::Update& update, const UpdateFramework::Error& error) override;
    bool willInstallUpdateOnQuit(const UpdateFramework::Update& update, std::function<void()> installNow) override;
    void didFinishUpdateCycle(const std::optional<UpdateFramework::Error>& error) override;
    bool supportsGentleScheduledUpdateReminders() override { return true; }
    bool shouldHandleShowingScheduledUpdate(const UpdateFramework::Update&, bool) override { return false; }
    void willHandleShowingUpdate(bool handleShowingUpdate, const UpdateFramework::Update& update) override;
    void willFinishUpdateSession() override;

private:
    void emit(const UpdateEvent& event) const;

    EventCallback onEvent_;
    std::unique_ptr<UpdateFramework> controller_;
    bool isStarted_ = false;
    std::function<void()> immediateInstall_;
    std::function<void()> activateApplication_;
    Logger logger_ = Log::logger(Log::Category::updates);
};

} // namespace tavlo
