// Shell operations whose behaviour has not landed yet: each answers neutrally until its own file
// takes it over. Those over types still to be declared (settings actions, the command-line tool's
// status, the onboarding's entry, context and chosen application) are declared only.
#include "Tavlo/ShellController.h"

namespace tavlo {

void ShellController::showPanel(PanelOpenSource) {}
void ShellController::hidePanel(PanelCloseReason) {}
void ShellController::releasePanelKeyboard() {}
void ShellController::openURL(URL) {}
void ShellController::revealInFinder(std::vector<URL>) {}
void ShellController::confirmPanicWipe() {}
void ShellController::closePreviewWindows() {}
bool ShellController::rememberTextInputFocus() { return false; }
bool ShellController::pasteIntoTextInput() { return false; }
void ShellController::openPanel(PanelOpenSource, std::optional<PanelScope>) {}
void ShellController::openOnboarding() {}
void ShellController::observeNewClipSound() {}
void ShellController::soundForNewClip() {}
void ShellController::checkPractice() {}

Task<void> ShellController::handleLink(URL) { co_return; }
bool ShellController::confirmLink() { return false; }
Task<void> ShellController::runScriptCommand(AutomationCommand) { co_return; }
Task<std::shared_ptr<AutomationHost>> ShellController::scriptingHost() { co_return nullptr; }
Task<std::vector<ScriptingCatalog::Clip>> ShellController::scriptingRecentClips()
{
    co_return std::vector<ScriptingCatalog::Clip>{};
}
Task<std::optional<ScriptingCatalog::Clip>> ShellController::scriptingClip(std::string) { co_return std::nullopt; }
Task<std::vector<ScriptingRequests::Board>> ShellController::scriptingBoards()
{
    co_return std::vector<ScriptingRequests::Board>{};
}
void ShellController::rememberScriptingClips(const std::vector<ScriptingRequests::Clip>&) {}

std::filesystem::path ShellController::commandLineToolURL() const { return {}; }
Task<bool> ShellController::clearLedger() { co_return false; }
void ShellController::restoreBackup() {}
void ShellController::exportDiagnostics(std::shared_ptr<AppModel>) {}
Task<void> ShellController::exportLedger() { co_return; }

Task<void> ShellController::runPanelProbe() { co_return; }

void ShellController::openSettings(std::optional<SettingsPane>) {}
void ShellController::openPrivacyLedger() {}

} // namespace tavlo
