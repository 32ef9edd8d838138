/*
 * Runs an appearance controller on in-memory preferences, an executor stepped by hand and a
 * callback that records what is applied. Starting applies the current scheme at once, while later
 * changes wait until the executor runs; the system appearance is recorded as no value. The record
 * grows through the whole test, so each expected size depends on the steps before it.
 */
#include "Platform/Concurrency/ManualExecutor.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/AppearanceController.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavlo::settingsui {
namespace {

using Applied = std::vector<std::optional<ui::ColorScheme>>;

TEST(AppearanceController, AppliesAtStartAndOncePerQueuedChangeOfItsOneSetting)
{
    ManualExecutor main;
    auto preferences = Preferences::inMemory();
    preferences->appearance.set(AppearancePreference::dark);
    Applied applied;
    auto controller = std::make_shared<AppearanceController>(
        preferences, [&](std::optional<ui::ColorScheme> scheme) { applied.push_back(scheme); }, main);
    EXPECT_TRUE(applied.empty()) << "nothing before start";
    controller->start();
    EXPECT_EQ(applied, (Applied{ui::ColorScheme::dark}));

    for (AppearancePreference next : {AppearancePreference::light, AppearancePreference::dark, AppearancePreference::system}) {
        preferences->appearance.set(next);
        main.runUntilIdle();
    }
    EXPECT_EQ(applied, (Applied{ui::ColorScheme::dark, ui::ColorScheme::light, ui::ColorScheme::dark, std::nullopt}));

    preferences->soundsEnabled.set(!preferences->soundsEnabled.get());
    main.runUntilIdle();
    EXPECT_EQ(applied.size(), 4u) << "another setting applies nothing";

    // Both changes are made before the executor runs, so the record grows from four entries to
    // five, not six.
    preferences->appearance.set(AppearancePreference::light);
    preferences->appearance.set(AppearancePreference::dark);
    main.runUntilIdle();
    EXPECT_EQ(applied.size(), 5u);
    EXPECT_EQ(applied.back(), ui::ColorScheme::dark) << "two quick changes apply once, the latest";
    preferences->appearance.set(AppearancePreference::light);
    main.runUntilIdle();
    EXPECT_EQ(applied.back(), ui::ColorScheme::light) << "and it keeps following";

    // Released before the change, the controller must leave the record at six entries even when
    // the executor runs again.
    controller.reset();
    preferences->appearance.set(AppearancePreference::dark);
    main.runUntilIdle();
    EXPECT_EQ(applied.size(), 6u) << "released, it applies nothing";
}

} // namespace
} // namespace tavlo::settingsui
