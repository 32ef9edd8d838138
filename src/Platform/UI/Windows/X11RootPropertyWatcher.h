// Tells when a property of the X11 root window changes: the window manager publishes the desktop's
// state there (_NET_CURRENT_DESKTOP when the user switches virtual desktops). Reads Qt's own event
// stream, so the callback runs on the GUI thread inside the event loop. Does nothing on other
// platforms.
#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <functional>
#include <string>

namespace tavlo::ui {

class X11RootPropertyWatcher final : public QAbstractNativeEventFilter {
public:
    X11RootPropertyWatcher(const std::string& property, std::function<void()> changed);
    ~X11RootPropertyWatcher() override;
    X11RootPropertyWatcher(const X11RootPropertyWatcher&) = delete;
    X11RootPropertyWatcher& operator=(const X11RootPropertyWatcher&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void()> changed_;
    std::uint32_t root_ = 0;
    std::uint32_t atom_ = 0;
};

} // namespace tavlo::ui
