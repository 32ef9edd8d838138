// The user's own acts in the panel window, for a panel a program opened, whose sensitive clips
// stay back until the user acts in it (PanelModel::releasesSensitiveClips): a key typed or a
// mouse button pressed in the window by the user's own hands (UserHands), after the window
// appeared. A key that repeats was held down from before; a key or a click another program posted
// through XTEST (xdotool, a script) is no hand's, and neither is a press whose source was not
// heard. Where the source cannot be told (no XInput 2, a Wayland session) only keys count.
//
// Watches every widget of the window through an application-wide event filter, so a hosted field
// that has the focus is heard as well; the sources of presses are heard only while the window
// shows for a panel that waits. Main thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace tavlo {

class UserHands;

class PanelUserActs final : public QObject {
public:
    // `awaits` tells whether an act is still wanted, `acted` hears of one.
    PanelUserActs(QWidget& window, std::function<bool()> awaits, std::function<void()> acted, std::shared_ptr<UserHands> hands);
    ~PanelUserActs() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listen(bool on);

    QPointer<QWidget> window_;
    std::function<bool()> awaits_;
    std::function<void()> acted_;
    std::shared_ptr<UserHands> hands_;
    bool listening_ = false;
};

} // namespace tavlo
