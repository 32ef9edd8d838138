/*
 * Filters events for the whole application, so a key press is seen here before the widget it is
 * meant for. For a closed box that is not editable, a key that would change the choice opens the
 * list instead and is consumed; other events take their normal way.
 */
#include "Platform/UI/Controls/ClosedPopUpKeys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

namespace tavlo::ui {
namespace {

bool changesAClosedChoice(const QKeyEvent& key)
{
    // Shift is not in the mask, so a capital letter opens the list too.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        // Space is left to the box, which opens its list on it unaided. Enter, Tab and Esc give no
        // printable text and are turned down.
        return !key.text().isEmpty() && key.text().at(0).isPrint() && key.key() != Qt::Key_Space;
    }
}

class ClosedPopUpKeys final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* box = qobject_cast<QComboBox*>(watched);
        if (box == nullptr || box->isEditable() || box->view()->isVisible())
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (!changesAClosedChoice(*key))
            return QObject::eventFilter(watched, event);
        // A key sent on to the list passes through this filter again, but its receiver is then no
        // combo box, so it is let through.
        box->showPopup();
        // The list opens at the choice shown; the other keys move its highlight from there.
        if (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down && box->view()->isVisible())
            QCoreApplication::sendEvent(box->view(), key);
        return true;
    }
};

} // namespace

QObject* openClosedPopUpsOnKeys(QApplication& application)
{
    auto* filter = new ClosedPopUpKeys(&application);
    application.installEventFilter(filter);
    return filter;
}

} // namespace tavlo::ui
