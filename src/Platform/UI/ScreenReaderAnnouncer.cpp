#include "Platform/UI/ScreenReaderAnnouncer.h"

#include "Platform/Log/Logger.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QRect>
#include <QString>

namespace tavlo::ui {
namespace {

// The notification object: a child of the application that no window holds, present only to be
// shown with each message.
class NotificationElement final : public QAccessibleInterface {
public:
    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(QCoreApplication::instance()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text type) const override { return type == QAccessible::Name ? message : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

    QString message;
};

} // namespace

struct ScreenReaderAnnouncer::Notice {
    QAccessible::Id id = 0;
    NotificationElement* element = nullptr;
};

ScreenReaderAnnouncer::ScreenReaderAnnouncer() : notice_(std::make_unique<Notice>()) {}

ScreenReaderAnnouncer::~ScreenReaderAnnouncer()
{
    if (notice_->element != nullptr)
        QAccessible::deleteAccessibleInterface(notice_->id);
}

void ScreenReaderAnnouncer::announce(const std::string& message)
{
    static const Logger logger("com.pemtar.Tavlo", "ui");
    logger.notice("Announced: {}", message);
    if (!QAccessible::isActive())
        return;
    if (notice_->element == nullptr) {
        notice_->element = new NotificationElement;
        notice_->id = QAccessible::registerAccessibleInterface(notice_->element);
    }
    notice_->element->message = QString::fromStdString(message);
    // A screen reader speaks a notification as it appears; showing the same object again with the
    // next message is a new appearance.
    QAccessibleEvent shown(notice_->element, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace tavlo::ui
