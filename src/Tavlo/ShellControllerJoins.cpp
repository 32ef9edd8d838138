// The check of the joins the shell makes: every struct of callbacks, hooks or services it hands a
// controller or model is checked against the table listed beside that struct, and each member
// left empty is logged as a fault. The launch ends with one line over all of them, which the
// end-to-end test of the assembled application reads.
#include "Tavlo/ShellController.h"
#include "TavloAppCore/AppAutomationHost.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/HandOverHooks.h"
#include "TavloAppCore/SettingsActions.h"
#include "TavloSupport/Log.h"

#include <string>

namespace tavlo {

void ShellController::noteJoins(std::size_t checked, const std::vector<std::string>& empty)
{
    joinsChecked += checked;
    for (const std::string& member : empty) {
        logger.fault("Handed over without a join: {}", publicValue(member));
        joinsLeftEmpty.push_back(member);
    }
}

void ShellController::reportJoins()
{
    if (app) {
        if (const std::shared_ptr<AppAutomationHost> host = app->automationHost.get())
            checkJoins(host->services(), automationServiceHooks());
    }
    checkJoins(settingsActions(), settingsActionHooks());
    if (joinsLeftEmpty.empty()) {
        logger.notice("Every join the launch made is set ({} checked)", publicValue(std::to_string(joinsChecked)));
        return;
    }
    std::string names;
    for (const std::string& member : joinsLeftEmpty)
        names += (names.empty() ? "" : ", ") + member;
    logger.fault("The launch left joins empty: {}", publicValue(names));
}

} // namespace tavlo
