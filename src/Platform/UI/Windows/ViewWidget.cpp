// Laying out and painting on Qt's paint events, and turning Qt's events into the router's.
#include "Platform/UI/Windows/ViewWidget.h"

#include "Platform/Desktop/X11SelectionTypes.h"
#include "Platform/UI/DragDrop/DropDelegate.h"
#include "Platform/UI/DragDrop/DropTarget.h"
#include "Platform/UI/DragDrop/DragContent.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Windows/Hosted.h"
#include "Platform/UI/Accessibility/QtAccessibleViewWidget.h"
#include "Platform/UI/DragDrop/QtDragMimeData.h"
#include "Platform/UI/DragDrop/QtDragStarter.h"
#include "Platform/UI/Input/KeyRecording.h"
#include "Platform/UI/Input/QtKeyPress.h"
#include "Platform/UI/Controls/QtMenu.h"
#include "Platform/UI/Drawing/QtPainter.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/Input/ScrollWheelEvent.h"
#include "Platform/UI/ViewNode.h"
#include "Platform/UI/Windows/WindowHandle.h"
#include "Platform/UI/Windows/WidgetWindowPlacement.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDropEvent>
#include <QInputDevice>
#include <QMimeData>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QPainter>
#include <QRegion>
#include <QStyleHints>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace tavlo::ui {
namespace {

// How far one notch of a mouse wheel scrolls: three lines of text.
constexpr double pointsPerWheelNotch = 48;
// Qt's angle of one notch, in eighths of a degree.
constexpr double eighthsPerNotch = 120;

Point pointOf(const QPointF& position)
{
    return {position.x(), position.y()};
}

// The element that hosts `widget`, searched depth first where hosted widgets have been shown.
Element* hostingElement(Element& element, const QWidget* widget)
{
    if (!element.mayHold(NodeRoles::hostedWidget))
        return nullptr;
    if (hostedWidgetOf(element) == widget)
        return &element;
    for (const auto& child : element.children) {
        if (Element* found = hostingElement(*child, widget))
            return found;
    }
    return nullptr;
}

WindowHandle handleOf(const QWidget& widget)
{
    return WindowHandle{reinterpret_cast<std::uintptr_t>(widget.window())};
}

QRect enclosingPixelRect(Rect frame)
{
    return QRectF(frame.minX(), frame.minY(), frame.width(), frame.height()).toAlignedRect();
}

// A painting pass of its own costs about as much as painting this many pixels more (a window's
// rounded clip, for one, paints each pass into an image of its own and composites it).
constexpr double pixelsPerPass = 48 * 48;
// More areas than this are painted as the one area around them.
constexpr std::size_t separatePasses = 24;

// The pixels to repaint for the areas a change reached: each grown to whole pixels and by a pixel
// of antialiasing around it, and areas that lie close, whose pixels between cost less than a pass
// of their own, painted as one.
QRegion repaintRegion(const std::vector<QRectF>& areas)
{
    std::vector<QRect> rects;
    for (const QRectF& area : areas)
        rects.push_back(area.toAlignedRect().adjusted(-1, -1, 1, 1));
    const auto pixels = [](const QRect& rect) { return static_cast<double>(rect.width()) * rect.height(); };
    for (bool merged = rects.size() <= 4 * separatePasses; merged;) {
        merged = false;
        for (std::size_t first = 0; first < rects.size(); ++first) {
            for (std::size_t second = first + 1; second < rects.size(); ++second) {
                const QRect both = rects[first] | rects[second];
                if (pixels(both) > pixels(rects[first]) + pixels(rects[second]) + pixelsPerPass)
                    continue;
                rects[first] = both;
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(second));
                merged = true;
                second = first;
            }
        }
    }
    if (rects.size() > separatePasses) {
        QRect around;
        for (const QRect& rect : rects)
            around |= rect;
        return around;
    }
    QRegion region;
    for (const QRect& rect : rects)
        region |= rect;
    return region;
}

} // namespace

