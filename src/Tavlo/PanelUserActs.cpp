#include "Tavlo/PanelUserActs.h"

#include "Platform/Desktop/X11KeyOrigins.h"

#include <QApplication>
#include <QKeyEvent>

namespace tavlo {

PanelUserActs::PanelUserActs(QWidget& window, std::function<bool()> awaits, std::function<void()> acted,
                             std::shared_ptr<X11KeyOrigins> origins)
    : QObject(&window), window_(&window), awaits_(std::move(awaits)), acted_(std::move(acted)), origins_(std::move(origins))
{
    qApp->installEventFilter(this);
}

PanelUserActs::~PanelUserActs()
{
    qApp->removeEventFilter(this);
}

bool PanelUserActs::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The window shows after the panel opened: whether it waits for an act is known then, and the
    // keys' origins are heard only while it does.
    if (origins_ && watched == window_ && (type == QEvent::Show || type == QEvent::Hide))
        origins_->listen(type == QEvent::Show && awaits_ && awaits_());
    if (type != QEvent::MouseButtonPress && type != QEvent::KeyPress)
        return false;
    if (!window_ || !watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != window_)
        return false;
    if (!awaits_ || !awaits_())
        return false;
    if (type == QEvent::MouseButtonPress || isTyped(*event))
        acted_();
    return false;
}

bool PanelUserActs::isTyped(const QEvent& event) const
{
    const auto& key = static_cast<const QKeyEvent&>(event);
    if (key.isAutoRepeat() || !origins_)
        return false;
    // The core event carries the server's time and keycode, as the raw event of the same press.
    const std::optional<bool> posted =
        origins_->isPostedByProgram(static_cast<std::uint32_t>(key.timestamp()), static_cast<std::uint32_t>(key.nativeScanCode()));
    return posted == false;
}

} // namespace tavlo
