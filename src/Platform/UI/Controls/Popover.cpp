// The popover's window lives in the presenting element's state, so it goes when the presenting view
// leaves. Layout only records what to show; the window is opened, moved and filled on the main
// executor afterwards, since a layout may run inside a paint event, where no window may open.
#include "Platform/UI/Controls/Popover.h"

#include "Platform/UI/Element.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/FocusManager.h"
#include "Platform/UI/Input/FocusNodes.h"
#include "Platform/UI/Windows/Hosted.h"
#include "Platform/UI/Drawing/Path.h"
#include "Platform/UI/Drawing/QtPainter.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/ViewNode.h"
#include "Platform/UI/Windows/ViewWidget.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace tavlo::ui {
namespace {

constexpr double arrowLength = 8;
constexpr double arrowHalfWidth = 9;
constexpr double bubbleRadius = 10;
// How far the arrow's base reaches into the bubble, so the two fill as one.
constexpr double arrowOverlap = 1;

// The side of the anchor the popover opens on, on screen.
enum class Side { top, bottom, left, right };

Side sideOf(Edge edge, LayoutDirection direction)
{
    const bool mirrored = direction == LayoutDirection::rightToLeft;
    switch (edge) {
    case Edge::top:
        return Side::top;
    case Edge::bottom:
        return Side::bottom;
    case Edge::leading:
        return mirrored ? Side::right : Side::left;
    case Edge::trailing:
        return mirrored ? Side::left : Side::right;
    }
    return Side::bottom;
}

Side opposite(Side side)
{
    switch (side) {
    case Side::top:
        return Side::bottom;
    case Side::bottom:
        return Side::top;
    case Side::left:
        return Side::right;
    case Side::right:
        return Side::left;
    }
    return side;
}

bool isVertical(Side side)
{
    return side == Side::top || side == Side::bottom;
}

// Where the window goes on screen and where along its edge the arrow's tip is (window points).
struct Placement {
    QRectF window;
    Side side;
    double arrowCenter;
};

QRectF windowBeside(const QRectF& anchor, QSizeF size, Side side)
{
    switch (side) {
    case Side::top:
        return {anchor.center().x() - size.width() / 2, anchor.top() - size.height(), size.width(), size.height()};
    case Side::bottom:
        return {anchor.center().x() - size.width() / 2, anchor.bottom(), size.width(), size.height()};
    case Side::left:
        return {anchor.left() - size.width(), anchor.center().y() - size.height() / 2, size.width(), size.height()};
    case Side::right:
        return {anchor.right(), anchor.center().y() - size.height() / 2, size.width(), size.height()};
    }
    return {};
}

Placement placementFor(const QRectF& anchor, QSizeF size, Side preferred, const QRectF& screen)
{
    Side side = preferred;
    if (!screen.contains(windowBeside(anchor, size, side)) && screen.contains(windowBeside(anchor, size, opposite(side))))
        side = opposite(side);
    QRectF window = windowBeside(anchor, size, side);
    // Kept on the screen along the edge; the arrow still points at the anchor's middle.
    if (isVertical(side))
        window.moveLeft(std::clamp(window.left(), screen.left(), std::max(screen.left(), screen.right() - size.width())));
    else
        window.moveTop(std::clamp(window.top(), screen.top(), std::max(screen.top(), screen.bottom() - size.height())));
    const double along = isVertical(side) ? anchor.center().x() - window.left() : anchor.center().y() - window.top();
    const double extent = isVertical(side) ? size.width() : size.height();
    const double margin = bubbleRadius + arrowHalfWidth;
    return {window, side, std::clamp(along, std::min(margin, extent / 2), std::max(extent - margin, extent / 2))};
}

// The first view in the tree's order that a click would focus: a field, never a button, which a
// stray Enter would press instead of the default action.
Element* firstClickFocusable(Element& element)
{
    if (const auto* target = dynamic_cast<const FocusTargetNode*>(element.node.get()); target != nullptr && target->isFocusable()
        && allows(target->interactions(), FocusInteractions::click) && element.environment[env::isEnabled])
        return &element;
    for (const auto& child : element.children) {
        if (Element* found = firstClickFocusable(*child))
            return found;
    }
    return nullptr;
}

EdgeInsets arrowRoom(Side side, LayoutDirection direction)
{
    const bool mirrored = direction == LayoutDirection::rightToLeft;
    // The arrow is on the window's edge that faces the anchor.
    switch (side) {
    case Side::bottom:
        return {.top = arrowLength};
    case Side::top:
        return {.bottom = arrowLength};
    case Side::right:
        return mirrored ? EdgeInsets{.trailing = arrowLength} : EdgeInsets{.leading = arrowLength};
    case Side::left:
        return mirrored ? EdgeInsets{.leading = arrowLength} : EdgeInsets{.trailing = arrowLength};
    }
    return {};
}

// The bubble and its arrow in window points, clockwise on screen.
Path bubblePath(QSizeF size, Side side, double arrowCenter)
{
    const double width = size.width(), height = size.height();
    Path path;
    switch (side) {
    case Side::bottom:
        path.addRoundedRect({{0, arrowLength}, {width, height - arrowLength}}, bubbleRadius);
        path.moveTo({arrowCenter - arrowHalfWidth, arrowLength + arrowOverlap});
        path.lineTo({arrowCenter, 0});
        path.lineTo({arrowCenter + arrowHalfWidth, arrowLength + arrowOverlap});
        break;
    case Side::top:
        path.addRoundedRect({{0, 0}, {width, height - arrowLength}}, bubbleRadius);
        path.moveTo({arrowCenter + arrowHalfWidth, height - arrowLength - arrowOverlap});
        path.lineTo({arrowCenter, height});
        path.lineTo({arrowCenter - arrowHalfWidth, height - arrowLength - arrowOverlap});
        break;
    case Side::right:
        path.addRoundedRect({{arrowLength, 0}, {width - arrowLength, height}}, bubbleRadius);
        path.moveTo({arrowLength + arrowOverlap, arrowCenter + arrowHalfWidth});
        path.lineTo({0, arrowCenter});
        path.lineTo({arrowLength + arrowOverlap, arrowCenter - arrowHalfWidth});
        break;
    case Side::left:
        path.addRoundedRect({{0, 0}, {width - arrowLength, height}}, bubbleRadius);
        path.moveTo({width - arrowLength - arrowOverlap, arrowCenter - arrowHalfWidth});
        path.lineTo({width, arrowCenter});
        path.lineTo({width - arrowLength - arrowOverlap, arrowCenter + arrowHalfWidth});
        break;
    }
    path.closeSubpath();
    return path;
}

// The desktop's popup surfaces: a light or dark sheet with a hairline edge.
Color bubbleFill(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? Color{0.17, 0.17, 0.18} : Color{0.98, 0.98, 0.98};
}

Color bubbleEdge(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? Color{1, 1, 1, 0.18} : Color{0, 0, 0, 0.18};
}

// What the latest layout of the presenting tree asked to show.
struct Request {
    View content;
    Rect anchor;
    Side side = Side::bottom;
    EnvironmentValues environment;
    std::function<void()> onDismiss;
    bool takesKeyboard = true;
};

// A tool window rather than a Qt popup: assistive technologies list no popup windows, so the
// content would go unheard. It closes itself on a press anywhere else in the application and when
// another window takes the keyboard from it, as a popup would. Like a popup it bypasses the window
// manager, which would otherwise stack it under a panel that raises itself on taking the keyboard
// back from a menu.
class PopoverWindow final : public QWidget {
public:
    PopoverWindow(ViewWidget& host, const EnvironmentValues& environment, bool takesKeyboard)
        : QWidget(&host,
                  Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint
                      | Qt::NoDropShadowWindowHint),
          content_(new ViewWidget(View(), host.executor(), host.measurer(), environment, this)), takesKeyboard_(takesKeyboard)
    {
        setWindowFlag(Qt::WindowDoesNotAcceptFocus, !takesKeyboard);
        setAttribute(Qt::WA_ShowWithoutActivating, !takesKeyboard);
        setObjectName("popover");
        content_->setObjectName("popover.content");
        setAttribute(Qt::WA_TranslucentBackground);
        content_->setAttribute(Qt::WA_TranslucentBackground);
        qApp->installEventFilter(this);
    }

