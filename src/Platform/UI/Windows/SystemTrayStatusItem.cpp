#include "Platform/UI/Windows/SystemTrayStatusItem.h"

#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QSystemTrayIcon>

namespace tavlo::ui {

namespace {

StatusItemPort::Reason reasonOf(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Context:
        return StatusItemPort::Reason::context;
    case QSystemTrayIcon::DoubleClick:
        return StatusItemPort::Reason::doubleClick;
    case QSystemTrayIcon::MiddleClick:
        return StatusItemPort::Reason::middleClick;
    case QSystemTrayIcon::Trigger:
    case QSystemTrayIcon::Unknown:
        break;
    }
    return StatusItemPort::Reason::trigger;
}

class SystemTrayStatusItem final : public StatusItemPort {
public:
    SystemTrayStatusItem()
    {
        QObject::connect(&icon_, &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason reason) {
            if (!onActivated)
                return;
            // A click on the XEmbed icon is our own button press, being delivered now, and Qt has
            // just taken the modifiers from that event: they say what was held at the click, however
            // late a busy machine lets it be handled, when Alt may be let go of already. A
            // StatusNotifierItem host reports its click over D-Bus, with no event of ours behind it,
            // and a panel that lost the keyboard can leave Qt's modifiers stale, so there only the
            // server's state says whether Alt is held.
            const bool ownPressBeingDelivered = QGuiApplication::mouseButtons() != Qt::NoButton;
            const Qt::KeyboardModifiers held =
                ownPressBeingDelivered ? QGuiApplication::keyboardModifiers() : QGuiApplication::queryKeyboardModifiers();
            const QPoint pointer = QCursor::pos();
            onActivated(Activation{reasonOf(reason),
                                   Modifiers{held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier),
                                             held.testFlag(Qt::AltModifier), held.testFlag(Qt::MetaModifier)},
                                   Point{pointer.x(), pointer.y()}});
        });
    }

    void show() override { icon_.show(); }
    void hide() override { icon_.hide(); }
    bool isVisible() const override { return icon_.isVisible(); }
    void setIcon(const QIcon& icon) override { icon_.setIcon(icon); }
    void setToolTip(const std::string& text) override { icon_.setToolTip(QString::fromStdString(text)); }
    std::optional<Rect> geometry() const override
    {
        const QRect frame = icon_.geometry();
        if (!icon_.isVisible() || frame.isEmpty())
            return std::nullopt;
        return Rect{frame.x(), frame.y(), frame.width(), frame.height()};
    }
    bool isAvailable() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }

private:
    QSystemTrayIcon icon_;
};

} // namespace

std::unique_ptr<StatusItemPort> makeSystemTrayStatusItem()
{
    return std::make_unique<SystemTrayStatusItem>();
}

} // namespace tavlo::ui
