// The user's own acts in the panel window, for a panel a program opened, whose sensitive clips
// stay back until the user acts in it (PanelModel::releasesSensitiveClips): a mouse button
// pressed in the window, or a key typed on a keyboard after the window appeared. A key that
// repeats was held down from before; a key another program posted through XTEST (xdotool, a
// script) is not the user's hand, as X11KeyOrigins tells; a press it has not seen counts as
// posted. Where the display has no XInput 2 the origin of a key cannot be told, and only clicks
// count.
//
// Watches every widget of the window through an application-wide event filter, so a hosted field
// that has the focus is heard as well; the origins of keys are listened to only while the window
// shows for a panel that waits. Main thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace tavlo {

class X11KeyOrigins;

class PanelUserActs final : public QObject {
public:
    // `awaits` tells whether an act is still wanted, `acted` hears of one. `origins` may be null.
    PanelUserActs(QWidget& window, std::function<bool()> awaits, std::function<void()> acted, std::shared_ptr<X11KeyOrigins> origins);
    ~PanelUserActs() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isTyped(const QEvent& event) const;

    QPointer<QWidget> window_;
    std::function<bool()> awaits_;
    std::function<void()> acted_;
    std::shared_ptr<X11KeyOrigins> origins_;
};

} // namespace tavlo
