// A copied picture opened in a preview window of its own in the running application, under
// Openbox, a private D-Bus session and the accessibility bus, on an isolated library with default
// preferences (the shelf): a PNG copied with xclip as image/png, Ctrl+Alt+V opens the shelf, Ctrl+Y
// the Preview Lift of the newest clip with the picture in its zoom well, and a click on its "Open in
// Window" button opens the window. xprop reads its role and its title; a click on its Copy button
// puts the very same PNG bytes on the CLIPBOARD. A screenshot is left beside the test for looking.
#include "AppSession/AppSession.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <signal.h>

#include <sstream>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

using PreviewWindowEndToEnd = testing::AppSession;

std::string pngBytes()
{
    QImage picture(160, 90, QImage::Format_ARGB32);
    picture.fill(QColor(30, 120, 200));
    QPainter painter(&picture);
    painter.fillRect(20, 20, 50, 30, QColor(250, 200, 40));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes.toStdString();
}

TEST_F(PreviewWindowEndToEnd, APictureOpensInAWindowWhoseCopyPutsTheSameBytesOnTheClipboard)
{
    startDesktop();
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    const std::string png = pngBytes();
    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-t", "image/png", "-i"}, png).exitCode, 0);
    ASSERT_TRUE(waitForQuery("SELECT count(*) FROM clip WHERE kind = 'image';", "1\n"))
        << query("SELECT kind FROM clip;") << app->errorOutput();

    keys({"ctrl+alt+v"});
    ASSERT_EQ(script("atspi_overlay.py", {"focused", "Search"}), "focused") << app->errorOutput();
    keys({"ctrl+y"});
    const std::string button = element("centre", "Open in Window");
    ASSERT_FALSE(button.starts_with("not found")) << button << app->errorOutput();
    clickAt(button);

    // The preview window: the one X window whose role is the preview windows' identifier.
    std::string window;
    ASSERT_TRUE(waitUntil([&] {
        std::istringstream ids(server.runClient({"xdotool", "search", "--onlyvisible", "--name", ".+"}).output);
        for (std::string id; ids >> id;)
            if (server.runClient({"xprop", "-id", id, "WM_WINDOW_ROLE"}).output.find("\"com.pemtar.Tavlo.previewWindow\"")
                != std::string::npos) {
                window = id;
                return true;
            }
        return false;
    })) << app->errorOutput();
    screenshot(fs::current_path() / "preview-window.png");
    const std::string name = server.runClient({"xprop", "-id", window, "_NET_WM_NAME"}).output;
    EXPECT_NE(name.find(" — "), std::string::npos) << name;
    EXPECT_NE(name.find(" · "), std::string::npos) << name;

    // Another owner first, so that only the window's Copy can bring the picture back.
    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, "placeholder").exitCode, 0);
    const std::string copy = element("centre", "Copy");
    ASSERT_FALSE(copy.starts_with("not found")) << copy << app->errorOutput();
    clickAt(copy);
    std::string copied;
    EXPECT_TRUE(waitUntil([&] {
        copied = server.runClient({"xclip", "-o", "-selection", "clipboard", "-t", "image/png"}).output;
        return copied == png;
    })) << copied.size()
        << " bytes, expected " << png.size() << app->errorOutput();

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

} // namespace
} // namespace tavlo
