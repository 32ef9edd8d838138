// Routes pointer and key events through a laid-out view tree: what the window (ViewWidget.h)
// hands on from Qt, in root coordinates.
//
// - Hit testing asks the root for the deepest view at the point (ViewNode::hitTest: front to
//   back, content shapes, views that take no hits). That view and every view above it are under
//   the pointer. Frames are the layout's: offsets move where a view takes the pointer, while
//   rotations and scales, which only change drawing, do not.
// - Hover: each `onHover` view hears true when it comes under the pointer and false when it no
//   longer is, outer views entering first and inner views leaving first. A view inside another
//   keeps the outer one hovered.
// - Press and tap: a press goes to the innermost view under the pointer that handles presses or
//   taps. Its pressing handler follows whether the pointer is inside it while the button is down;
//   releasing inside runs its tap handler. A view in a disabled subtree takes the press and does
//   nothing with it.
// - Drags: every view under the pointer with a drag handler follows the press, whoever takes it:
//   it hears changes once the pointer moved its minimum distance (at once for 0), wherever the
//   pointer goes, and the end at release.
// - Selectable texts and links in text take the presses that reach them first
//   (TextSelectionTracker.h); the selection's "Copy" leads the context menu over it, and Ctrl+C
//   copies it when no key handler consumed the press.
// - The wheel scrolls the innermost scroll view under the pointer that can move.
// - Tooltips and context menus come from the innermost view under the pointer that has one.
// - A press also gives the keyboard focus to the innermost focusable view under the pointer when
//   that view takes the focus by click (Focus.h).
// - A key press goes, until a step consumes it (a handler returning true):
//   1. to every key monitor in the tree (View::onKeyMonitor, and the first turn of
//      WindowKeys.h), front to back: the window's own shortcuts, which see every key wherever the
//      focus is. A window's keys may leave the press to the focus instead: then it skips step 2b;
//   2. along the focus chain, to the key handlers (View::onKeyPress) of the focused view and then
//      of each view above it, innermost first (none when nothing has the focus);
//   2a. keyboard shortcuts (KeyboardShortcut.h) take their keys around step 2: Ctrl chords
//      before it, the others (Enter, Esc) after it; then the exit command (ExitCommand.h) of the
//      focused view or the nearest container above it takes Esc and Ctrl+.;
//   2b. to the window's keys after the focus (WindowKeys.h), front to back: a window's key map,
//      which must not take a key a focused view wants, though it takes a key before the focus keys;
//   3. to the focus keys: Tab and Shift+Tab, Ctrl+Tab and Ctrl+Shift+Tab, F6 and Shift+F6 move
//      the focus, or the section keys the reading focus over a window's regions (Focus.h),
//      consuming the press when there is a focusable view or a region to move to;
//   4. otherwise back to the window (ViewWidget), which lets Qt deliver it to the hosted widget
//      that has Qt's focus, such as a text field typing the character.
//   Modifier changes reach every modifier handler in the tree, and so does the window taking or
//   losing the keyboard every key-window handler.
// - Held modifiers: the router is the one place that knows which modifier keys the window holds
//   (`heldModifiers`). It learns them from each change of the modifier keys, from the window
//   taking the keyboard (X11 reports no change for keys already down then: the window asks the
//   server), and from each press and release of the pointer, whose events carry the server's own
//   state. A window that loses the keyboard holds nothing: it hears no release any more, and the
//   next press says what is really down. Modifier handlers hear each change as before and now;
//   a drag's changes carry what is held as the pointer moves.
//
// Handlers run synchronously, on the main executor, after the router has finished looking at the
// tree; what they change in state is evaluated at the next turn. The caller lays the tree out for
// its current size before handing an event on.
#pragma once

#include "Platform/UI/Element.h"
#include "Platform/UI/Input/EventModifiers.h"
#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Input/KeyPress.h"
#include "Platform/UI/Controls/MenuItem.h"
#include "Platform/UI/Text/TextSelectionTracker.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::ui {

