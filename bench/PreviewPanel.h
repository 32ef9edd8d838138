// A panel controller over the preview application model, driven only by a manual executor and a
// virtual clock: where the panel's frame and editor benchmarks start. Benchmarks derive from it to
// add their own clips, views and widgets.
#pragma once

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Log/Logger.h"
#include "Platform/UI/Accessibility/ScreenReaderAnnouncer.h"
#include "TavloAppCore/AppModel.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Controller/PanelPlatform.h"
#include "TavloPanelUI/Controller/PanelTiming.h"
#include "TavloSupport/TimeSource.h"

#include <memory>

namespace tavlo::bench {

// Wall time that stands still, so dates drawn in a frame never change between iterations.
struct FixedTime final : TimeSource {
    Timestamp now() const override { return Timestamp(1'700'000'000'000); }
};

struct PreviewPanel {
    explicit PreviewPanel(std::shared_ptr<const TimeSource> wallTime = std::make_shared<FixedTime>()) : time(std::move(wallTime)) { }

    // A controller over this panel's application model, for benchmarks that change its timing or
    // run its background work on an executor of their own.
    std::shared_ptr<PanelController> makeController(PanelTiming timing, Executor* background = nullptr)
    {
        return PanelController::make(app, std::move(timing),
                                     PanelPlatform{.announcer = std::make_shared<ui::ScreenReaderAnnouncer>(),
                                                   .clock = clock,
                                                   .time = time,
                                                   .log = Logger("com.pemtar.Tavlo", "Panel"),
                                                   .main = main,
                                                   .background = background});
    }

    // The wall time of every date the panel shows; the controller needs one.
    std::shared_ptr<const TimeSource> time;
    ManualExecutor main;
    VirtualClock clock;
    std::shared_ptr<AppModel> app = AppModel::preview(PreviewScenario::empty, AppModel::Runtime{main, clock, main});
    std::shared_ptr<PanelController> controller = makeController(PanelTiming::standard(clock));
};

} // namespace tavlo::bench