ViewWidget::ViewWidget(View root, MainExecutor& executor, const QtTextMeasurer& measurer, EnvironmentValues environment, QWidget* parent)
    : QWidget(parent), executor_(executor), measurer_(measurer),
      tree_(std::move(root), executor, measurer,
            environment.with(env::widgetHost, static_cast<QWidget*>(this)).with(env::window, handleOf(*this))),
      router_(tree_)
{
    setMouseTracking(true);
    placement_ = std::make_shared<WidgetWindowPlacement>(*this, measurer_);
    tree_.setEnvironment(env::windowPlacement, std::shared_ptr<WindowPlacement>(placement_));
    // A starter given by the caller (a test's recording one) stays.
    if (!environment[env::dragStarter])
        tree_.setEnvironment(env::dragStarter, std::shared_ptr<DragStarter>(std::make_shared<QtDragStarter>(*this, executor_)));
    setAcceptDrops(true);
    tree_.setFrameClock(&frameClock_);
    installQtAccessibilityFactory();
    tree_.setChangeHandler([this] { repaintChanges(); });
    tree_.focus().setChangeHandler([this](Element* focused) { followTreeFocus(focused); });
    // After the turn: a binding the move wrote may change what the region says of itself.
    tree_.focus().setReadingChangeHandler([this](Element* region) {
        QMetaObject::invokeMethod(
            this, [this, toKeyboardFocus = region == nullptr] { followReading(toKeyboardFocus); }, Qt::QueuedConnection);
    });
    router_.setTextSelectionChangeHandler([this] { repaintAll(); });
    qApp->installEventFilter(this);
}

Size ViewWidget::currentSize() const
{
    return {static_cast<double>(width()), static_cast<double>(height())};
}

void ViewWidget::layoutIfNeeded()
{
    tree_.setEnvironment(env::displayScale, devicePixelRatioF());
    if (tree_.isLaidOut() && laidOutSize_ == currentSize())
        return;
    relayout();
}

