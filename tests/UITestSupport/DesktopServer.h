// The one private X server of a test program: Qt connects to a display once per process, so every
// test of the program shares it. Started on first use, with Qt's application on the xcb platform.
#pragma once

#include "TestSupport/XvfbServer.h"
#include "UITestSupport/QtTestApplication.h"

#include <QByteArray>

#include <memory>

namespace tavlo::testing {

inline XvfbServer& desktopServer()
{
    static const std::unique_ptr<XvfbServer> server = [] {
        auto started = std::make_unique<XvfbServer>();
        qputenv("DISPLAY", QByteArray::fromStdString(started->displayName()));
        qputenv("QT_QPA_PLATFORM", "xcb");
        ensureQtApplication();
        return started;
    }();
    return *server;
}

} // namespace tavlo::testing
