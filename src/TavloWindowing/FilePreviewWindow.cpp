/*
 * Runs a single tool window that names the current file of a borrowed data source. Coming to the
 * front lets the active floating panel plug in its controller, and ordering out tells that panel
 * to unplug it. The source is a raw pointer, so its owner has to clear it before destroying it.
 */
#include "TavloWindowing/FilePreviewWindow.h"

#include "TavloWindowing/FloatingPanel.h"
#include "TavloWindowing/FilePreviewController.h"
#include "TavloWindowing/WindowLevel.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWindow>

namespace tavlo {

FilePreviewWindow* FilePreviewWindow::shared(bool create)
{
    // Becomes null if the window is deleted, so a later call can make a new one.
    static QPointer<FilePreviewWindow> panel;
    if (!panel && create)
        panel = new FilePreviewWindow();
    return panel;
}

FilePreviewWindow::FilePreviewWindow() : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), title_(new QLabel(this))
{
    setObjectName("FilePreviewWindow");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    resize(480, 360);
    // Forces the native window into being, since windowHandle() is null before that and the level
    // functions dereference it.
    winId();
    WindowLevel::set(*windowHandle(), WindowLevel::floating);
}

void FilePreviewWindow::reloadData()
{
    // Titled by the file it shows, as a file viewer is: a word of its own would need a language.
    title_->setText(currentTitle());
    setWindowTitle(currentTitle());
}

QString FilePreviewWindow::currentTitle() const
{
    if (!dataSource_)
        return {};
    const auto item = dataSource_->previewItem(currentItemIndex_);
    return item ? QFileInfo(item->toLocalFile()).fileName() : QString();
}

int FilePreviewWindow::level() const
{
    return WindowLevel::of(*windowHandle());
}

void FilePreviewWindow::setLevel(int level)
{
    WindowLevel::set(*windowHandle(), level);
}

void FilePreviewWindow::makeKeyAndOrderFront()
{
    // The control calls go to the key window, as the responder chain would ask it.
    auto* key = dynamic_cast<FloatingPanel*>(QApplication::activeWindow());
    // The active window is read before this, because activation can make the preview itself the
    // active one.
    show();
    raise();
    activateWindow();
    if (key && key->acceptsPreviewPanelControl()) {
        controllingWindow_ = key;
        key->beginPreviewPanelControl(*this);
    }
}

void FilePreviewWindow::orderOut()
{
    hide();
    // A panel destroyed in the meantime reads as null here, and the call is skipped.
    if (auto* controller = dynamic_cast<FloatingPanel*>(controllingWindow_.data()))
        controller->endPreviewPanelControl(*this);
    controllingWindow_ = nullptr;
}

} // namespace tavlo