void ViewWidget::repaintChanges()
{
    layoutIfNeeded();
    // A hidden window draws nothing until shown, and then draws everything.
    if (!isVisible()) {
        repaintAll();
        return;
    }
    // The drawing is compared once, as the window is about to paint: the evaluations and layouts
    // one input starts (a geometry report, a scroll that reveals a row) draw nothing in between.
    if (std::exchange(drawingCompared_, false))
        QCoreApplication::postEvent(window(), new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

void ViewWidget::compareDrawing()
{
    if (std::exchange(drawingCompared_, true))
        return;
    layoutIfNeeded();
    Shown now{tree_.displayList(), currentSize(), devicePixelRatioF()};
    if (shown_ && shown_->size == now.size && shown_->scale == now.scale) {
        const QRegion changed = repaintRegion(changedAreas(shown_->list, now.list));
        if (!changed.isEmpty())
            update(changed);
    } else {
        update();
    }
    shown_ = std::move(now);
    shownIsCurrent_ = true;
}

void ViewWidget::repaintAll()
{
    shownIsCurrent_ = false;
    update();
}

void ViewWidget::relayout()
{
    shownIsCurrent_ = false;
    laidOutSize_ = currentSize();
    tree_.layout(Proposal::exactly(*laidOutSize_));
    cutFloatingViewsOutOfHostedWidgets(tree_.rootElement());
    sendAccessibilityChanges();
}

void ViewWidget::sendAccessibilityChanges()
{
    std::optional<AccessibilityElement> before = std::exchange(accessibility_, std::nullopt);
    if (QAccessible::isActive()) {
        accessibilityTree();
        if (before)
            static_cast<QtAccessibleViewWidget*>(QAccessible::queryAccessibleInterface(this))->sendChanges(*before);
    }
}

void ViewWidget::followReading(bool toKeyboardFocus)
{
    if (!QAccessible::isActive())
        return;
    sendAccessibilityChanges();
    if (!toKeyboardFocus)
        return;
    // The screen reader is left on the region it read: it hears the keyboard focus again, a hosted
    // field's (which Qt names focused only as it takes Qt's focus) or a drawn element's.
    QWidget* focused = window()->focusWidget();
    if (focused != nullptr && focused->parentWidget() == this) {
        QAccessibleEvent event(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    } else if (focused == this) {
        static_cast<QtAccessibleViewWidget*>(QAccessible::queryAccessibleInterface(this))->sendFocusOfFocusedElement();
    }
}

const AccessibilityElement& ViewWidget::accessibilityTree()
{
    layoutIfNeeded();
    if (!accessibility_)
        accessibility_ = tree_.accessibility();
    return *accessibility_;
}

void ViewWidget::paintEvent(QPaintEvent* event)
{
    // A paint the window asked for itself (an expose, a grab) draws the tree as it is now, and
    // what changed beyond its region is painted next.
    compareDrawing();
    layoutIfNeeded();
    if (!shown_ || !shownIsCurrent_) {
        shown_ = Shown{tree_.displayList(), currentSize(), devicePixelRatioF()};
        shownIsCurrent_ = true;
    }
    QPainter painter(this);
    QtPainter qtPainter(measurer_, caches_);
    // Qt clips the painting to the region; painting each of its rectangles apart leaves the pixels
    // between them alone. Rectangles of whole points are whole device pixels only at a whole scale,
    // where passes side by side never blend a pixel twice.
    const QRegion& region = event->region();
    const double scale = devicePixelRatioF();
    if (region.rectCount() <= 1 || region.rectCount() > static_cast<int>(separatePasses) || scale != std::round(scale)) {
        qtPainter.paint(painter, shown_->list, QRectF(event->rect()));
    } else {
        for (const QRect& rect : region) {
            painter.save();
            painter.setClipRect(rect, Qt::IntersectClip);
            qtPainter.paint(painter, shown_->list, QRectF(rect));
            painter.restore();
        }
    }
    if (!painted_) {
        painted_ = true;
        for (auto& action : std::exchange(firstFrameActions_, {}))
            executor_.execute(std::move(action));
    }
}

void ViewWidget::onFirstFrame(std::function<void()> action)
{
    if (painted_)
        executor_.execute(std::move(action));
    else
        firstFrameActions_.push_back(std::move(action));
}

bool ViewWidget::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        return showHelp(static_cast<QHelpEvent&>(*event));
    case QEvent::ParentChange:
        tree_.setEnvironment(env::window, handleOf(*this));
        break;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        followKeyWindow();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void ViewWidget::followKeyWindow()
{
    const bool isKey = isActiveWindow();
    if (isKey == isKeyWindow_)
        return;
    isKeyWindow_ = isKey;
    // Not laid out here: hosted widgets made now would be there for Qt to hand the focus to as it
    // activates the window. The handlers need the evaluated tree only.
    // X11 tells a window nothing of the keys held before it took the keyboard; ask the server.
    router_.keyWindowChanged(isKey, modifiersFromQt(QGuiApplication::queryKeyboardModifiers()));
    // A drawn element that took the focus before its window was active (a busy machine maps the
    // window late) was claimed while it could not say it was focused, so a screen reader passed
    // over it; Qt names a hosted widget's focus again as the window activates, and so do we.
    if (isKey && QAccessible::isActive() && window()->focusWidget() == this)
        static_cast<QtAccessibleViewWidget*>(QAccessible::queryAccessibleInterface(this))->sendFocusOfFocusedElement();
}

bool ViewWidget::showHelp(QHelpEvent& event)
{
    layoutIfNeeded();
    std::optional<EventRouter::Help> help = router_.helpAt(pointOf(event.pos()));
    if (!help) {
        QToolTip::hideText();
        event.ignore();
        return true;
    }
    QToolTip::showText(event.globalPos(), QString::fromStdString(help->text), this, enclosingPixelRect(help->frame));
    return true;
}

void ViewWidget::mouseMoveEvent(QMouseEvent* event)
{
    notePointer(*event);
    layoutIfNeeded();
    router_.pointerMoved(pointOf(event->position()));
}

void ViewWidget::endPointerGestures()
{
    router_.pointerReleasedElsewhere(pointOf(mapFromGlobal(QCursor::pos())));
}

void ViewWidget::mousePressEvent(QMouseEvent* event)
{
    notePointer(*event);
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    layoutIfNeeded();
    const Point point = pointOf(event->position());
    int count = 1;
    if (lastDoubleClick_
        && event->timestamp() - lastDoubleClick_->timestamp
            <= static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval())
        && std::hypot(point.x - lastDoubleClick_->point.x, point.y - lastDoubleClick_->point.y)
            <= QGuiApplication::styleHints()->startDragDistance())
        count = 3;
    lastDoubleClick_.reset();
    router_.pointerPressed(point, count, modifiersFromQt(event->modifiers()));
}

void ViewWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    notePointer(*event);
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    layoutIfNeeded();
    lastDoubleClick_ = DoubleClick{event->timestamp(), pointOf(event->position())};
    router_.pointerPressed(lastDoubleClick_->point, 2, modifiersFromQt(event->modifiers()));
}

void ViewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    notePointer(*event);
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    layoutIfNeeded();
    router_.pointerReleased(pointOf(event->position()), modifiersFromQt(event->modifiers()));
}

