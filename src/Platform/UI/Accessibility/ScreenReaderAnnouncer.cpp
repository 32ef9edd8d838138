/*
 * Speaks a message by writing it into one accessible object and telling Qt that the object was
 * shown. The first announcement made while accessibility is active creates that object and its
 * group and registers both; later ones reuse the pair and change only the text. The notification
 * leads up through its group to the application's interface. The ids given at registration are
 * kept, and the destructor removes both objects through them.
 */
#include "Platform/UI/Accessibility/ScreenReaderAnnouncer.h"

#include "Platform/Log/Logger.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QRect>
#include <QString>

namespace tavlo::ui {
namespace {

// The notification object and the group that holds it. A screen reader drops an object that its
// parent does not count among its children as gone, and the application's own element counts only
// windows, so the notification sits in a group of its own under the application.
class NotificationElement;

class NotificationHost final : public QAccessibleInterface {
public:
    explicit NotificationHost(NotificationElement& notice) : notice_(notice) { }

    // Constant because no QObject stands behind the interface whose destruction could make it
    // stale.
    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(QCoreApplication::instance()); }
    QAccessibleInterface* child(int index) const override;
    int childCount() const override { return 1; }
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override { return {}; }

private:
    NotificationElement& notice_;
};

// Carries the text a screen reader reads as its name. The text is empty and `host` is null until
// announce() sets them.
class NotificationElement final : public QAccessibleInterface {
public:
    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return host; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text type) const override { return type == QAccessible::Name ? message : QString(); }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

    QString message;
    NotificationHost* host = nullptr;
};

// Defined below NotificationElement because converting `&notice_` to a QAccessibleInterface
// pointer needs the complete class. Index 0 gives the notification and any other, such as 1 or -1,
// gives null, in step with a childCount() of 1.
QAccessibleInterface* NotificationHost::child(int index) const
{
    return index == 0 ? &notice_ : nullptr;
}

int NotificationHost::indexOfChild(const QAccessibleInterface* child) const
{
    return child == &notice_ ? 0 : -1;
}

} // namespace

// A null `element` means nothing is registered and both ids are still 0. The pointer does not own:
// Qt's registry owns a registered interface.
struct ScreenReaderAnnouncer::Notice {
    QAccessible::Id id = 0;
    QAccessible::Id hostID = 0;
    NotificationElement* element = nullptr;
};

ScreenReaderAnnouncer::ScreenReaderAnnouncer() : notice_(std::make_unique<Notice>())
{
}

ScreenReaderAnnouncer::~ScreenReaderAnnouncer()
{
    if (notice_->element == nullptr)
        return;
    // Deletes the interface as well as its registration, so a `delete` here would free it twice.
    QAccessible::deleteAccessibleInterface(notice_->id);
    QAccessible::deleteAccessibleInterface(notice_->hostID);
}

void ScreenReaderAnnouncer::announce(const std::string& message)
{
    static const Logger logger("com.pemtar.Tavlo", "ui");
    logger.notice("Announced: {}", message);
    // Leaves after logging but before creating anything, so a message nobody listens for stays in
    // the log alone and is not spoken later.
    if (!QAccessible::isActive())
        return;
    if (notice_->element == nullptr) {
        notice_->element = new NotificationElement;
        // The two are linked before either is registered, so parent() already finds the group once
        // Qt knows the notification.
        notice_->element->host = new NotificationHost(*notice_->element);
        notice_->id = QAccessible::registerAccessibleInterface(notice_->element);
        notice_->hostID = QAccessible::registerAccessibleInterface(notice_->element->host);
    }
    // Must precede the event: whoever handles it asks text() for the name and would otherwise get
    // the previous message.
    notice_->element->message = QString::fromStdString(message);
    // A screen reader speaks a notification as it appears; showing the same object again with the
    // next message is a new appearance.
    QAccessibleEvent shown(notice_->element, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace tavlo::ui
