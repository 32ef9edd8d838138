#include "TavloWindowing/FloatingPanel.h"

#include "Platform/UI/Windows/X11WindowProperties.h"
#include "TavloWindowing/FilePreviewController.h"
#include "TavloWindowing/FilePreviewWindow.h"
#include "TavloWindowing/WindowLevel.h"

#include <QApplication>
#include <QWindow>

#include <unistd.h>

namespace tavlo {
namespace {

constexpr const char* applicationClass = "com.pemtar.Tavlo";

} // namespace

FloatingPanel::FloatingPanel(QRect contentRect, bool excludeFromScreenCapture)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint),
      sharingType_(excludeFromScreenCapture ? WindowSharingType::none : WindowSharingType::readOnly)
{
    setObjectName("FloatingPanel");
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_QuitOnClose, false);
    setGeometry(contentRect);
    winId();
    QWindow& window = *windowHandle();
    WindowLevel::set(window, WindowLevel::floating);
    namespace X11 = ui::X11WindowProperties;
    X11::setWindowType(window, "_NET_WM_WINDOW_TYPE_UTILITY");
    X11::setStates(window, {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_STICKY"});
    X11::setDesktop(window, X11::allDesktops);
    X11::setClass(window, applicationClass, applicationClass);
    X11::setProcessID(window, static_cast<std::uint32_t>(::getpid()));
}

FloatingPanel::~FloatingPanel() = default;

void FloatingPanel::setFilePreviewController(std::shared_ptr<FilePreviewController> controller)
{
    filePreviewController_ = std::move(controller);
}

void FloatingPanel::beginPreviewPanelControl(FilePreviewWindow& preview)
{
    if (!filePreviewController_)
        return;
    preview.setDataSource(filePreviewController_.get());
    preview.setCurrentItemIndex(0);
    preview.reloadData();
}

void FloatingPanel::endPreviewPanelControl(FilePreviewWindow& preview)
{
    preview.setDataSource(nullptr);
}

void FloatingPanel::orderFrontAndMakeKey(std::uint32_t userTime)
{
    namespace X11 = ui::X11WindowProperties;
    if (!isKeyWindow()) {
        const std::uint32_t active = X11::activeWindow();
        if (active != static_cast<std::uint32_t>(winId()))
            previousActiveWindow_ = active;
    }
    if (userTime != 0)
        X11::setUserTime(*windowHandle(), userTime);
    show();
    raise();
    activateWindow();
    // Hiding the active window clears Qt's active window, but its X11 focus-out is only acted on
    // after a delay: shown again within it, the panel keeps the focus window and Qt sees no
    // activation to report. Keys would then reach a window that neither Qt's widgets nor screen
    // readers (which hear no window:activate, and so no focus) count as active.
    if (isKeyWindow() && QApplication::activeWindow() != this)
        QApplication::setActiveWindow(this);
}

void FloatingPanel::orderFrontRegardless()
{
    show();
    raise();
}

void FloatingPanel::orderOut()
{
    const bool hadKeyboard = isKeyWindow();
    hide();
    if (hadKeyboard)
        releaseKeyboard();
}

void FloatingPanel::releaseKeyboard()
{
    ui::X11WindowProperties::requestActivation(previousActiveWindow_, 0);
}

bool FloatingPanel::isKeyWindow() const
{
    return windowHandle() && QGuiApplication::focusWindow() == windowHandle();
}

void FloatingPanel::setIgnoresMouseEvents(bool ignores)
{
    windowHandle()->setFlag(Qt::WindowTransparentForInput, ignores);
}

} // namespace tavlo
