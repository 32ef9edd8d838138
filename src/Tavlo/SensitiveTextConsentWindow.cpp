#include "Tavlo/SensitiveTextConsentWindow.h"

#include "Tavlo/AppStrings.h"
#include "Tavlo/HandInputGate.h"
#include "Tavlo/SensitiveTextConsentView.h"
#include "Tavlo/UserHands.h"
#include "TavloAppCore/SensitiveTextConsent.h"

#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/Windows/ViewWidget.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include <cmath>

namespace tavlo {

namespace {

// The prompt for one program, answered only by the user's own hands; the window manager's close
// button denies.
class ConsentPrompt final : public QWidget {
public:
    ConsentPrompt(std::shared_ptr<SensitiveTextConsent> consent, AutomationCaller caller, MainExecutor& main,
                  ui::EnvironmentValues environment, const std::shared_ptr<UserHands>& hands)
        : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint), consent_(consent)
    {
        setWindowTitle(QString::fromStdString(AppStrings::text("app.consent.window.title")));
        setObjectName("TavloSensitiveTextConsent");
        auto* content = new ui::ViewWidget(SensitiveTextConsentView{std::move(consent), std::move(caller), !hands->tellsSources()}, main,
                                           ui::QtTextMeasurer::shared(), std::move(environment), this);
        content->setObjectName("SensitiveTextConsentView");
        // After the view, whose own filter of keys would otherwise run first.
        new HandInputGate(*this, hands);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
        const ui::Size size = content->tree().layout({std::nullopt, std::nullopt});
        setFixedSize(static_cast<int>(std::ceil(size.width)), static_cast<int>(std::ceil(size.height)));
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // An answered prompt is closed by the window itself once the question is gone.
        if (consent_->question.get())
            consent_->answer(SensitiveTextConsent::Answer::deny);
        QWidget::closeEvent(event);
    }

private:
    std::shared_ptr<SensitiveTextConsent> consent_;
};

} // namespace

SensitiveTextConsentWindow::SensitiveTextConsentWindow(std::shared_ptr<SensitiveTextConsent> consent, MainExecutor& main,
                                                       ui::EnvironmentValues environment, std::shared_ptr<UserHands> hands)
    : consent_(std::move(consent)), main_(main), environment_(std::move(environment)),
      hands_(hands ? std::move(hands) : UserHands::ofThisSession())
{
    consent_->canAsk = true;
    subscription_ = consent_->question.observe([this](const std::optional<AutomationCaller>&) { follow(); });
    follow();
}

SensitiveTextConsentWindow::~SensitiveTextConsentWindow()
{
    consent_->canAsk = false;
    delete window_;
}

void SensitiveTextConsentWindow::follow()
{
    if (window_) {
        // It may be closing itself (its close button denied): it goes once that event is done.
        window_->hide();
        window_->deleteLater();
        window_ = nullptr;
    }
    const std::optional<AutomationCaller> caller = consent_->question.get();
    if (!caller)
        return;
    window_ = new ConsentPrompt(consent_, *caller, main_, environment_, hands_);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

} // namespace tavlo
