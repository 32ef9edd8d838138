/*
 * Passes requests from the application to an optional update controller, and passes the
 * controller's callbacks back as events through one private emitter. Requests start the controller
 * on demand and bring the application forward first. Callbacks end in the single stored event
 * callback, apart from outcomes that count as no failure and updates the component shows itself. A
 * stored install action links the two directions: one callback sets it and a later install request
 * runs it.
 */
#include "TavloAppCore/SoftwareUpdater.h"

namespace tavlo {

std::shared_ptr<SoftwareUpdater> SoftwareUpdater::make(const std::optional<std::string>& feed, const ControllerFactory& factory,
                                                       std::function<void()> activateApplication)
{
    if (!feed || feed->empty())
        return nullptr;
    return std::make_shared<SoftwareUpdater>(factory, std::move(activateApplication));
}

SoftwareUpdater::SoftwareUpdater(const ControllerFactory& factory, std::function<void()> activateApplication)
    : activateApplication_(std::move(activateApplication))
{
    // The factory gets this object while its constructor still runs, but every member is already
    // initialised by then. With an empty factory there is no controller: the getters answer false
    // or no date, and the setters do nothing.
    if (factory)
        controller_ = factory(*this);
}

void SoftwareUpdater::startIfNeeded()
{
    if (isStarted_ || !controller_)
        return;
    try {
        controller_->startUpdater();
        // Set only after the start returned, so a throw leaves it false and the next call tries
        // again.
        isStarted_ = true;
    } catch (const UpdateFramework::Error& error) {
        logger_.error("The updater did not start: {}", publicValue(error.code));
    }
}

bool SoftwareUpdater::automaticChecks() const
{
    return controller_ && controller_->automaticallyChecksForUpdates();
}

void SoftwareUpdater::setAutomaticChecks(bool checks)
{
    if (controller_)
        controller_->setAutomaticallyChecksForUpdates(checks);
}

bool SoftwareUpdater::automaticInstall() const
{
    return controller_ && controller_->automaticallyDownloadsUpdates();
}

void SoftwareUpdater::setAutomaticInstall(bool install)
{
    if (controller_)
        controller_->setAutomaticallyDownloadsUpdates(install);
}

std::optional<Timestamp> SoftwareUpdater::lastChecked() const
{
    return controller_ ? controller_->lastUpdateCheckDate() : std::nullopt;
}

void SoftwareUpdater::checkForUpdates()
{
    startIfNeeded();
    if (activateApplication_)
        activateApplication_();
    if (controller_)
        controller_->checkForUpdates();
}

void SoftwareUpdater::installUpdate()
{
    if (immediateInstall_) {
        immediateInstall_();
        return;
    }
    checkForUpdates();
}

bool SoftwareUpdater::mayPerformUpdateCheck()
{
    emit(UpdateEvent::checkStarted());
    return true;
}

void SoftwareUpdater::didFindValidUpdate(const UpdateFramework::Update& update)
{
    emit(UpdateEvent::updateFound(update.displayVersion));
}

void SoftwareUpdater::didNotFindUpdate(const UpdateFramework::Error&)
{
    emit(UpdateEvent::noUpdateFound());
}

void SoftwareUpdater::willDownloadUpdate(const UpdateFramework::Update& update)
{
    emit(UpdateEvent::downloadStarted(update.displayVersion));
}

void SoftwareUpdater::didFailToDownloadUpdate(const UpdateFramework::Update& update, const UpdateFramework::Error&)
{
    logger_.error("Downloading update {} failed", publicValue(update.displayVersion));
    emit(UpdateEvent::failed());
}

bool SoftwareUpdater::willInstallUpdateOnQuit(const UpdateFramework::Update& update, std::function<void()> installNow)
{
    // Stored before the event goes out, so a listener that calls installUpdate from its callback
    // runs this action instead of asking for another check.
    immediateInstall_ = std::move(installNow);
    emit(UpdateEvent::readyToInstall(update.displayVersion));
    return true;
}

void SoftwareUpdater::didFinishUpdateCycle(const std::optional<UpdateFramework::Error>& error)
{
    if (!error)
        return;
    // Both domain and code must match: 1001 from the component's domain ends quietly, while 1001
    // from another domain is logged and reported as failed.
    if (error->domain == UpdateFramework::errorDomain
        && (error->code == UpdateFramework::noUpdateErrorCode || error->code == UpdateFramework::installationCancelledErrorCode))
        return;
    logger_.error("The update cycle ended with error {}", publicValue(error->code));
    emit(UpdateEvent::failed());
}

void SoftwareUpdater::willHandleShowingUpdate(bool handleShowingUpdate, const UpdateFramework::Update& update)
{
    if (handleShowingUpdate) {
        if (activateApplication_)
            activateApplication_();
        return;
    }
    emit(UpdateEvent::updateFound(update.displayVersion));
}

void SoftwareUpdater::willFinishUpdateSession()
{
    emit(UpdateEvent::sessionFinished());
}

void SoftwareUpdater::emit(const UpdateEvent& event) const
{
    // Events sent before a callback is set are dropped, not queued.
    if (onEvent_)
        onEvent_(event);
}

} // namespace tavlo