void ViewWidget::notePointer(const QMouseEvent& event)
{
    static_cast<WidgetWindowPlacement&>(*placement_).pointer = pointOf(event.globalPosition());
}

void ViewWidget::enterEvent(QEnterEvent* event)
{
    layoutIfNeeded();
    router_.pointerMoved(pointOf(event->position()));
}

void ViewWidget::leaveEvent(QEvent*)
{
    router_.pointerLeft();
}

void ViewWidget::wheelEvent(QWheelEvent* event)
{
    layoutIfNeeded();
    // A sideways wheel, or the wheel with Shift held, scrolls along the horizontal axis.
    const bool sideways = event->angleDelta().x() != 0 || (event->modifiers() & Qt::ShiftModifier) != 0;
    const QPoint pixels = event->pixelDelta();
    const QPoint angle = event->angleDelta();
    const int pixel = sideways && pixels.x() != 0 ? pixels.x() : pixels.y();
    const int eighths = sideways && angle.x() != 0 ? angle.x() : angle.y();
    double delta = pixels.isNull() ? -eighths / eighthsPerNotch * pointsPerWheelNotch : -pixel;
    if (!router_.wheel(pointOf(event->position()), delta, sideways ? ui::Axis::horizontal : ui::Axis::vertical)) {
        event->ignore();
        return;
    }
    relayout();
    repaintChanges();
}

void ViewWidget::contextMenuEvent(QContextMenuEvent* event)
{
    layoutIfNeeded();
    std::optional<std::vector<MenuItem>> items = router_.contextMenuAt(pointOf(event->pos()));
    if (!items) {
        event->ignore();
        return;
    }
    popUpMenu(*items, event->globalPos());
}

// Private types are read only from the drag object of a drag this process started. Public types
// answer by their MIME names and by the program's type identifiers for them.
DropInfo ViewWidget::dropInfoOf(const QDropEvent& event)
{
    layoutIfNeeded();
    const QMimeData* mime = event.mimeData();
    const auto* own = dynamic_cast<const QtDragMimeData*>(mime);
    std::vector<std::string> types;
    for (const QString& format : mime->formats()) {
        std::string type = format.toStdString();
        if (!DropInfo::isPrivateType(type))
            types.push_back(std::move(type));
    }
    std::unordered_map<std::string, std::string> targetOf;
    for (const X11SelectionTypes::OfferedType& offered : X11SelectionTypes::offeredTypes(types)) {
        if (std::ranges::find(types, offered.type) == types.end() && !offered.targets.empty()) {
            targetOf.emplace(offered.type, offered.targets.front());
            types.push_back(offered.type);
        }
    }
    if (own != nullptr) {
        for (std::string& type : own->content().privateTypes())
            types.push_back(std::move(type));
    }
    // The data object lives as long as the drag; readers ask only while the event is handled.
    const auto read = [mime, own, targetOf = std::move(targetOf)](const std::string& type) -> std::optional<std::string> {
        if (own != nullptr && own->content().hasPrivate(type))
            return own->content().privateData(type);
        const auto target = targetOf.find(type);
        const QByteArray bytes = mime->data(QString::fromStdString(target != targetOf.end() ? target->second : type));
        return bytes.toStdString();
    };
    return DropInfo(pointOf(event.position()), std::move(types), read, modifiersFromQt(event.modifiers()));
}

