// The panel probe: in an isolated run asked for it, opens and closes the panel a number of times
// exactly as the toggle-panel hotkey would, then logs how long each opening took to its first
// frame and writes the figures to "panel-probe.txt" in the data folder. The application keeps
// running afterwards.
#include "Tavlo/PanelProbeSummary.h"
#include "Tavlo/PanelWindowController.h"
#include "Tavlo/ShellController.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloHotkeys/HotkeyCenter.h"

#include <cstdlib>
#include <fstream>

namespace tavlo {

namespace {

constexpr Duration afterPress = Duration::milliseconds(300);
constexpr Duration afterClose = Duration::milliseconds(200);

void press(const std::shared_ptr<HotkeyCenter>& center)
{
    for (const auto phase : {HotkeyEvent::Phase::pressed, HotkeyEvent::Phase::released}) {
        if (center && center->onEvent)
            center->onEvent(HotkeyEvent{HotkeyAction(HotkeyAction::Case::togglePanel), phase});
    }
}

std::optional<std::string_view> delayVariable()
{
    const char* text = std::getenv("TAVLO_PANEL_PROBE_DELAY");
    return text ? std::optional<std::string_view>(text) : std::nullopt;
}

} // namespace

Task<void> ShellController::runPanelProbe()
{
    const auto self = shared_from_this();
    if (!options.isIsolated() || !app || !panelWindow)
        co_return;
    const bool waited = co_await runtime.clock.sleep(PanelProbeSummary::delay(delayVariable()));
    static_cast<void>(waited);
    for (std::int64_t opening = 0; opening < options.panelProbeCount; ++opening) {
        press(hotkeyCenter);
        const bool opened = co_await runtime.clock.sleep(afterPress);
        static_cast<void>(opened);
        if (opening == 0 && options.panelSnapshot) {
            const bool written = panelWindow->writeSnapshot(options.panelSnapshot->string());
            logger.notice("Panel snapshot written: {}", publicValue(written));
        }
        if (app->panel->phase.get() == PanelModel::Phase::visible)
            press(hotkeyCenter);
        const bool closed = co_await runtime.clock.sleep(afterClose);
        static_cast<void>(closed);
    }
    const std::vector<double> durations = panelWindow->openDurations;
    const std::optional<std::string> summary = PanelProbeSummary::summary(durations);
    if (!summary) {
        logger.error("Panel probe measured no frames");
        co_return;
    }
    logger.notice("Panel probe: {}", publicValue(*summary));
    if (options.dataDirectory)
        std::ofstream(*options.dataDirectory / "panel-probe.txt", std::ios::trunc) << *PanelProbeSummary::fileText(durations);
}

} // namespace tavlo
