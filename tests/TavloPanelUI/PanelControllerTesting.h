// A panel controller over the design-time application model of the empty scenario, on a main
// executor and a virtual clock the test drives, with the panel's standard timing and an announcer
// that records. Tests set the panel model's observable state directly, and open Lifts through the
// model, which asks the controller's Lift controller.
#pragma once

#include "DomainFakes/SampleSummaries.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/UI/Accessibility/Announcer.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDomain/Pinboard.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TestSupport/ManualTimeSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tavlo::testing {

// A pinboard ordered by its number; smart when it has a rule.
inline Pinboard namedBoard(std::uint32_t number, std::string name, std::optional<SmartRule> rule = std::nullopt)
{
    return Pinboard{.id = PinboardID(numberedUUID(number)),
                    .name = std::move(name),
                    .colorToken = std::nullopt,
                    .symbolName = std::nullopt,
                    .sortOrder = static_cast<double>(number),
                    .rule = std::move(rule),
                    .sort = PinboardSort::manual};
}

class RecordingAnnouncer final : public ui::Announcer {
public:
    void announce(const std::string& message) override { messages.push_back(message); }
    std::vector<std::string> messages;
};

class PanelControllerTest : public ::testing::Test {
protected:
    ~PanelControllerTest() override
    {
        controller.reset();
        main.runUntilIdle();
    }

    PanelPlatform platform()
    {
        return PanelPlatform{.announcer = announcer,
                             .clock = clock,
                             .time = std::shared_ptr<const TimeSource>(std::shared_ptr<void>(), &time),
                             .log = Logger("com.pemtar.Tavlo", "Panel"),
                             .main = main};
    }

    std::shared_ptr<PanelController> make() { return PanelController::make(app, PanelTiming::standard(clock), platform()); }

    // Moves the virtual clock on, running what wakes within the span.
    void advance(Duration span) { clock.advance(span, main); }

    PanelModel& panel() { return *app->panel; }

    ManualExecutor main;
    VirtualClock clock;
    ManualExecutor background;
    ManualTimeSource time{Timestamp(1'700'000'000'000)};
    std::shared_ptr<RecordingAnnouncer> announcer = std::make_shared<RecordingAnnouncer>();
    std::shared_ptr<AppModel> app = AppModel::preview(PreviewScenario::empty, AppModel::Runtime{main, clock, background});
    std::shared_ptr<PanelController> controller;
};

} // namespace tavlo::testing
