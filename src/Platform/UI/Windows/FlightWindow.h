// A picture flying over every application: a frameless, translucent top-level window that the
// window manager neither decorates nor stacks (override-redirect), kept above all others, never
// focused, and transparent to the pointer, so clicks during a flight reach the application beneath.
// The picture is drawn at a centre, a scale and an opacity that its owner moves frame by frame.
// Without a compositor the window's clear parts show opaque; only its geometry is dependable.
//
// X11 has no way to keep a window out of screen captures: the window is made the same whichever
// way the panel's capture setting stands. Main thread only, with a QApplication running.
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Drawing/Image.h"

#include <memory>

class QWidget;

namespace tavlo::ui {

class FlightWindow {
public:
    struct Appearance {
        // In global y-up points.
        Point centre;
        double scale = 1;
        double opacity = 1;
        bool operator==(const Appearance&) const = default;
    };

    // `frame` in global y-up points; the picture is drawn at its pixel size in points, scaled.
    // The window shows at once.
    FlightWindow(Image image, Rect frame, Appearance appearance);
    ~FlightWindow();
    FlightWindow(const FlightWindow&) = delete;
    FlightWindow& operator=(const FlightWindow&) = delete;

    void place(Appearance appearance);
    const Appearance& appearance() const;
    // In global y-up points, as the window system placed it.
    Rect frame() const;
    QWidget& widget();

private:
    class Window;
    std::unique_ptr<Window> window_;
};

} // namespace tavlo::ui
