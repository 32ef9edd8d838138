/*
 * Shows the file name of one item from a data source in a single shared window. reloadData() pulls
 * the name into the label, and a FloatingPanel that was active and accepted control when the
 * window came to the front keeps it until orderOut().
 */
#include "TavloWindowing/QuickLookPanel.h"

#include "TavloWindowing/FloatingPanel.h"
#include "TavloWindowing/QuickLookController.h"
#include "TavloWindowing/WindowLevel.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWindow>

namespace tavlo {

QuickLookPanel* QuickLookPanel::shared(bool create)
{
    static QPointer<QuickLookPanel> panel;
    // The QPointer turns null when the panel is deleted, so the next call with `create` makes a
    // new one.
    if (!panel && create)
        panel = new QuickLookPanel();
    return panel;
}

QuickLookPanel::QuickLookPanel() : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), title_(new QLabel(this))
{
    setObjectName("QuickLookPanel");
    setWindowTitle(QStringLiteral("Preview"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    resize(480, 360);
    // Creates the native window now; until then windowHandle() is null, and the level calls
    // dereference it.
    winId();
    WindowLevel::set(*windowHandle(), WindowLevel::floating);
}

void QuickLookPanel::reloadData()
{
    title_->setText(currentTitle());
}

QString QuickLookPanel::currentTitle() const
{
    if (!dataSource_)
        return {};
    const auto item = dataSource_->previewItem(currentItemIndex_);
    return item ? QFileInfo(item->toLocalFile()).fileName() : QString();
}

int QuickLookPanel::level() const
{
    return WindowLevel::of(*windowHandle());
}

void QuickLookPanel::setLevel(int level)
{
    WindowLevel::set(*windowHandle(), level);
}

void QuickLookPanel::makeKeyAndOrderFront()
{
    // The control calls go to the key window, as the responder chain would ask it.
    auto* key = dynamic_cast<FloatingPanel*>(QApplication::activeWindow());
    // The active window is read before this, as activateWindow() can make the preview itself the
    // active one.
    show();
    raise();
    activateWindow();
    if (key && key->acceptsPreviewPanelControl()) {
        controllingWindow_ = key;
        key->beginPreviewPanelControl(*this);
    }
}

void QuickLookPanel::orderOut()
{
    hide();
    if (auto* controller = dynamic_cast<FloatingPanel*>(controllingWindow_.data()))
        controller->endPreviewPanelControl(*this);
    // Forgotten, so a second orderOut() does not end the same control twice.
    controllingWindow_ = nullptr;
}

} // namespace tavlo
