/*
 * Shows a window with a single button that finishes onboarding and starts capture. The button and
 * the window manager both end in the window's close event, which queues the close action for a
 * later turn of the event loop. The window deletes itself on closing, so the controller watches it
 * through a QPointer and tests that before use. The app model is held weakly and may be gone by
 * the time the button is pressed.
 */
#include "Tavlo/OnboardingWindowController.h"

#include "Tavlo/AppStrings.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/OnboardingModel.h"

#include <QGuiApplication>
#include <QObject>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace tavlo {

namespace {

// Runs the close action when the window is closed, whoever closes it.
class OnboardingWindow final : public QWidget {
public:
    explicit OnboardingWindow(std::function<void()> closeAction)
        : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), closeAction_(std::move(closeAction))
    {
        setAttribute(Qt::WA_DeleteOnClose);
    }

protected:
    // Empties closeAction_ while taking it, so a second close event finds nothing to run.
    void closeEvent(QCloseEvent* event) override
    {
        QWidget::closeEvent(event);
        // The action may release the controller, which owns this window: it runs after the event.
        if (auto action = std::exchange(closeAction_, nullptr))
            QTimer::singleShot(0, std::move(action));
    }

private:
    std::function<void()> closeAction_;
};

// Takes the model by value: the coroutine's frame then owns a reference until start() finishes,
// even if the controller goes first.
Task<void> startCapture(std::shared_ptr<CaptureStatusModel> capture)
{
    co_await capture->start();
}

} // namespace

OnboardingWindowController::Texts OnboardingWindowController::Texts::standard()
{
    return {AppStrings::text("app.window.onboarding.title"), AppStrings::text("app.onboarding.start")};
}

OnboardingWindowController::OnboardingWindowController(std::shared_ptr<AppModel> app, OnboardingEntry entry,
                                                       OnboardingContext context, std::function<void()> closeAction,
                                                       Texts texts, MainExecutor& main)
    : entry(std::move(entry)), context(std::move(context)), app_(app), main_(main),
      window_(new OnboardingWindow(std::move(closeAction)))
{
    window_->setWindowTitle(QString::fromStdString(texts.title));
    window_->setObjectName("TavloOnboarding");
    auto* layout = new QVBoxLayout(window_);
    auto* start = new QPushButton(QString::fromStdString(texts.startCapturing), window_);
    start->setObjectName(startButtonName);
    start->setDefault(true);
    layout->addWidget(start);
    QObject::connect(start, &QPushButton::clicked, window_, [this] { startCapturing(); });
    window_->resize(480, 320);
}

OnboardingWindowController::~OnboardingWindowController()
{
    // Deletion is deferred because the destructor may run while one of the window's own events is
    // being handled. The pointer is already null when the window closed and deleted itself.
    if (window_)
        window_->deleteLater();
}

void OnboardingWindowController::show()
{
    if (!window_)
        return;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centres the frame including its decorations. Without decorations, a 480 by 320 window on
        // a 1920 by 1040 area at the origin lands at (720, 360).
        QRect frame = window_->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window_->move(frame.topLeft());
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void OnboardingWindowController::startCapturing()
{
    if (const std::shared_ptr<AppModel> app = app_.lock()) {
        app->onboarding->finish(std::nullopt);
        // Detached, so closing the window below does not end the start of capture.
        spawnDetached(main_, startCapture(app->capture));
    }
    // Outside the block above, so the window closes even when the app model is gone.
    if (window_)
        window_->close();
}

} // namespace tavlo
