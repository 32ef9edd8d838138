#include "Tavlo/ShellController.h"

namespace tavlo {

Task<bool> ShellController::launch() { co_return false; }
Task<bool> ShellController::bootstrap() { co_return false; }
Task<bool> ShellController::runLaunchCheck() { co_return true; }

} // namespace tavlo
