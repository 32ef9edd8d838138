// Lets into the window of a trust prompt only what the user's own hands do (UserHands): a key that
// another program posted goes nowhere, with its release, and so does a posted click. No click
// answers the prompt in the first moment (`settleTime`) after it showed, moved or came to the
// front, so that a click already on its way to where the window now stands cannot land on one of
// its buttons. Where the source of a press cannot be told, no click reaches the window at all: the
// prompt is answered with the keyboard, and says so.
//
// Watches the window's every widget through an application-wide event filter, made after the
// window's content, since the filter installed last runs first (a view's own filter of keys
// would otherwise take them before the gate), and hears the sources of presses while the window
// lives. Main thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <set>

namespace tavlo {

class UserHands;

class HandInputGate final : public QObject {
public:
    static constexpr std::chrono::milliseconds settleTime{500};
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Lives with the window; made after its content. `clock` empty: the steady clock.
    HandInputGate(QWidget& window, std::shared_ptr<UserHands> hands, Clock clock = {});
    ~HandInputGate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the event is kept from the window.
    bool holdsBack(QEvent& event);

    QPointer<QWidget> window_;
    std::shared_ptr<UserHands> hands_;
    Clock clock_;
    std::chrono::steady_clock::time_point settledAt_;
    // What was held back, so that its release is too.
    std::set<quint32> keys_;
    Qt::MouseButtons buttons_;
};

} // namespace tavlo
