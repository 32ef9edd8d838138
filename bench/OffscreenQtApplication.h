// The Qt application that benchmarks which paint need, on the offscreen platform, made on first
// use and kept for the program's lifetime; benchmarks of widgets ask for a QApplication.
#pragma once

#include <QGuiApplication>

namespace tavlo {

template <typename Application = QGuiApplication> Application& offscreenQtApplication()
{
    static int argc = 1;
    static char name[] = "benchmark";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static Application* instance = new Application(argc, argv);
    return *instance;
}

} // namespace tavlo
