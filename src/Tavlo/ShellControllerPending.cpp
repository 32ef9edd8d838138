// Shell operations whose behaviour has not landed yet: each answers neutrally until its own file
// takes it over. Those over types still to be declared (settings actions, the command-line tool's
// status, the onboarding's entry, context and chosen application) are declared only.
#include "Tavlo/ShellController.h"

namespace tavlo {

void ShellController::restoreBackup() {}
void ShellController::exportDiagnostics(std::shared_ptr<AppModel>) {}
Task<void> ShellController::exportLedger() { co_return; }

Task<void> ShellController::runPanelProbe() { co_return; }


} // namespace tavlo
