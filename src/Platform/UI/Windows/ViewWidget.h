// A Qt widget that shows a view tree and hands it the window's events. The one Qt-facing header
// for windowing; everything else of the layer is Qt-free.
//
// - Drawing: the tree is laid out for the widget's size when it changed, evaluated anew or scrolled,
//   drawn at the screen's device pixel ratio (which it also writes as the tree's display scale), and
//   repainted when the tree changes on its own or the wheel scrolls it: only where its drawing
//   changed, when the widget's size and scale stayed the same, compared once as the window is
//   about to paint however many changes came since its last paint.
// - Pointer: mouse moves, presses, double clicks, releases, the wheel, entering and leaving go to
//   the tree's event router (EventRouter.h) in points; so do tooltips (QToolTip) and context menus
//   (QMenu at the pointer).
// - Keys: a filter on the application sees each key event meant for this widget's window before
//   the focused widget does, and offers key presses to the tree (EventRouter.h: monitors, the focus
//   chain, the focus keys), swallowing those it consumes, and modifier keys as changes of the held
//   modifiers. While a hosted field composes input, or a shortcut field records (KeyCatcher.h),
//   keys go to it untouched.
// - Focus (Focus.h): when the tree's focus moves to a hosted widget, that widget takes Qt's focus;
//   when it moves to another view, this widget takes it. A hosted widget that takes Qt's focus
//   itself (a click in a text field) focuses its view, and one that loses it to a widget outside
//   the tree in the same window leaves no view focused. Assistive technologies hear the focused
//   element through the accessibility bridge.
// - Window: the tree reads its window's handle (WindowHandle.h), written anew when the widget moves
//   into another window, and hears the window take and lose the keyboard with the modifiers held
//   then (View::onKeyWindowChange).
// - Drags: over the window, drop targets and drop delegates (DropTarget.h, DropDelegate.h) hear
//   the drag through a DropInfo that reads private types only from drags this process started;
//   the widget writes its drag starter (QtDragStarter.h) into the environment.
// - The wheel: before a view scrolls, every window wheel monitor of the tree sees each wheel
//   event meant for this widget's window (its hosted widgets' too) and may consume it.
// - Hosted widgets (Hosted.h) are children of this widget, placed after each layout.
// - Animations run on a QtFrameClock that ticks only while something animates.
#pragma once

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/UI/DragDrop/DropInfo.h"
#include "Platform/UI/EnvironmentValues.h"
#include "Platform/UI/Input/EventRouter.h"
#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Drawing/PaintCaches.h"
#include "Platform/UI/Animation/QtFrameClock.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewTree.h"

#include <QPoint>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QHelpEvent;
class QKeyEvent;
class QWheelEvent;
class QMouseEvent;

namespace tavlo::ui {

class QtTextMeasurer;
class WindowPlacement;

class ViewWidget : public QWidget {
public:
    // The executor and measurer must outlive the widget; the application's executor is a
    // QtMainExecutor, so what the tree queues runs in Qt's event loop.
    ViewWidget(View root, MainExecutor& executor, const QtTextMeasurer& measurer, EnvironmentValues environment = {},
               QWidget* parent = nullptr);

    ViewTree& tree() { return tree_; }
    // What the widget's tree runs and measures with, for windows it opens (popovers).
    MainExecutor& executor() const { return executor_; }
    const QtTextMeasurer& measurer() const { return measurer_; }
    // Lays the tree out now if it is not laid out for the widget's current size.
    void layoutIfNeeded();
    // The accessibility tree of what the widget shows, built when asked after each layout. While
    // an assistive technology listens it is built after every layout, and what changed is sent.
    const AccessibilityElement& accessibilityTree();

    // Runs `action` on the main executor once, after the widget's first frame has been painted
    // (at once when it already has been).
    void onFirstFrame(std::function<void()> action);
    // The button went up where this widget did not see it (a drag out of the window took the
    // release): the press and its drags end without a tap.
    void endPointerGestures();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void notePointer(const QMouseEvent& event);
    Size currentSize() const;
    void relayout();
    // Tells assistive technologies what changed in the accessibility tree since it was last built.
    void sendAccessibilityChanges();
    // After the reading focus moved to `region`, or back to the keyboard focus (null).
    void followReading(bool toKeyboardFocus);
    // After the tree changed on its own or scrolled: lays it out and asks the window for an update,
    // before which its drawing is compared (`compareDrawing`).
    void repaintChanges();
    // Asks Qt to repaint where the tree's drawing changed since it was last compared, once for all
    // the changes since.
    void compareDrawing();
    // After a change this widget does not compare drawings for: asks Qt to repaint it all.
    void repaintAll();
    bool showHelp(QHelpEvent& event);
    DropInfo dropInfoOf(const QDropEvent& event);
    // Moves the drag's delegate to `drop` (exits the old one, enters the new one).
    void followDropDelegate(const std::optional<EventRouter::Drop>& drop, const DropInfo& info);
    bool filterWheel(QWidget& receiver, QWheelEvent& event);
    bool filterKey(QWidget& receiver, QKeyEvent& event);
    void followTreeFocus(Element* focused);
    void followQtFocus(QWidget& hosted, bool focusIn);
    // Tells the tree when the window takes or loses the keyboard.
    void followKeyWindow();

    MainExecutor& executor_;
    const QtTextMeasurer& measurer_;
    QtFrameClock frameClock_;
    ViewTree tree_;
    EventRouter router_;
    PaintCaches caches_;
    std::optional<Size> laidOutSize_;
    // What the next paint draws (the latest drawing asked for, or painted), while `shownIsCurrent_`
    // says that the tree has not changed since; at the size and scale it was made for.
    struct Shown {
        DisplayList list;
        Size size;
        double scale = 1;
    };
    std::optional<Shown> shown_;
    bool shownIsCurrent_ = false;
    // Whether the tree's drawing has been compared with `shown_` since the tree last changed.
    bool drawingCompared_ = true;
    std::optional<AccessibilityElement> accessibility_;
    // The drop delegate a drag is over, with its element and origin.
    std::optional<EventRouter::Drop> dropDelegate_;
    struct WheelSeen {
        const void* event = nullptr;
        quint64 timestamp = 0;
        QPoint angle;
        QPoint pixel;
        bool operator==(const WheelSeen&) const = default;
    };
    std::optional<WheelSeen> lastWheel_;
    const QWidget* lastWheelReceiver_ = nullptr;
    bool painted_ = false;
    bool isKeyWindow_ = false;
    // While a key press is routed: a focus it moves is the keyboard's, which Qt's styles mark.
    bool routingKeyPress_ = false;
    std::vector<std::function<void()>> firstFrameActions_;
    // Qt reports the second click of a double click but not the third: a press soon after a
    // double click, near it, is a triple click.
    struct DoubleClick {
        quint64 timestamp;
        Point point;
    };
    std::optional<DoubleClick> lastDoubleClick_;
    // Where the window lies and the pointer last was, for views that move the window.
    std::shared_ptr<WindowPlacement> placement_;
};

} // namespace tavlo::ui
