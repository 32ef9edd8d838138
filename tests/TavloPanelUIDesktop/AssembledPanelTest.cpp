/*
 * Builds the application over a temporary library and tears it down again, for tests that drive it
 * through a real X server. Coroutines are spawned on a manual executor that nothing runs by
 * itself, so each step spawns its work with a flag or pointer to fill and then pumps in
 * `settleUntil` until that is set. `assemble` must succeed before `store`, which uses the clip
 * store it sets. The destructor undoes this in reverse and checks that the stores were released.
 */
#include "AssembledPanelTest.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/Accessibility/ScreenReaderAnnouncer.h"
#include "SystemFakes/FakeSystemAdapters.h"
#include "Tavlo/CompositionRoot.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/EphemeralKeyStore.h"
#include "TavloDomain/CapturedClip.h"
#include "TavloDomain/ClipStore.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloSettings/Preferences.h"
#include "UITestSupport/DesktopServer.h"
#include "UITestSupport/EventLoopWait.h"

#include <algorithm>

namespace tavlo::testing {
namespace {

Task<void> keep(std::shared_ptr<AppModel>* model, Task<std::shared_ptr<AppModel>> making)
{
    *model = co_await std::move(making);
}

Task<void> ingest(std::shared_ptr<ClipStore> clips, std::vector<CapturedClip> copies, bool* done)
{
    // Each ingest is awaited before the next starts, so the clips enter the store in the vector's
    // order.
    for (CapturedClip& copy : copies)
        co_await clips->ingest(std::move(copy));
    *done = true;
}

Task<void> finish(Task<void> task, bool* done)
{
    co_await std::move(task);
    *done = true;
}

} // namespace

AssembledPanelTest::AssembledPanelTest()
    : server(desktopServer()), paths{folder / "Support", folder / "Caches", folder / "Temporary", {folder / "Run", folder / "Run"}},
      preferences(Preferences::inMemory()), adapters(fakeSystemAdapters())
{
}

AssembledPanelTest::~AssembledPanelTest()
{
    // The controller was made from the model, so it goes first; the model is then shut down while
    // the executor can still be pumped.
    controller.reset();
    if (app) {
        bool stopped = false;
        spawnDetached(main, finish(app->shutdown(), &stopped));
        settleUntil([&] { return stopped; });
    }
    app.reset();
    clips.reset();
    // Sixty virtual seconds pass one at a time, so that work which schedules a further delay gets
    // its turn too. A step ends when a drain straight after another finds nothing to run.
    for (int step = 0; step < 60; ++step) {
        clock.advance(Duration::seconds(1), main);
        settleUntil([&] { return main.runUntilIdle() == 0; });
    }
    // With no assembled library the list is empty and this holds at once.
    EXPECT_TRUE(settleUntil([&] { return std::ranges::all_of(stores_, [](const auto& store) { return store.expired(); }); }))
        << "work of the library never came to rest";
}

bool AssembledPanelTest::assemble()
{
    AppEnvironment environment = CompositionRoot::assemble(paths, adapters, preferences, std::make_shared<EphemeralKeyStore>(), time,
                                                           nullptr, {main, main, clock, nullptr});
    clips = environment.clips;
    // Held weakly, so that the list itself keeps no store alive.
    stores_ = {environment.clips,    environment.search, environment.organization, environment.snippetsStore,
               environment.profiles, environment.ledger, environment.archive};
    spawnDetached(
        main,
        keep(&app, AppModel::make(environment, preferences, adapters, AppModel::LiveOptions{}, AppModel::Runtime{main, clock, main})));
    return settleUntil([&] { return app != nullptr; });
}

bool AssembledPanelTest::store(std::vector<CapturedClip> copies)
{
    bool stored = false;
    spawnDetached(main, ingest(clips, std::move(copies), &stored));
    return settleUntil([&] { return stored; });
}

PanelPlatform AssembledPanelTest::panelPlatform()
{
    return PanelPlatform{std::make_shared<ui::ScreenReaderAnnouncer>(), clock, time, Logger("com.pemtar.Tavlo", "Panel"), main};
}

bool AssembledPanelTest::settleUntil(const std::function<bool()>& condition)
{
    return processEventsUntil([&] {
        main.runUntilIdle();
        return condition();
    });
}

std::string AssembledPanelTest::xdotool(std::vector<std::string> arguments)
{
    // The program's name goes in front, which leaves the subcommand at index 1 for the failure
    // message; callers pass at least that.
    arguments.insert(arguments.begin(), "xdotool");
    const auto result = server.runClient(arguments);
    EXPECT_EQ(result.exitCode, 0) << arguments[1] << ": " << result.errorOutput;
    return result.output;
}

} // namespace tavlo::testing