class ViewTree;

class DropInfo;
struct DropDelegate;
struct DropTarget;
struct ScrollWheelEvent;

class EventRouter {
public:
    struct Help {
        std::string text;
        // The frame of the view that has it, in root coordinates: the tooltip stays while the
        // pointer is inside.
        Rect frame;
    };

    explicit EventRouter(ViewTree& tree) : tree_(tree) { }

    void pointerMoved(Point point);
    void pointerLeft();
    // `count` is 1 for a click, 2 for the second click of a double click.
    void pointerPressed(Point point, int count, EventModifiers modifiers);
    void pointerReleased(Point point, EventModifiers modifiers);
    // The button went up where the window did not see it (a drag out of the window took the
    // pointer): drags end, and the press ends without a tap.
    void pointerReleasedElsewhere(Point point);
    // Scrolls by `delta` points along `axis` (positive moves the content up or towards the leading
    // edge); false when nothing scrolled.
    bool wheel(Point point, double delta, Axis axis = Axis::vertical);

    std::optional<Help> helpAt(Point point);
    // The entries of the context menu at the point; none when no view there has a menu.
    std::optional<std::vector<MenuItem>> contextMenuAt(Point point);

    // The innermost view under the point that takes part in a drag of that origin: a simple
    // target that takes one of the carried types (`target`, with the type it takes), or a drop
    // delegate whose types the drag carries (`delegate`, with its element and the view's origin
    // in root coordinates); none when no view there does.
    struct Drop {
        std::shared_ptr<const DropTarget> target;
        std::string type;
        std::shared_ptr<const DropDelegate> delegate;
        std::shared_ptr<ElementReference> element;
        Point origin;
    };
    std::optional<Drop> dropAt(Point point, const DropInfo& info, bool startedInThisProcess);
    // The same for a drag known only by the types it carries.
    std::optional<Drop> dropAt(Point point, std::vector<std::string> offered, bool startedInThisProcess);

    // Offers a scroll-wheel event of the window (location in root coordinates) to every window
    // wheel monitor of the tree, front to back, each in its own coordinates, until one consumes it.
    bool windowScrollWheel(const ScrollWheelEvent& event);

    // Whether a key handler consumed the press.
    bool keyPressed(const KeyPress& press);
    void modifierKeysChanged(EventModifiers modifiers);
    EventModifiers heldModifiers() const { return held_; }
    // The window took or lost the keyboard; every key-window handler in the tree hears it.
    void keyWindowChanged(bool isKey, EventModifiers held);
    // Told after the text selection changed, so the window paints again.
    void setTextSelectionChangeHandler(std::function<void()> handler) { selection_.setChangeHandler(std::move(handler)); }

private:
    struct Press {
        std::shared_ptr<ElementReference> target;
        int count = 1;
        // Whether the pressing handler was last told the press is inside.
        bool showsPressed = false;
    };

    // A drag followed from the press, in the coordinates of the view it began on.
    struct Drag {
        Point origin;
        Point start;
        bool started = false;
        double minimumDistance = 0;
        std::function<void(Point, Point, EventModifiers)> changed;
        std::function<void(Point, Point)> ended;
    };

    // Handlers found, to be run once the router has finished looking at the tree.
    using Calls = std::vector<std::function<void()>>;

    // The view under the point and every view above it, innermost first.
    std::vector<Element*> underPointer(Point point);
    Calls updateHover(const std::vector<Element*>& under);
    void updatePress(const std::vector<Element*>& under, Calls& calls);
    void beginDrags(const std::vector<Element*>& under, Point point, Calls& calls);
    void moveDrags(Point point, Calls& calls);
    void endDrags(Point point, Calls& calls);

    ViewTree& tree_;
    std::vector<std::shared_ptr<ElementReference>> hovered_;
    std::optional<Press> press_;
    std::vector<Drag> drags_;
    EventModifiers held_;
    TextSelectionTracker selection_;
};

} // namespace tavlo::ui