    ViewWidget& content() { return *content_; }
    // Heard once each time the user closes the window; never when the presenter closes it.
    std::function<void()> onClosedByUser;
    bool closingQuietly = false;
    // The presenting window's widget that had the keyboard when the popover took it: a text field,
    // or a view widget whose tree still knows which of its views had the focus.
    QPointer<QWidget> returnFocus;

    bool hadKeyboard() const { return isActiveWindow() || wasActive_; }

    // The keyboard goes back to the presenting window and to the widget there that had it, as
    // from a popup: the control that opened the popover, or the field the user was typing in.
    static void giveKeyboardBack(QWidget* presenting, const QPointer<QWidget>& focus)
    {
        // A window that went away meanwhile (a panel hidden under its popover) is not brought back.
        if (presenting == nullptr || !presenting->isVisible())
            return;
        presenting->activateWindow();
        if (focus != nullptr && focus->window() == presenting && focus->isVisible())
            focus->setFocus(Qt::PopupFocusReason);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() != Qt::Key_Escape) {
            QWidget::keyPressEvent(event);
            return;
        }
        event->accept();
        closeGivingKeyboardBack();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::NonClientAreaMouseButtonPress;
        if (press && isVisible()) {
            const auto* widget = qobject_cast<QWidget*>(watched);
            // A menu opened from the content takes every press while it shows; they are the menu's.
            if (widget != nullptr && !holds(widget->window()) && widget->window()->windowType() != Qt::Popup)
                closeGivingKeyboardBack();
        }
        return false;
    }

    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() != QEvent::ActivationChange)
            return;
        // A platform that activates every window it shows gets the keyboard handed straight back.
        if (isActiveWindow() && !takesKeyboard_) {
            parentWidget()->window()->activateWindow();
            return;
        }
        if (wasActive_ && !isActiveWindow() && isVisible() && !holds(QApplication::activeWindow()))
            close();
        // Taking the keyboard may have the window manager raise the presenting window over it.
        if (isActiveWindow())
            QTimer::singleShot(0, this, [this] { raise(); });
        wasActive_ = isActiveWindow();
    }

    void hideEvent(QHideEvent* event) override
    {
        QWidget::hideEvent(event);
        if (givesKeyboardBack_)
            giveKeyboardBack(parentWidget()->window(), returnFocus);
        givesKeyboardBack_ = false;
        if (closingQuietly || !onClosedByUser)
            return;
        const std::function<void()> heard = onClosedByUser;
        heard();
    }

