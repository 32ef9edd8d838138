// The window of the sensitive-text prompt: shown, in front of every other window, while the consent
// model has a question, with the view for that program; gone as soon as the question is settled
// (answered, or out of time). Only the user's own hands answer it (HandInputGate): what another
// program posts, and a click in its first moment on the screen, reach none of its buttons.
// Closing it with the window manager is a denial. Main thread only.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "Platform/UI/EnvironmentValues.h"

#include <QWidget>

#include <memory>

namespace tavlo {

class MainExecutor;
class SensitiveTextConsent;
class UserHands;

class SensitiveTextConsentWindow {
public:
    // Tells the model it can ask; `main` must outlive the window. `hands` null: this session's.
    SensitiveTextConsentWindow(std::shared_ptr<SensitiveTextConsent> consent, MainExecutor& main, ui::EnvironmentValues environment = {},
                               std::shared_ptr<UserHands> hands = nullptr);
    ~SensitiveTextConsentWindow();
    SensitiveTextConsentWindow(const SensitiveTextConsentWindow&) = delete;
    SensitiveTextConsentWindow& operator=(const SensitiveTextConsentWindow&) = delete;

    // The window shown now; null while there is no question.
    QWidget* window() const { return window_; }

private:
    void follow();

    std::shared_ptr<SensitiveTextConsent> consent_;
    MainExecutor& main_;
    ui::EnvironmentValues environment_;
    std::shared_ptr<UserHands> hands_;
    QWidget* window_ = nullptr;
    Subscription subscription_;
};

} // namespace tavlo