void ViewWidget::followDropDelegate(const std::optional<EventRouter::Drop>& drop, const DropInfo& info)
{
    const bool same = drop && drop->delegate && dropDelegate_ && drop->element->element == dropDelegate_->element->element;
    if (same) {
        dropDelegate_ = drop;
        return;
    }
    if (dropDelegate_) {
        const EventRouter::Drop old = *std::exchange(dropDelegate_, std::nullopt);
        if (old.delegate->dropExited)
            old.delegate->dropExited(info.at({info.location().x - old.origin.x, info.location().y - old.origin.y}));
    }
    if (!drop || !drop->delegate)
        return;
    dropDelegate_ = drop;
    if (drop->delegate->dropEntered)
        drop->delegate->dropEntered(info.at({info.location().x - drop->origin.x, info.location().y - drop->origin.y}));
}

void ViewWidget::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
    // Ignoring the enter would hide the drag's later moves from the widget: the view under the
    // pointer now may not be the one it is heading for.
    event->accept();
}

void ViewWidget::dragMoveEvent(QDragMoveEvent* event)
{
    const DropInfo info = dropInfoOf(*event);
    const bool own = event->source() != nullptr || dynamic_cast<const QtDragMimeData*>(event->mimeData()) != nullptr;
    const std::optional<EventRouter::Drop> drop = router_.dropAt(info.location(), info, own);
    followDropDelegate(drop, info);
    bool accepted = drop && drop->target;
    if (drop && drop->delegate) {
        const DropInfo local = info.at({info.location().x - drop->origin.x, info.location().y - drop->origin.y});
        accepted = drop->delegate->proposal(local) != DropOperation::forbidden;
    }
    if (!accepted) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ViewWidget::dragLeaveEvent(QDragLeaveEvent*)
{
    followDropDelegate(std::nullopt, DropInfo({}, {}, nullptr));
}

void ViewWidget::dropEvent(QDropEvent* event)
{
    const DropInfo info = dropInfoOf(*event);
    const bool own = event->source() != nullptr || dynamic_cast<const QtDragMimeData*>(event->mimeData()) != nullptr;
    const std::optional<EventRouter::Drop> drop = router_.dropAt(info.location(), info, own);
    bool taken = false;
    if (drop && drop->target) {
        const std::optional<std::string> data = info.data(drop->type);
        followDropDelegate(std::nullopt, info);
        taken = drop->target->perform(drop->type, data.value_or(std::string()));
    } else if (drop && drop->delegate) {
        // The delegate hears the drop, not an exit.
        dropDelegate_.reset();
        const DropInfo local = info.at({info.location().x - drop->origin.x, info.location().y - drop->origin.y});
        taken = drop->delegate->performDrop && drop->delegate->performDrop(local);
    } else {
        followDropDelegate(std::nullopt, info);
    }
    if (!taken) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

bool ViewWidget::filterWheel(QWidget& receiver, QWheelEvent& event)
{
    // Qt offers a wheel event the children ignore to each parent in turn: monitors see it once.
    const WheelSeen seen{&event, event.timestamp(), event.angleDelta(), event.pixelDelta()};
    const bool propagated = lastWheel_ == seen && lastWheelReceiver_ != &receiver;
    lastWheel_ = seen;
    lastWheelReceiver_ = &receiver;
    if (propagated)
        return false;
    layoutIfNeeded();
    const QPoint pixel = event.pixelDelta();
    const QPoint angle = event.angleDelta();
    const bool touchpad = event.device() != nullptr && event.device()->type() == QInputDevice::DeviceType::TouchPad;
    ScrollWheelEvent wheel{.location = pointOf(receiver.mapTo(this, event.position())),
                           .deltaX = ScrollWheelEvent::pointsOf(pixel.x(), angle.x()),
                           .deltaY = ScrollWheelEvent::pointsOf(pixel.y(), angle.y()),
                           .isPrecise =
                               ScrollWheelEvent::precise(touchpad, event.phase() != Qt::NoScrollPhase,
                                                         {double(pixel.x()), double(pixel.y())}, {double(angle.x()), double(angle.y())}),
                           .inverted = event.inverted()};
    switch (event.phase()) {
    case Qt::ScrollBegin:
        wheel.phase = ScrollWheelEvent::Phase::began;
        break;
    case Qt::ScrollUpdate:
        wheel.phase = ScrollWheelEvent::Phase::changed;
        break;
    case Qt::ScrollEnd:
        wheel.phase = ScrollWheelEvent::Phase::ended;
        break;
    case Qt::ScrollMomentum:
        wheel.phase = ScrollWheelEvent::Phase::momentum;
        break;
    case Qt::NoScrollPhase:
        break;
    }
    if (!router_.windowScrollWheel(wheel))
        return false;
    relayout();
    repaintChanges();
    return true;
}

bool ViewWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::UpdateRequest) {
        if (watched == window())
            compareDrawing();
        return false;
    }
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && widget->parentWidget() == this)
            followQtFocus(*widget, event->type() == QEvent::FocusIn);
        return false;
    }
    if (event->type() == QEvent::Wheel) {
        auto* receiver = qobject_cast<QWidget*>(watched);
        if (receiver == nullptr || receiver->window() != window() || (receiver != this && !isAncestorOf(receiver)))
            return false;
        return filterWheel(*receiver, static_cast<QWheelEvent&>(*event));
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto* receiver = qobject_cast<QWidget*>(watched);
    if (receiver == nullptr || receiver->window() != window())
        return false;
    return filterKey(*receiver, static_cast<QKeyEvent&>(*event));
}

