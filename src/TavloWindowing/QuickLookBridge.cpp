/*
 * Puts one window's files into the shared preview and takes them out again. The preview belongs to
 * whichever controller is its data source: show() makes that the bridge's own, while hide(),
 * isShowing() and the destructor compare against it first, so a preview taken over by another
 * controller is neither closed nor counted as showing.
 */
#include "TavloWindowing/QuickLookBridge.h"

#include "TavloWindowing/FloatingPanel.h"
#include "TavloWindowing/QuickLookController.h"
#include "TavloWindowing/QuickLookPanel.h"
#include "TavloWindowing/WindowLevel.h"

#include <QWindow>

#include <algorithm>

namespace tavlo {
namespace {

void takeControl(QuickLookPanel& preview, QuickLookController& controller)
{
    preview.setDataSource(&controller);
    preview.setCurrentItemIndex(0);
    // Comes last, since the title is read through the source and index set above.
    preview.reloadData();
}

} // namespace

QuickLookBridge::QuickLookBridge() : controller_(std::make_shared<QuickLookController>())
{
}

QuickLookBridge::~QuickLookBridge()
{
    // The preview window outlives the bridge; it must not read a data source that is gone.
    if (QuickLookPanel* preview = QuickLookPanel::shared(false); preview && preview->dataSource() == controller_.get())
        preview->setDataSource(nullptr);
}

void QuickLookBridge::show(const std::vector<QUrl>& urls, QWidget& window)
{
    std::vector<QUrl> files;
    std::copy_if(urls.begin(), urls.end(), std::back_inserter(files), [](const QUrl& url) { return url.isLocalFile(); });
    if (files.empty())
        return;
    QuickLookPanel* preview = QuickLookPanel::shared(true);
    if (!preview)
        return;
    controller_->items = std::move(files);
    if (auto* panel = dynamic_cast<FloatingPanel*>(&window))
        panel->setQuickLookController(controller_);
    const int windowLevel = window.windowHandle() ? WindowLevel::of(*window.windowHandle()) : WindowLevel::normal;
    // One above the window, but never lowered here: a preview at 3 over a window at 3 goes to 4,
    // one already at 26 stays there.
    preview->setLevel(std::max(preview->level(), windowLevel + 1));
    if (preview->isVisible()) {
        takeControl(*preview, *controller_);
        return;
    }
    preview->makeKeyAndOrderFront();
    // Ordering front lets the active FloatingPanel take control; if that already set this source,
    // its item index is kept rather than reset to 0.
    if (preview->dataSource() != controller_.get())
        takeControl(*preview, *controller_);
}

void QuickLookBridge::hide()
{
    QuickLookPanel* preview = QuickLookPanel::shared(false);
    if (!preview || preview->dataSource() != controller_.get())
        return;
    // Ordered out before the source is cleared, so the controlling panel's
    // endPreviewPanelControl() still finds it set.
    preview->orderOut();
    preview->setDataSource(nullptr);
}

bool QuickLookBridge::isShowing() const
{
    const QuickLookPanel* preview = QuickLookPanel::shared(false);
    return preview && preview->isVisible() && preview->dataSource() == controller_.get();
}

} // namespace tavlo
