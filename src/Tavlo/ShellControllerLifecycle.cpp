#include "Tavlo/ShellController.h"

#include <QCoreApplication>

namespace tavlo {

void ShellController::quit()
{
    QCoreApplication::quit();
}

void ShellController::relaunch() {}
Task<void> ShellController::shutdown() { co_return; }
Task<void> ShellController::stopServices() { co_return; }
void ShellController::startBackupTask() {}
Task<bool> ShellController::backUpNow() { co_return false; }
void ShellController::loginItemChanged() {}
void ShellController::applyLoginItem(bool) {}
void ShellController::applyTimeMachineSetting() {}
void ShellController::setExcludedFromBackup(bool, const std::filesystem::path&) {}
void ShellController::startUpdaterAfterOnboarding() {}

} // namespace tavlo
