// What the settings window's tests share: a design-time application model on a hand-run main
// executor and a virtual clock, a frame clock over them, and a window made over that model.
#pragma once

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/UI/Animation/ContinuousFrameClock.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PreviewScenario.h"
#include "TavloSettingsUI/SettingsPaneContent.h"
#include "TavloSettingsUI/SettingsContext.h"
#include "TavloSettingsUI/SettingsView.h"
#include "UITestSupport/QtTestApplication.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace tavlo::settingsui {

class SettingsWindowTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ensureQtApplication(); }
    // The tasks the pages started run to their end, so none outlives the test.
    void TearDown() override { main.runUntilIdle(); }

    std::unique_ptr<SettingsView> makeView(std::optional<SettingsPane> pane, SettingsActions actions = {},
                                           std::optional<Locale> locale = std::nullopt)
    {
        return std::unique_ptr<SettingsView>(
            SettingsView::make(app, std::move(actions), pane, {main, clock, &frames, true}, locale.value_or(english)));
    }
    // A pane's page over the same model, as the window builds it.
    std::unique_ptr<QWidget> makePage(SettingsPane pane, SettingsActions actions = {}, std::optional<Locale> locale = std::nullopt)
    {
        context = std::make_shared<SettingsContext>(app, std::move(actions));
        return std::unique_ptr<QWidget>(makeSettingsPaneContent(pane, {context, locale.value_or(english), &main}));
    }
    void advance(double seconds) { clock.advance(Duration::secondsDouble(seconds), main); }

    ManualExecutor main;
    VirtualClock clock;
    ui::ContinuousFrameClock frames{clock, main};
    Locale english{"en_US"};
    std::shared_ptr<AppModel> app = AppModel::preview(PreviewScenario::typical, {main, clock, main});
    std::shared_ptr<SettingsContext> context;
};

} // namespace tavlo::settingsui
