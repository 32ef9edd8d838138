// What the tray item's tests share: a design-time application model on a hand-run main executor,
// and a shell that records what the menu asks of it.
#pragma once

#include "TavloAppCore/AppCoreTesting.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/MenuBarRouting.h"

#include <memory>
#include <string>
#include <vector>

namespace tavlo::testing {

class RecordingRouter final : public MenuBarRouting {
public:
    void openPanel(PanelOpenSource source, std::optional<PanelScope> scope) override
    {
        const bool fromMenu = std::holds_alternative<PanelOpenSource::MenuBar>(source.source);
        calls.push_back(std::string("openPanel:") + (fromMenu ? "menuBar" : "pinboard") + ":" +
                        (scope ? std::to_string(static_cast<int>(scope->scopeCase())) : "none"));
    }
    void openSettings() override { calls.push_back("openSettings"); }
    void openPrivacyLedger() override { calls.push_back("openPrivacyLedger"); }
    void openOnboarding() override { calls.push_back("openOnboarding"); }
    void relaunch() override { calls.push_back("relaunch"); }
    void quit() override { calls.push_back("quit"); }

    std::vector<std::string> calls;
};

class MenuBarTest : public AppCoreTest {
protected:
    std::shared_ptr<AppModel> preview(PreviewScenario scenario = PreviewScenario::typical)
    {
        return AppModel::preview(scenario, AppModel::Runtime{main, clock, main});
    }

    std::shared_ptr<RecordingRouter> router = std::make_shared<RecordingRouter>();
};

} // namespace tavlo::testing
