// The window of the clip panel: frameless, above other windows, on every desktop, out of the
// taskbar, pager and window cycling, translucent, and never moved by the window manager.
//
// X11 has no non-activating panels: a window that takes the keyboard becomes the desktop's active
// window. So the panel records the active window when it is shown and gives the keyboard back to
// it when it lets go (`releaseKeyboard`, and a hide while it held the keyboard). The window-manager
// hints are written before the first map: utility type, above, skip taskbar and pager, sticky,
// every desktop, input, the application's class "com.pemtar.Tavlo" and its process, so the
// front-application tracker knows the window as ours. The sharing type has no X11 counterpart:
// it is recorded and has no effect.
#pragma once

#include "TavloWindowing/WindowSharingType.h"

#include <QWidget>

#include <cstdint>
#include <memory>

namespace tavlo {

class FilePreviewController;
class FilePreviewWindow;

class FloatingPanel : public QWidget {
public:
    FloatingPanel(QRect contentRect, bool excludeFromScreenCapture);
    ~FloatingPanel() override;

    static constexpr bool canBecomeKeyWindow() { return true; }
    static constexpr bool canBecomeMainWindow() { return false; }

    WindowSharingType sharingType() const { return sharingType_; }
    void setSharingType(WindowSharingType type) { sharingType_ = type; }

    // Set by the first preview bridge that names the panel, then kept.
    FilePreviewController* filePreviewController() const { return filePreviewController_.get(); }
    void setFilePreviewController(std::shared_ptr<FilePreviewController> controller);
    bool acceptsPreviewPanelControl() const { return filePreviewController_ != nullptr; }
    void beginPreviewPanelControl(FilePreviewWindow& preview);
    void endPreviewPanelControl(FilePreviewWindow& preview);

    // Maps the window (when needed), raises it and gives it the keyboard; the server time of the
    // user input that asked for it (0 when unknown) lets it past focus-stealing prevention.
    void orderFrontAndMakeKey(std::uint32_t userTime = 0);
    // Maps and raises the window without taking the keyboard.
    void orderFrontRegardless();
    void orderOut();
    // Gives the keyboard back to the window that was active when the panel took it.
    void releaseKeyboard();

    bool isKeyWindow() const;
    // The window is mapped (a fading window still is).
    bool isOnScreen() const { return isVisible(); }

    // Ignores pointer input while it fades out.
    void setIgnoresMouseEvents(bool ignores);

private:
    std::shared_ptr<FilePreviewController> filePreviewController_;
    WindowSharingType sharingType_;
    std::uint32_t previousActiveWindow_ = 0;
};

} // namespace tavlo
