/*
 * Keeps at most one preview window per clip in a map keyed by clip id, and owns those windows.
 * open() brings an existing window forward or builds, stores and shows a new one, and a window's
 * onClose drops it from the map. The closures hold this object and the controller by bare pointer
 * or reference, so both must outlive the open windows.
 */
#include "TavloPanelUI/Preview/PreviewWindows.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/Windows/ViewWindow.h"
#include "Platform/UI/Windows/WindowPlacement.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/AppShell.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelDetailStrings.h"
#include "TavloPanelUI/Strings/PanelLabels.h"
#include "TavloPanelUI/Preview/PreviewWindowView.h"
#include "TavloPreviews/ClipDescriptor.h"
#include "TavloSupport/TimeSource.h"

namespace tavlo {
namespace {

// Joins the title, the source and the age of the clip. open() calls it once, when it makes the
// window, so it uses whatever detail is loaded by then and the age as it is at that moment.
std::string windowTitle(const ClipSummary& summary, PanelController& controller)
{
    const Locale locale = controller.locale();
    const ClipDescriptor descriptor(summary, controller.details.get(summary.id), *controller.previewCache);
    std::string title = descriptor.title(locale);
    if (title.empty())
        title = PanelUIStrings::detailWindowUntitled(locale);
    const Timestamp now = controller.platform().time->now();
    const std::string subtitle = descriptor.sourceLabel(locale) + " · " + relativeTimeLabel(summary.createdAt, now, locale);
    return title + " — " + subtitle;
}

// The panel's screen: the middle of the panel window, when it has one.
std::optional<ui::Point> panelScreenPoint(const PanelController& controller)
{
    const std::shared_ptr<ui::WindowPlacement> window = controller.departRoot.lock();
    const std::optional<ui::Rect> frame = window ? window->frame() : std::nullopt;
    if (!frame)
        return std::nullopt;
    // A frame that starts at x 100 and is 400 wide gives 100 + 200 = 300.
    return ui::Point{frame->minX() + frame->width() / 2, frame->minY() + frame->height() / 2};
}

// Holds the model weakly, so a waiting action does not keep it alive; if the model is gone when
// the task starts, the action is dropped.
Task<void> performFromWindow(std::weak_ptr<PanelModel> weak, ClipAction action, std::vector<ClipID> clips)
{
    if (const std::shared_ptr<PanelModel> panel = weak.lock())
        co_await panel->performExternally(std::move(action), std::move(clips));
}

// The toolbar's buttons do not wait for their action.
void perform(PanelController& controller, ClipAction action, ClipID clip)
{
    spawnDetached(controller.platform().main, performFromWindow(controller.app->panel, std::move(action), std::vector<ClipID>{clip}));
}

} // namespace

PreviewWindows::PreviewWindows() = default;
PreviewWindows::~PreviewWindows() = default;

void PreviewWindows::open(const ClipSummary& summary, PanelController& controller)
{
    // A second request for the same clip builds nothing and leaves the window's title and content
    // as they are.
    if (ui::ViewWindow* existing = window(summary.id)) {
        existing->bringForward();
        return;
    }
    // The closures below run after this call has returned, so they capture a copy of the id and
    // not the summary reference.
    const ClipID clip = summary.id;
    auto window = std::make_unique<ui::ViewWindow>(
        ui::View(PreviewWindowView{&controller, summary}), controller.platform().main,
        ui::ViewWindow::Configuration{
            .title = windowTitle(summary, controller),
            .contentSize = contentSize,
            .minimumContentSize = minimumContentSize,
            .identifier = AppShell::previewWindowIdentifier,
            .onClose = [this, clip] { windowWillClose(clip); },
            .environment = {},
            .toolbar = {{PanelUIStrings::detailWindowCopy(controller.locale()), false,
                         [&controller, clip] { perform(controller, ClipAction::simple(ClipAction::Simple::copyOnly), clip); }},
                        {PanelUIStrings::detailWindowPaste(controller.locale()), true,
                         [&controller, clip] { perform(controller, ClipAction::paste(), clip); }}},
            .screenPoint = panelScreenPoint(controller)});
    // Taken before the move, which empties the local pointer but leaves the window itself where it
    // is.
    ui::ViewWindow& shown = *window;
    windows_.insert_or_assign(clip, std::move(window));
    // Qt's X11 window stamps the activation with the time of the last input event, the click that
    // asked for the window, so the window manager lets it come forward.
    shown.bringForward();
}

// Erasing an id that is not in the map does nothing, which is what happens for windows closed by
// closeAll().
void PreviewWindows::windowWillClose(const ClipID& clip)
{
    windows_.erase(clip);
}

void PreviewWindows::closeAll()
{
    // Each close forgets its window through windowWillClose; the map is taken first so that no
    // window is forgotten while the loop walks it.
    std::unordered_map<ClipID, std::unique_ptr<ui::ViewWindow>> closing = std::move(windows_);
    // A moved-from map is valid but its content is unspecified, so clearing it makes sure it is
    // empty. The windows then stay alive in the local map until the loop is over.
    windows_.clear();
    for (auto& [clip, window] : closing)
        window->close();
}

// Returns a borrowed pointer, or null when the clip has no window; it is good just as long as the
// map keeps the entry.
ui::ViewWindow* PreviewWindows::window(const ClipID& clip) const
{
    const auto found = windows_.find(clip);
    return found == windows_.end() ? nullptr : found->second.get();
}

} // namespace tavlo
