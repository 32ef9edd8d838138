/*
 * Feeds the shared preview window from one controller, which a floating panel may hold as well.
 * Whether the preview belongs to this bridge is decided by comparing its data source with that
 * controller, so hiding or destroying the bridge leaves a preview alone once another source has
 * taken it.
 */
#include "TavloWindowing/FilePreviewBridge.h"

#include "TavloWindowing/FloatingPanel.h"
#include "TavloWindowing/FilePreviewController.h"
#include "TavloWindowing/FilePreviewWindow.h"
#include "TavloWindowing/WindowLevel.h"

#include <QWindow>

#include <algorithm>

namespace tavlo {
namespace {

void takeControl(FilePreviewWindow& preview, FilePreviewController& controller)
{
    // The source and index must be set before the reload, which reads both to build the title.
    preview.setDataSource(&controller);
    preview.setCurrentItemIndex(0);
    preview.reloadData();
}

} // namespace

FilePreviewBridge::FilePreviewBridge() : controller_(std::make_shared<FilePreviewController>())
{
}

FilePreviewBridge::~FilePreviewBridge()
{
    // The preview window outlives the bridge; it must not read a data source that is gone.
    if (FilePreviewWindow* preview = FilePreviewWindow::shared(false); preview && preview->dataSource() == controller_.get())
        preview->setDataSource(nullptr);
}

void FilePreviewBridge::show(const std::vector<QUrl>& urls, QWidget& window)
{
    std::vector<QUrl> files;
    std::copy_if(urls.begin(), urls.end(), std::back_inserter(files), [](const QUrl& url) { return url.isLocalFile(); });
    if (files.empty())
        return;
    FilePreviewWindow* preview = FilePreviewWindow::shared(true);
    if (!preview)
        return;
    // The list is replaced inside the existing controller, so a preview already pointing at it
    // sees the new files.
    controller_->items = std::move(files);
    if (auto* panel = dynamic_cast<FloatingPanel*>(&window))
        panel->setFilePreviewController(controller_);
    const int windowLevel = window.windowHandle() ? WindowLevel::of(*window.windowHandle()) : WindowLevel::normal;
    // The level only rises: for a window at 5, a preview at 3 goes to 6 and one at 8 stays.
    preview->setLevel(std::max(preview->level(), windowLevel + 1));
    if (preview->isVisible()) {
        takeControl(*preview, *controller_);
        return;
    }
    preview->makeKeyAndOrderFront();
    // An active panel may have plugged in this same controller while the preview came up.
    if (preview->dataSource() != controller_.get())
        takeControl(*preview, *controller_);
}

void FilePreviewBridge::hide()
{
    FilePreviewWindow* preview = FilePreviewWindow::shared(false);
    if (!preview || preview->dataSource() != controller_.get())
        return;
    preview->orderOut();
    preview->setDataSource(nullptr);
}

bool FilePreviewBridge::isShowing() const
{
    const FilePreviewWindow* preview = FilePreviewWindow::shared(false);
    return preview && preview->isVisible() && preview->dataSource() == controller_.get();
}

} // namespace tavlo
