/*
 * Keeps a window's level in a dynamic property of the QWindow.
 */
#include "TavloWindowing/WindowLevel.h"

#include <QVariant>
#include <QWindow>

namespace tavlo::WindowLevel {
namespace {

constexpr const char* property = "tavloWindowLevel";

} // namespace

int of(const QWindow& window)
{
    const QVariant stored = window.property(property);
    // A stored level comes first, so set() also overrides the default of a pop-up.
    if (stored.isValid())
        return stored.toInt();
    if (window.type() == Qt::Popup)
        return popUpMenu;
    return normal;
}

void set(QWindow& window, int level)
{
    window.setProperty(property, level);
}

} // namespace tavlo::WindowLevel
