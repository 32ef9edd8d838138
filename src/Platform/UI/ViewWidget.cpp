// Laying out and painting on Qt's paint events, and turning Qt's events into the router's.
#include "Platform/UI/ViewWidget.h"

#include "Platform/Desktop/X11SelectionTypes.h"
#include "Platform/UI/DropDelegate.h"
#include "Platform/UI/DropTarget.h"
#include "Platform/UI/DragContent.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Hosted.h"
#include "Platform/UI/QtAccessibleViewWidget.h"
#include "Platform/UI/QtDragMimeData.h"
#include "Platform/UI/QtDragStarter.h"
#include "Platform/UI/KeyRecording.h"
#include "Platform/UI/QtKeyPress.h"
#include "Platform/UI/QtMenu.h"
#include "Platform/UI/QtPainter.h"
#include "Platform/UI/QtTextMeasurer.h"
#include "Platform/UI/ScrollWheelEvent.h"
#include "Platform/UI/ViewNode.h"
#include "Platform/UI/WindowHandle.h"
#include "Platform/UI/WidgetWindowPlacement.h"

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

} // namespace

ViewWidget::ViewWidget(View root, MainExecutor& executor, const QtTextMeasurer& measurer, EnvironmentValues environment, QWidget* parent)
    : QWidget(parent),
      executor_(executor),
      measurer_(measurer),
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

void ViewWidget::repaintChanges(const QRegion& painting)
{
    layoutIfNeeded();
    // A hidden window draws nothing until shown, and then draws everything.
    if (!isVisible() && painting.isEmpty()) {
        repaintAll();
        return;
    }
    Shown now{tree_.displayList(), currentSize(), devicePixelRatioF()};
    QRegion changed = rect();
    if (shown_ && shown_->size == now.size && shown_->scale == now.scale) {
        // Antialiased edges reach into the pixels around what the items cover.
        const QRectF reach = changedArea(shown_->list, now.list);
        changed = reach.isEmpty() ? QRegion() : QRegion(reach.toAlignedRect().adjusted(-1, -1, 1, 1));
    }
    if (const QRegion unpainted = changed.subtracted(painting); !unpainted.isEmpty())
        update(unpainted);
    shown_ = std::move(now);
    shownIsCurrent_ = true;
}

void ViewWidget::repaintWhenSettled()
{
    executor_.execute([widget = QPointer<ViewWidget>(this)] {
        if (widget == nullptr)
            return;
        if (widget->tree_.evaluationQueued()) {
            widget->repaintWhenSettled();
            return;
        }
        if (!widget->shownIsCurrent_)
            widget->repaintChanges();
    });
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
    std::optional<AccessibilityElement> before = std::exchange(accessibility_, std::nullopt);
    if (QAccessible::isActive()) {
        accessibilityTree();
        if (before)
            static_cast<QtAccessibleViewWidget*>(QAccessible::queryAccessibleInterface(this))->sendChanges(*before);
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
    layoutIfNeeded();
    // A scroll waiting for its repaint (or anything drawn differently since) is repainted, beyond
    // what this paint covers, by a paint asked for now.
    if (!shown_ || !shownIsCurrent_)
        repaintChanges(event->region());
    QPainter painter(this);
    QtPainter(measurer_, caches_).paint(painter, shown_->list, QRectF(event->rect()));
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
    if (lastDoubleClick_ && event->timestamp() - lastDoubleClick_->timestamp <= static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval())
        && std::hypot(point.x - lastDoubleClick_->point.x, point.y - lastDoubleClick_->point.y) <= QGuiApplication::styleHints()->startDragDistance())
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
    // Only what scrolled is drawn anew: repainting the whole window for each wheel event of a
    // shelf cost its static bars as much again as the lane.
    repaintWhenSettled();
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
                           .isPrecise = ScrollWheelEvent::precise(touchpad, event.phase() != Qt::NoScrollPhase, {double(pixel.x()), double(pixel.y())}, {double(angle.x()), double(angle.y())}),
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
    repaintAll();
    return true;
}

bool ViewWidget::eventFilter(QObject* watched, QEvent* event)
{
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
    for (Element* element = focused; element != nullptr; element = element->children.size() == 1 ? element->children.front().get() : nullptr) {
        if (QWidget* hosted = hostedWidgetOf(*element)) {
            if (!hosted->hasFocus())
                hosted->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // Taken even while the window is inactive, so that activating it later does not hand Qt's
    // focus to the first hosted widget instead.
    if (focused != nullptr || (QApplication::focusWidget() != nullptr && QApplication::focusWidget()->parentWidget() == this))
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
    return router_.keyPressed(*press);
}

} // namespace tavlo::ui
