/*
 * Builds the onboarding window around a new flow, places it on screen, and answers where its
 * practice field and bottom bar are. Closing runs in a loop of callbacks: the flow closes the
 * window through a guarded pointer, the close event calls the controller, and the controller
 * clears up and posts the shell's action. The controller owns the window and deletes it itself, so
 * callbacks that hold the bare controller must end with it.
 */
#include "TavloOnboardingUI/OnboardingWindowController.h"

#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OnboardingModel.h"
#include "TavloOnboardingUI/MenuBarArrowWindow.h"
#include "TavloOnboardingUI/OnboardingFlow.h"
#include "TavloOnboardingUI/OnboardingLocalizer.h"
#include "TavloOnboardingUI/OnboardingView.h"
#include "TavloSystem/ScreenRect.h"
#include "TavloWindowing/ScreenCoordinates.h"

#include "Platform/Text/MessageLanguage.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/Windows/ViewWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace tavlo {

namespace {

// Tells the controller before the window closes, whoever closes it.
class OnboardingWindow final : public QWidget {
public:
    explicit OnboardingWindow(std::function<void()> willClose)
        : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
          willClose_(std::move(willClose))
    {
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The base class handles the event first. Taking the callback out of the member before
        // calling it means that a second close event finds nothing left to run.
        QWidget::closeEvent(event);
        if (auto action = std::exchange(willClose_, nullptr))
            action();
    }

private:
    std::function<void()> willClose_;
};

} // namespace

// The model is taken from the application model here, before the body moves that pointer into the
// flow. The reference is weak, so the controller's own member does not prolong the model's life.
OnboardingWindowController::OnboardingWindowController(std::shared_ptr<AppModel> app, OnboardingEntry entry, OnboardingContext context,
                                                       std::function<void()> onClose, MainExecutor& main, ContinuousClock& clock,
                                                       ui::EnvironmentValues environment)
    : onClose_(std::move(onClose)), onboarding_(app->onboarding)
{
    window_ = new OnboardingWindow([this] { windowWillClose(); });
    window_->setObjectName("TavloOnboarding");
    window_->setWindowTitle(
        QString::fromStdString(OnboardingLocalizer::standard(MessageLanguage::locale()).text("onboarding.window.title")));
    // The flow can have other owners and outlast the window, so its close callback holds a
    // QPointer, which turns null when the window is deleted.
    flow_ = OnboardingFlow::make(
        std::move(app), std::move(entry), std::move(context),
        [window = QPointer<QWidget>(window_)] {
            if (window)
                window->close();
        },
        main);
    flow_->presentMenuBarArrow = [&main, &clock](const ScreenRect& frame) {
        const QScreen* primary = QGuiApplication::primaryScreen();
        if (!primary)
            return;
        const QRect screen = primary->geometry();
        // The point passed is the lower left corner of the primary screen: a geometry at (0, 0)
        // sized 1920 by 1080 gives 0 and 1080. QRect::bottom() would give 1079.
        MenuBarArrowWindow::present(frame, ScreenCoordinates{double(screen.x()), double(screen.y() + screen.height())}, main, clock);
    };
    // Set before the content is created and laid out, so that a frame reported during the first
    // layout is kept.
    flow_->bottomBarPlaced = [this](const ui::Rect& frame) { bottomBar_ = frame; };
    content_ = new ui::ViewWidget(OnboardingView{flow_}, main, measurer(), std::move(environment), window_);
    content_->setObjectName("OnboardingView");
    auto* layout = new QVBoxLayout(window_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content_);
    // The height the content asks for at the fixed width, within the window's bounds.
    const ui::Size ideal = content_->tree().layout({OnboardingView::windowSize.width, std::nullopt});
    // An ideal height of 480 becomes 540, 570 stays, and 700 becomes 600. The size is fixed once
    // here; a later step does not resize the window.
    const double height = std::clamp(ideal.height, OnboardingView::windowSize.height, OnboardingView::maximumHeight);
    window_->setFixedSize(static_cast<int>(OnboardingView::windowSize.width), static_cast<int>(height));
    // The window is the connection's context object, so Qt drops the connection when the window is
    // destroyed and the raw pointer in the lambda is not used after that.
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, window_, [window = window_.data()](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && window->isVisible() && !window->isMinimized())
            window->raise();
    });
}

OnboardingWindowController::~OnboardingWindowController()
{
    // At once, not later: the window's views hold the flow and through it the application model,
    // which must go while the executor it runs on still exists. The shell releases the controller
    // after the close event, never inside one of the window's own events.
    delete window_.data();
    // The flow may live on with another owner, and this callback holds the bare controller.
    flow_->bottomBarPlaced = nullptr;
}

const OnboardingEntry& OnboardingWindowController::entry() const
{
    return flow_->entry;
}

const OnboardingContext& OnboardingWindowController::context() const
{
    return flow_->context;
}

void OnboardingWindowController::show()
{
    if (!window_)
        return;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The frame geometry includes the title bar, and move() places the frame's corner, so the
        // window is centred with its decoration.
        QRect frame = window_->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window_->move(frame.topLeft());
    }
    // Also brings a minimized window back to its normal state.
    window_->showNormal();
    window_->raise();
    window_->activateWindow();
}

bool OnboardingWindowController::focusPracticeField() const
{
    if (!window_ || QApplication::activeWindow() != window_ || window_->isMinimized())
        return false;
    const OnboardingModel::Step step = flow_->app->onboarding->step.get();
    if (step != OnboardingModel::Step::practice && step != OnboardingModel::Step::accessibility)
        return false;
    // The field is the one line editor those steps show.
    for (QLineEdit* field : content_->findChildren<QLineEdit*>()) {
        if (!field->isVisible() || field->isReadOnly() || !field->isEnabled())
            continue;
        // Focus is requested only if missing, and the answer comes from asking the field again,
        // since a request may not take effect.
        if (!field->hasFocus())
            field->setFocus(Qt::OtherFocusReason);
        return field->hasFocus();
    }
    return false;
}

std::optional<ui::Rect> OnboardingWindowController::bottomBarOnScreen() const
{
    if (!window_ || !window_->isVisible() || window_->isMinimized() || !bottomBar_)
        return std::nullopt;
    // The stored frame is relative to the content, so its origin on screen is added at each call
    // and a moved window needs no update. With the content at (400, 200), a bar at (0, 460) is
    // reported at (400, 660).
    const QPoint origin = content_->mapToGlobal(QPoint(0, 0));
    return ui::Rect{{origin.x() + bottomBar_->minX(), origin.y() + bottomBar_->minY()}, bottomBar_->size};
}

void OnboardingWindowController::windowWillClose()
{
    // A finished onboarding keeps its clips, and a model that is already gone leaves nothing to
    // discard.
    if (const std::shared_ptr<OnboardingModel> onboarding = onboarding_.lock(); onboarding && !onboarding->isFinished.get())
        onboarding->discardSampleClips();
    // The action may release this controller, which owns the window: it runs after the event.
    if (auto action = std::exchange(onClose_, nullptr))
        QTimer::singleShot(0, std::move(action));
}

const ui::QtTextMeasurer& OnboardingWindowController::measurer()
{
    return ui::QtTextMeasurer::shared();
}

} // namespace tavlo
