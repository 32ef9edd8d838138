// The application's item in the desktop's tray: a picture with a tooltip that says when it is
// activated, and where it sits. `SystemTrayStatusItem` is the real one; tests use a fake.
//
// Trays differ: a StatusNotifierItem host (most desktops) draws the picture itself and never says
// where, so `geometry` is none there; an XEmbed tray (`_NET_SYSTEM_TRAY_S0`) embeds a window of
// ours, whose frame is known.
#pragma once

#include <functional>
#include <optional>
#include <string>

class QIcon;

namespace tavlo::ui {

class StatusItemPort {
public:
    enum class Reason { trigger, context, doubleClick, middleClick };
    struct Modifiers {
        bool shift = false;
        bool control = false;
        bool alt = false;
        bool super = false;
        bool operator==(const Modifiers&) const = default;
    };
    // Screen pixels, y pointing down.
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Rect&) const = default;
    };
    struct Point {
        int x = 0;
        int y = 0;
    };
    struct Activation {
        Reason reason = Reason::trigger;
        Modifiers modifiers; // held at the activation
        Point pointer; // where the pointer was
    };

    virtual ~StatusItemPort() = default;

    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isVisible() const = 0;
    // The picture, with pixmaps for every size the tray may ask for.
    virtual void setIcon(const QIcon& icon) = 0;
    virtual void setToolTip(const std::string& text) = 0;
    virtual std::optional<Rect> geometry() const = 0;
    // Whether the desktop has a tray to show the item in.
    virtual bool isAvailable() const = 0;

    std::function<void(const Activation&)> onActivated;
};

} // namespace tavlo::ui
