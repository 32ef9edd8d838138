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

// Carries nothing out: each request becomes one string in calls, in the order made, so a test
// compares the whole sequence.
class RecordingRouter final : public MenuBarRouting {
public:
    void openPanel(PanelOpenSource source, std::optional<PanelScope> scope) override
    {
        // Any source other than the menu bar is written as "pinboard".
        const bool fromMenu = std::holds_alternative<PanelOpenSource::MenuBar>(source.source);
        // A menu-bar request without a scope reads "openPanel:menuBar:none". With one, the last
        // part is the number of its case, so reordering those cases changes the expected strings.
        calls.push_back(std::string("openPanel:") + (fromMenu ? "menuBar" : "pinboard") + ":"
                        + (scope ? std::to_string(static_cast<int>(scope->scopeCase())) : "none"));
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
    // The same executor fills two places of the runtime, so work handed to either waits until the
    // test runs main.
    std::shared_ptr<AppModel> preview(PreviewScenario scenario = PreviewScenario::typical)
    {
        return AppModel::preview(scenario, AppModel::Runtime{main, clock, main});
    }

    std::shared_ptr<RecordingRouter> router = std::make_shared<RecordingRouter>();
};

} // namespace tavlo::testing

#include "Platform/UI/Windows/StatusItemPort.h"

namespace tavlo::testing {

// The tray as the tests drive it: it records what the controller shows and clicks on request.
class FakeStatusItem final : public ui::StatusItemPort {
public:
    // Shared with the test, so it can be read after the controller drops the item. The count in
    // made rises for each item built on the same record.
    struct Record {
        int made = 0;
        int icons = 0;
        bool visible = false;
        std::string toolTip;
        std::optional<Rect> geometry;
    };
    explicit FakeStatusItem(std::shared_ptr<Record> record) : record_(std::move(record)) { ++record_->made; }

    void show() override { record_->visible = true; }
    void hide() override { record_->visible = false; }
    bool isVisible() const override { return record_->visible; }
    void setIcon(const QIcon&) override { ++record_->icons; }
    void setToolTip(const std::string& text) override { record_->toolTip = text; }
    std::optional<Rect> geometry() const override { return record_->geometry; }
    bool isAvailable() const override { return true; }

    // Reaches the handler before returning. The point is fixed at 10, 10 and is unrelated to the
    // recorded geometry.
    void click(Reason reason, Modifiers modifiers = {}) { onActivated(Activation{reason, modifiers, Point{10, 10}}); }

private:
    std::shared_ptr<Record> record_;
};

} // namespace tavlo::testing