void ViewWidget::followTreeFocus(Element* focused)
{
    // A focused text field is the focusable view's element or one of its only descendants.
    for (Element* element = focused; element != nullptr;
         element = element->children.size() == 1 ? element->children.front().get() : nullptr) {
        if (QWidget* hosted = hostedWidgetOf(*element)) {
            // Qt's styles draw a check box's or a pop-up's focus frame only after the keyboard
            // moved the focus, which Qt learns from its own Tab handling alone; a click on the
            // widget clears the mark again as Qt's own focus change.
            if (routingKeyPress_)
                window()->setAttribute(Qt::WA_KeyboardFocusChange);
            if (!hosted->hasFocus())
                hosted->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // Taken even while the window is inactive, so that activating it later does not hand Qt's
    // focus to the first hosted widget instead.
    if (focused == nullptr && (QApplication::focusWidget() == nullptr || QApplication::focusWidget()->parentWidget() != this))
        return;
    if (focused != nullptr)
        takeKeyboardForDrawnElement(*this);
    else
        setFocus(Qt::OtherFocusReason);
}

void ViewWidget::followQtFocus(QWidget& hosted, bool focusIn)
{
    Element& root = tree_.rootElement();
    if (focusIn) {
        if (Element* element = hostingElement(root, &hosted))
            tree_.focus().focusAt(root, *element);
        return;
    }
    // Qt names the new focus widget before telling the old one it lost the focus. Another
    // window, this widget or another hosted one is the tree's own business.
    QWidget* now = QApplication::focusWidget();
    if (now == nullptr || now->window() != window() || now == this || now->parentWidget() == this)
        return;
    for (Element* element = hostingElement(root, &hosted); element != nullptr; element = element->parent) {
        if (element == tree_.focus().focused()) {
            tree_.focus().clear(root);
            return;
        }
    }
}

bool ViewWidget::filterKey(QWidget& receiver, QKeyEvent& event)
{
    // A key event climbs from the focused widget to its parents, through this filter each time;
    // only its first delivery counts. The window's own focus widget receives it first: the
    // application's is none while the window holds the keyboard without being the active window
    // (the panel), and a key the field takes (Ctrl+E ends its line) would then never be seen here.
    QWidget* focused = window()->focusWidget();
    if (&receiver != (focused != nullptr ? focused : window()))
        return false;
    // A shortcut field that records takes every key, modifiers included, before any handler here.
    if (KeyRecording::isRecordingIn(focused))
        return false;
    if (std::optional<EventModifiers> held = modifierKeysAfter(event)) {
        layoutIfNeeded();
        router_.modifierKeysChanged(*held);
        return false;
    }
    if (focused != nullptr && focused->property(composingProperty).toBool())
        return false;
    if (focused != nullptr && event.type() == QEvent::KeyPress && event.matches(QKeySequence::Copy)
        && focused->property(copiesSelectionProperty).toBool())
        return false;
    std::optional<KeyPress> press = keyPressFromQt(event);
    if (!press)
        return false;
    layoutIfNeeded();
    const bool outerRouting = std::exchange(routingKeyPress_, true);
    const bool handled = router_.keyPressed(*press);
    routingKeyPress_ = outerRouting;
    return handled;
}

} // namespace tavlo::ui
