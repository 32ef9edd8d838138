// For benchmarks of widgets: the application, on the offscreen platform at the display scale of
// 2 that frame targets are stated at, and a letter typed into a widget as a user's key press.
#pragma once

#include "OffscreenQtApplication.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace tavlo::bench {

inline QApplication& paintingApplication()
{
    qputenv("QT_SCALE_FACTOR", "2");
    return offscreenQtApplication<QApplication>();
}

// A lower-case ASCII letter, pressed and released.
inline void typeLetter(QWidget& target, char letter)
{
    const QString typed(QChar::fromLatin1(letter));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (letter - 'a'), Qt::NoModifier, typed);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + (letter - 'a'), Qt::NoModifier, typed);
    QApplication::sendEvent(&target, &press);
    QApplication::sendEvent(&target, &release);
}

} // namespace tavlo::bench
