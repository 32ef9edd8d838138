/*
 * Fades a window by animating its opacity from the current value down to 0.
 */
#include "TavloWindowing/QtWindowFader.h"

#include <QPropertyAnimation>
#include <QWidget>

namespace tavlo {

void QtWindowFader::fadeOut(QWidget& window, Duration duration, std::function<void()> completion)
{
    auto* animation = new QPropertyAnimation(&window, "windowOpacity", &window);
    animation->setDuration(static_cast<int>(duration.wholeMilliseconds()));
    animation->setStartValue(window.windowOpacity());
    animation->setEndValue(0.0);
    // Using the window as context drops the connection when it is destroyed, so completion is not
    // called for a dead window.
    QObject::connect(animation, &QPropertyAnimation::finished, &window, [completion = std::move(completion)] { completion(); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace tavlo