private:
    // Closed by Esc or a press elsewhere in the application: the application keeps the keyboard.
    // Closed because another window took the keyboard, it stays with that window.
    void closeGivingKeyboardBack()
    {
        givesKeyboardBack_ = hadKeyboard();
        close();
    }

    // Whether `window` is this one or a popover opened from inside it, at any depth: pressing in it
    // or giving it the keyboard stays inside this popover.
    bool holds(const QWidget* window) const
    {
        for (const QWidget* shown = window; shown != nullptr;
             shown = shown->parentWidget() != nullptr ? shown->parentWidget()->window() : nullptr) {
            if (shown == this)
                return true;
        }
        return false;
    }

    ViewWidget* content_;
    bool takesKeyboard_;
    bool wasActive_ = false;
    bool givesKeyboardBack_ = false;
};

// Opens, follows and closes one presenting view's window.
class Presenter final : public std::enable_shared_from_this<Presenter> {
public:
    ~Presenter() { closeQuietly(); }

    // Records what to show and shows it after the pass.
    void request(ViewWidget& host, Request request)
    {
        host_ = &host;
        request_ = std::move(request);
        if (scheduled_)
            return;
        scheduled_ = true;
        host.executor().execute([weak = weak_from_this()] {
            if (const std::shared_ptr<Presenter> self = weak.lock())
                self->show();
        });
    }

    // Closing by the presenter (a Cancel or Save inside, or Esc the content takes as Cancel) gives
    // the keyboard back as a close by the user does.
    void presentationCleared()
    {
        dismissedByUser_ = false;
        request_.reset();
        shown_.reset();
        if (window_ == nullptr || !window_->hadKeyboard()) {
            closeQuietly();
            return;
        }
        const QPointer<QWidget> presenting = window_->parentWidget()->window();
        const QPointer<QWidget> focus = window_->returnFocus;
        closeQuietly();
        // After the pass that cleared it: a layout may run inside a paint event.
        if (host_ != nullptr)
            host_->executor().execute([presenting, focus] { PopoverWindow::giveKeyboardBack(presenting.data(), focus); });
    }

