// The Qt application that benchmarks which paint need, on the offscreen platform, made on first
// use and kept for the program's lifetime.
#pragma once

#include <QGuiApplication>

namespace tavlo {

inline QGuiApplication& offscreenQtApplication()
{
    static int argc = 1;
    static char name[] = "benchmark";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* instance = new QGuiApplication(argc, argv);
    return *instance;
}

} // namespace tavlo
