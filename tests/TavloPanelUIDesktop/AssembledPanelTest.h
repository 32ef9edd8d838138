// The application as the composition root assembles it over a temporary library, with fake system
// adapters, a manual main executor and a virtual clock, under a private X server: the set-up of the
// panel's desktop tests. `assemble` builds the root model; the test makes its panel controller.
#pragma once

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "TavloAppCore/SystemAdapters.h"
#include "TavloPanelUI/Controller/PanelPlatform.h"
#include "TavloSupport/TavloPaths.h"
#include "TestSupport/ManualTimeSource.h"
#include "TestSupport/TemporaryDirectory.h"
#include "TestSupport/XvfbServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavlo {

class AppModel;
class ClipStore;
struct CapturedClip;
class PanelController;
class Preferences;

namespace testing {

class AssembledPanelTest : public ::testing::Test {
protected:
    AssembledPanelTest();
    ~AssembledPanelTest() override;

    // Builds the root model over the temporary library; false when it never came up.
    [[nodiscard]] bool assemble();
    // Ingests the copies in order into the assembled library; false when that never ended.
    [[nodiscard]] bool store(std::vector<CapturedClip> copies);
    // The platform of a panel controller over this test's executor, clocks and log.
    PanelPlatform panelPlatform();
    // Runs the models' executor and Qt's event loop until the condition holds.
    bool settleUntil(const std::function<bool()>& condition);
    std::string xdotool(std::vector<std::string> arguments);

    // The program's one X server.
    XvfbServer& server;
    TemporaryDirectory folder;
    TavloPaths paths;
    ManualExecutor main;
    VirtualClock clock;
    std::shared_ptr<ManualTimeSource> time = std::make_shared<ManualTimeSource>(Timestamp(1'700'000'000'000));
    std::shared_ptr<Preferences> preferences;
    SystemAdapters adapters;
    // The library's store of clips, once assembled.
    std::shared_ptr<ClipStore> clips;
    std::shared_ptr<AppModel> app;
    std::shared_ptr<PanelController> controller;

private:
    // The library's stores: work they started on their threads resumes on this test's executor, so
    // the test ends only once every one of them is gone.
    std::vector<std::weak_ptr<const void>> stores_;
};

} // namespace testing
} // namespace tavlo
