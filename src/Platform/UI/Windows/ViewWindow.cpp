/*
 * Builds the application's ordinary windows as a handle, ViewWindow, around a private QWidget that
 * stacks an optional toolbar over a ViewWidget. The constructor sets the whole window up while it
 * is still hidden: widgets first, then size, then place, then the native window and its X11 role.
 * Later calls on the handle are forwarded to that widget. However closing starts, it ends in the
 * widget's closeEvent, which runs the owner's callback. That callback may destroy the handle, so
 * the closing flag decides whether the widget is deleted at once or later.
 */
#include "Platform/UI/Windows/ViewWindow.h"

#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/Layout/ScreenCoordinates.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "Platform/UI/Windows/X11WindowProperties.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>
#include <QWidget>

#include <cmath>

namespace tavlo::ui {
namespace {

// One measurer for every view window, made with the first and kept for the process: text shaped
// for one window is shaped for all.
const QtTextMeasurer& sharedMeasurer()
{
    // Held by a pointer that is not deleted, so no static destructor can take the measurer from a
    // window still alive at exit.
    static const QtTextMeasurer* const measurer = new QtTextMeasurer();
    return *measurer;
}

// The screen under a global y-up point, else the primary one.
QScreen* screenAt(const std::optional<Point>& point)
{
    // Null when there is no screen at all, so the caller must check the result.
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!point || primary == nullptr)
        return primary;
    const QRect bounds = primary->geometry();
    // The bottom edge is y plus height, because QRect::bottom() would be one less: a primary
    // screen 1080 high at y 0 gives 1080, not 1079.
    const ScreenCoordinates coordinates{static_cast<double>(bounds.x()), static_cast<double>(bounds.y() + bounds.height())};
    // The rectangle has no size, so its converted origin is the point itself.
    const Point onScreen = coordinates.toWindowSystem(Rect{*point, {0, 0}}).origin;
    // Qt finds no screen for a point in a gap between screens or beyond them; the primary one then
    // stands in.
    QScreen* found = QGuiApplication::screenAt(QPoint(static_cast<int>(onScreen.x), static_cast<int>(onScreen.y)));
    return found != nullptr ? found : primary;
}

// Rounds up so that a fractional size is not cut: 300.2 by 200 becomes 301 by 200.
QSize qtSize(Size size)
{
    return QSize(static_cast<int>(std::ceil(size.width)), static_cast<int>(std::ceil(size.height)));
}

} // namespace

class ViewWindow::Window final : public QWidget {
public:
    // Only `onClose` is moved out here; the body still reads the other members of the
    // configuration, so they must stay intact until used.
    Window(View root, MainExecutor& executor, Configuration configuration)
        : QWidget(nullptr,
                  Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint
                      | (configuration.keepsAboveOthers ? Qt::WindowStaysOnTopHint : Qt::WindowFlags())),
          onClose_(std::move(configuration.onClose))
    {
        if (configuration.closesOnEscape) {
            // A window shortcut, so that Esc closes the window whichever of its views has the keys.
            auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
            escape->setContext(Qt::WindowShortcut);
            QObject::connect(escape, &QShortcut::activated, this, [this] { close(); });
        }
        setWindowTitle(QString::fromStdString(configuration.title));
        setObjectName(QString::fromStdString(configuration.identifier));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        if (!configuration.toolbar.empty())
            layout->addWidget(toolbar(configuration.toolbar));
        content_ = new ViewWidget(std::move(root), executor, sharedMeasurer(), std::move(configuration.environment), this);
        layout->addWidget(content_);
        setMinimumSize(qtSize(configuration.minimumContentSize));
        // With a toolbar the layout holds two items and the toolbar is the first, so its height is
        // added to leave the view tree its full size: content 300 high under a toolbar of 40 opens
        // at 340.
        resize(qtSize(configuration.contentSize) + QSize(0, layout->count() > 1 ? layout->itemAt(0)->sizeHint().height() : 0));
        if (const QScreen* screen = screenAt(configuration.screenPoint)) {
            // Comes after the resize, because centring uses the size the window really got, which
            // the minimum may have enlarged.
            QRect centred(QPoint(), size());
            centred.moveCenter(screen->availableGeometry().center());
            move(centred.topLeft());
        }
        // Asking for the id makes Qt create the native window now. Without it windowHandle() would
        // still be null for a window not yet shown, and the next two lines dereference it.
        winId();
        windowHandle()->setObjectName(objectName());
        X11WindowProperties::setRole(*windowHandle(), configuration.identifier);
    }

    ViewWidget& content() { return *content_; }

    QToolBar* toolbar(const std::vector<ToolbarButton>& buttons)
    {
        auto* bar = new QToolBar(this);
        bar->setObjectName(QStringLiteral("toolbar"));
        bar->setMovable(false);
        // The empty expanding widget takes the spare width and so pushes the buttons to the
        // trailing end.
        auto* spacer = new QWidget(bar);
        spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        bar->addWidget(spacer);
        for (const ToolbarButton& each : buttons) {
            auto* button = new QPushButton(QString::fromStdString(each.title), bar);
            button->setDefault(each.prominent);
            // Keeps a button from becoming the default one merely by having the focus.
            button->setAutoDefault(false);
            // A click leaves the focus where it was, for example in a text field; the Tab key
            // still reaches the button.
            button->setFocusPolicy(Qt::TabFocus);
            // The action is copied into the connection, as the configuration is gone once the
            // constructor returns. An empty action must be skipped, since calling an empty
            // std::function throws.
            QObject::connect(button, &QPushButton::clicked, button, [action = each.action] {
                if (action)
                    action();
            });
            bar->addWidget(button);
        }
        return bar;
    }
    // Set while the close event runs, when the owner may destroy the window from its callback.
    bool isClosing() const { return closing_; }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->accept();
        // Must be set before the callback, whose owner may run ~ViewWindow, which reads it.
        // Deleting the widget there directly would destroy `onClose_` and this object while both
        // are still running.
        closing_ = true;
        if (onClose_)
            onClose_();
    }

private:
    ViewWidget* content_;
    std::function<void()> onClose_;
    bool closing_ = false;
};

ViewWindow::ViewWindow(View root, MainExecutor& executor, Configuration configuration)
    : window_(new Window(std::move(root), executor, std::move(configuration)))
{
}

ViewWindow::~ViewWindow()
{
    // Takes the window off the screen at once even when its deletion is put off. Hiding sends no
    // close event, so destroying the handle does not call `onClose`.
    window_->hide();
    // Destroyed from its own close event, the widget goes once the event has been handled.
    if (window_->isClosing())
        window_->deleteLater();
    else
        delete window_;
}

void ViewWindow::bringForward()
{
    window_->show();
    // Clears only the minimised bit, so a maximised window comes back maximised.
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->raise();
    window_->activateWindow();
}

void ViewWindow::close()
{
    // The owner's callback runs inside this call and may destroy this object, so nothing after it
    // may touch a member.
    window_->close();
}

bool ViewWindow::isVisible() const
{
    return window_->isVisible();
}

Size ViewWindow::contentSize() const
{
    return Size{static_cast<double>(window_->width()), static_cast<double>(window_->height())};
}

void ViewWindow::resize(Size contentSize)
{
    window_->resize(qtSize(contentSize));
}

ViewWidget& ViewWindow::widget()
{
    return window_->content();
}

ViewTree& ViewWindow::tree()
{
    return window_->content().tree();
}

} // namespace tavlo::ui
