#include "Platform/UI/ViewWindow.h"

#include "Platform/UI/QtTextMeasurer.h"
#include "Platform/UI/ViewWidget.h"
#include "Platform/UI/X11WindowProperties.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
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
    static const QtTextMeasurer* const measurer = new QtTextMeasurer();
    return *measurer;
}

QSize qtSize(Size size)
{
    return QSize(static_cast<int>(std::ceil(size.width)), static_cast<int>(std::ceil(size.height)));
}

} // namespace

class ViewWindow::Window final : public QWidget {
public:
    Window(View root, MainExecutor& executor, Configuration configuration)
        : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint),
          onClose_(std::move(configuration.onClose))
    {
        setWindowTitle(QString::fromStdString(configuration.title));
        setObjectName(QString::fromStdString(configuration.identifier));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        content_ = new ViewWidget(std::move(root), executor, sharedMeasurer(), std::move(configuration.environment), this);
        layout->addWidget(content_);
        setMinimumSize(qtSize(configuration.minimumContentSize));
        resize(qtSize(configuration.contentSize));
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect centred(QPoint(), size());
            centred.moveCenter(screen->availableGeometry().center());
            move(centred.topLeft());
        }
        winId();
        windowHandle()->setObjectName(objectName());
        X11WindowProperties::setRole(*windowHandle(), configuration.identifier);
    }

    ViewWidget& content() { return *content_; }
    // Set while the close event runs, when the owner may destroy the window from its callback.
    bool isClosing() const { return closing_; }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->accept();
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
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->raise();
    window_->activateWindow();
}

void ViewWindow::close()
{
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
