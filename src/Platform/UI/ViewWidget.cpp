// Laying out and painting on Qt's paint events, and turning Qt's events into the router's.
#include "Platform/UI/ViewWidget.h"

#include "Platform/UI/DropTarget.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Hosted.h"
#include "Platform/UI/QtAccessibleViewWidget.h"
#include "Platform/UI/QtKeyPress.h"
#include "Platform/UI/QtMenu.h"
#include "Platform/UI/QtPainter.h"
#include "Platform/UI/QtTextMeasurer.h"
#include "Platform/UI/WindowHandle.h"
#include "Platform/UI/WidgetWindowPlacement.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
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

#include <cmath>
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

// The element that hosts `widget`, searched depth first.
Element* hostingElement(Element& element, const QWidget* widget)
{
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
    setAcceptDrops(true);
    tree_.setFrameClock(&frameClock_);
    installQtAccessibilityFactory();
    tree_.setChangeHandler([this] {
        layoutIfNeeded();
        update();
    });
    tree_.focus().setChangeHandler([this](Element* focused) { followTreeFocus(focused); });
    router_.setTextSelectionChangeHandler([this] { update(); });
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

void ViewWidget::relayout()
{
    laidOutSize_ = currentSize();
    tree_.layout(Proposal::exactly(*laidOutSize_));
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
    QPainter painter(this);
    QtPainter(measurer_, caches_).paint(painter, tree_.displayList(), QRectF(event->rect()));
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
    update();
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

// A drag that Qt started in this process has a source object; one from another application has none.
std::optional<EventRouter::Drop> ViewWidget::dropAt(const QDropEvent& event)
{
    layoutIfNeeded();
    std::vector<std::string> offered;
    for (const QString& format : event.mimeData()->formats())
        offered.push_back(format.toStdString());
    return router_.dropAt(pointOf(event.position()), offered, event.source() != nullptr);
}

void ViewWidget::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void ViewWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (!dropAt(*event)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ViewWidget::dropEvent(QDropEvent* event)
{
    const std::optional<EventRouter::Drop> drop = dropAt(*event);
    const QByteArray data = drop ? event->mimeData()->data(QString::fromStdString(drop->type)) : QByteArray();
    if (!drop || !drop->target->perform(drop->type, data.toStdString())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

bool ViewWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && widget->parentWidget() == this)
            followQtFocus(*widget, event->type() == QEvent::FocusIn);
        return false;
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
    // only its first delivery counts.
    QWidget* focused = QApplication::focusWidget();
    if (&receiver != (focused != nullptr ? focused : window()))
        return false;
    if (std::optional<EventModifiers> held = modifierKeysAfter(event)) {
        layoutIfNeeded();
        router_.modifierKeysChanged(*held);
        return false;
    }
    if (focused != nullptr && focused->property(composingProperty).toBool())
        return false;
    std::optional<KeyPress> press = keyPressFromQt(event);
    if (!press)
        return false;
    layoutIfNeeded();
    return router_.keyPressed(*press);
}

} // namespace tavlo::ui
