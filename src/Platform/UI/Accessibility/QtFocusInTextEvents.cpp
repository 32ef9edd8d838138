#include "Platform/UI/Accessibility/QtFocusInTextEvents.h"

#include "Platform/UI/Accessibility/QtAccessibilityEventFilter.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QPointer>

#include <optional>

namespace tavlo::ui {
namespace {

class FocusInTextEventWatch final : public QObject {
public:
    explicit FocusInTextEventWatch(QApplication& application) : QObject(&application)
    {
        application.installEventFilter(this);
        // Qt says the focus changed once the widget's focus-in was delivered, just before it tells
        // assistive technologies of the focus.
        connect(&application, &QApplication::focusChanged, this, [this] { endFocusIn(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn || !watched->isWidgetType() || !QAccessible::isActive())
            return false;
        // A popup closing gives the focus back with a focus-in alone, which no focus change follows;
        // the widget was the focus before the popup, and the screen reader's focus returns to it
        // through the popup's own events.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
            return false;
        gaining_ = watched;
        if (!holdingBack_)
            holdingBack_.emplace([this](const QAccessibleEvent& accessible) { return !isTextEventOfGaining(accessible); });
        // Should Qt deliver a focus-in of its own with no focus change after it, the next turn of
        // the event loop ends the span all the same.
        QMetaObject::invokeMethod(
            this, [this] { endFocusIn(); }, Qt::QueuedConnection);
        return false;
    }

private:
    bool isTextEventOfGaining(const QAccessibleEvent& event) const
    {
        const bool isText = event.type() == QAccessible::TextCaretMoved || event.type() == QAccessible::TextSelectionChanged;
        return isText && gaining_ != nullptr && event.object() == gaining_;
    }

    void endFocusIn()
    {
        gaining_ = nullptr;
        holdingBack_.reset();
    }

    QPointer<QObject> gaining_;
    std::optional<QtAccessibilityEventFilter> holdingBack_;
};

} // namespace

void holdBackTextEventsOfFocusIn()
{
    static QPointer<FocusInTextEventWatch> watch;
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (application != nullptr && watch.isNull())
        watch = new FocusInTextEventWatch(*application);
}

} // namespace tavlo::ui