    bool wasDismissedByUser() const { return dismissedByUser_; }

private:
    void show()
    {
        scheduled_ = false;
        if (!request_ || host_ == nullptr || dismissedByUser_)
            return;
        if (window_ == nullptr) {
            window_ = new PopoverWindow(*host_, request_->environment, request_->takesKeyboard);
            window_->onClosedByUser = [weak = weak_from_this()] {
                if (const std::shared_ptr<Presenter> self = weak.lock())
                    self->closedByUser();
            };
        }
        if (window_->isVisible() && shown_ && shown_->anchor == request_->anchor && shown_->side == request_->side
            && shown_->content == request_->content)
            return;
        shown_ = Shown{request_->content, request_->anchor, request_->side};
        ViewWidget& content = window_->content();
        const LayoutDirection direction = request_->environment[env::layoutDirection];
        const QRectF anchor(host_->mapToGlobal(QPointF(request_->anchor.minX(), request_->anchor.minY())),
                            QSizeF(request_->anchor.width(), request_->anchor.height()));
        // A window of its own: a focusable view around the presenter takes no focus for the buttons here.
        const View ownFocus = request_->content.environment(env::isInsideFocusModifier, false);
        const View padded = ownFocus.padding(arrowRoom(request_->side, direction));
        content.tree().setRoot(padded);
        const Size ideal = content.tree().layout(Proposal{});
        const QSizeF size(std::ceil(ideal.width), std::ceil(ideal.height));
        const QScreen* screen = host_->screen() != nullptr ? host_->screen() : QGuiApplication::primaryScreen();
        const QRectF available =
            screen != nullptr ? QRectF(screen->availableGeometry()) : QRectF(anchor.center(), QSizeF(0, 0)).adjusted(-1e6, -1e6, 1e6, 1e6);
        const Placement placement = placementFor(anchor, size, request_->side, available);

        const Path outline = bubblePath(size, placement.side, placement.arrowCenter);
        const ColorScheme scheme = request_->environment[env::colorScheme];
        content.tree().setRoot(
            ownFocus.padding(arrowRoom(placement.side, direction))
                .background(PathShape(outline).fill(bubbleFill(scheme)), Alignment::topLeading)
                // The edge is drawn over the content but takes no press, which would
                // otherwise never reach the content under it.
                .overlay(PathShape(outline).stroke(bubbleEdge(scheme), 1).allowsHitTesting(false), Alignment::topLeading));
        window_->setGeometry(placement.window.toAlignedRect());
        content.setGeometry(QRect(QPoint(0, 0), placement.window.toAlignedRect().size()));
        // The window's shape: the bubble and its arrow.
        window_->setMask(qtRegion(outline));
        if (window_->isVisible())
            return;
        window_->show();
        window_->raise();
        if (!request_->takesKeyboard)
            return;
        window_->returnFocus = host_->window()->focusWidget();
        window_->activateWindow();
        content.setFocus(Qt::PopupFocusReason);
        content.layoutIfNeeded();
        Element& root = content.tree().rootElement();
        if (content.tree().focus().focused() == nullptr) {
            if (Element* field = firstClickFocusable(root))
                content.tree().focus().focusAt(root, *field);
        }
    }

    void closedByUser()
    {
        dismissedByUser_ = true;
        if (request_ && request_->onDismiss) {
            const std::function<void()> dismiss = request_->onDismiss;
            dismiss();
        }
    }

    void closeQuietly()
    {
        if (window_ == nullptr)
            return;
        window_->closingQuietly = true;
        delete window_.data();
    }

    QPointer<ViewWidget> host_;
    // Guarded: the host deletes the window with itself when it goes first.
    QPointer<PopoverWindow> window_;
    std::optional<Request> request_;
    // What the window shows now, so a layout of the presenting tree that changed none of it (a
    // frame of an animation elsewhere) costs nothing here.
    struct Shown {
        View content;
        Rect anchor;
        Side side;
    };
    std::optional<Shown> shown_;
    bool scheduled_ = false;
    bool dismissedByUser_ = false;
};

struct PopoverState final : ElementState {
    std::shared_ptr<Presenter> presenter = std::make_shared<Presenter>();
};

class PopoverNode final : public PassThroughNode {
public:
    PopoverNode(View anchor, Popover popover) : PassThroughNode(std::move(anchor)), popover_(std::move(popover)) { }

    void place(Element& element, Rect frame, LayoutPass& pass) const override
    {
        PassThroughNode::place(element, frame, pass);
        if (!popover_.isPresented) {
            if (const auto* shown = element.existingState<PopoverState>())
                shown->presenter->presentationCleared();
            return;
        }
        auto& state = element.state<PopoverState>();
        auto* host = dynamic_cast<ViewWidget*>(element.environment[env::widgetHost]);
        if (host == nullptr || state.presenter->wasDismissedByUser())
            return;
        state.presenter->request(*host,
                                 Request{.content = popover_.content,
                                         .anchor = frame,
                                         .side = sideOf(popover_.arrowEdge, element.environment[env::layoutDirection]),
                                         .environment = element.environment,
                                         .onDismiss = popover_.onDismiss,
                                         .takesKeyboard = popover_.takesKeyboard});
    }

private:
    Popover popover_;
};

} // namespace

View presentingPopover(View anchor, Popover popover)
{
    return View(std::make_shared<const PopoverNode>(std::move(anchor), std::move(popover)));
}

} // namespace tavlo::ui
