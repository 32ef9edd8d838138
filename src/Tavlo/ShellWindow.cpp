#include "Tavlo/ShellWindow.h"

#include "Platform/UI/Input/KeyRecording.h"
#include "Platform/UI/Windows/SwayWindowRules.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <sstream>

namespace tavlo {

namespace {

// Qt calls a plain widget a filler, even one that is a window: a screen reader then finds no
// window around the focused control, takes another of the application's windows (one not active)
// for it, and says nothing as the focus moves through this one. As a frame it is the window it is,
// active while it has the keyboard.
void announceShellWindowsAsWindows()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            if (auto* window = dynamic_cast<ShellWindow*>(object))
                return new QAccessibleWidget(window, QAccessible::Window);
            return nullptr;
        });
        return true;
    }();
    (void)installed;
}

} // namespace

ShellWindow::ShellWindow(Configuration configuration)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint),
      configuration_(std::move(configuration)), layout_(new QVBoxLayout(this))
{
    announceShellWindowsAsWindows();
    setWindowTitle(QString::fromStdString(configuration_.title));
    setObjectName(QString::fromStdString(configuration_.frameName));
    layout_->setContentsMargins(0, 0, 0, 0);
    setMinimumSize(configuration_.minimumContentSize);
    if (const auto frame = storedFrame()) {
        setGeometry(*frame);
    } else {
        resize(configuration_.contentSize);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect centred(QPoint(), configuration_.contentSize);
            centred.moveCenter(screen->availableGeometry().center());
            move(centred.topLeft());
        }
    }
    placed_ = true;
}

void ShellWindow::setContent(QWidget* content)
{
    if (content_) {
        layout_->removeWidget(content_);
        content_->deleteLater();
    }
    content_ = content;
    layout_->addWidget(content_);
    // A content that needs more room (Settings in a language with longer pane titles) is never
    // squeezed below it.
    setMinimumSize(configuration_.minimumContentSize.expandedTo(content_->minimumSize()));
}

void ShellWindow::bringForward()
{
    const bool maps = !isVisible();
    show();
    // A tiled sway workspace would cut the window below its minimum size.
    if (maps)
        ui::sway::floatWhenMapped(*windowHandle());
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void ShellWindow::closeEvent(QCloseEvent* event)
{
    storeFrame();
    // Closing only orders the window out; the shell keeps it for the next opening.
    hide();
    event->ignore();
}

void ShellWindow::keyPressEvent(QKeyEvent* event)
{
    // Keys reach the window only when the focused control left them unhandled.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier
        && !ui::KeyRecording::isRecordingIn(QApplication::focusWidget())) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ShellWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    storeFrame();
}

void ShellWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    storeFrame();
}

std::optional<QRect> ShellWindow::storedFrame() const
{
    if (!configuration_.frames)
        return std::nullopt;
    const auto value = configuration_.frames->object(frameKey(configuration_.frameName));
    const std::string* text = value ? value->string() : nullptr;
    if (!text)
        return std::nullopt;
    std::istringstream fields(*text);
    int x = 0, y = 0, width = 0, height = 0;
    if (!(fields >> x >> y >> width >> height) || width <= 0 || height <= 0)
        return std::nullopt;
    return QRect(x, y, std::max(width, configuration_.minimumContentSize.width()),
                 std::max(height, configuration_.minimumContentSize.height()));
}

void ShellWindow::storeFrame()
{
    if (!configuration_.frames || !placed_ || !isVisible())
        return;
    const QRect frame = geometry();
    configuration_.frames->set(std::to_string(frame.x()) + " " + std::to_string(frame.y()) + " " + std::to_string(frame.width()) + " "
                                   + std::to_string(frame.height()),
                               frameKey(configuration_.frameName));
}

} // namespace tavlo
