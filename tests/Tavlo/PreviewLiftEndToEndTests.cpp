// The Preview Lift of a copied PDF file in the running application, under Openbox, a private D-Bus
// session and the accessibility bus, on an isolated library with default preferences (the shelf):
// a one-page PDF written at test time is copied with xclip as a file, Ctrl+Alt+V opens the shelf
// and Ctrl+Y the Preview Lift of the newest clip, whose Quick Look shows the page as a zoomable
// picture named after the file (the generic preview would show the name as a label). A
// screenshot is left beside the test for looking.
#include "AppSession/AppSession.h"

#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <signal.h>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

using PreviewLiftEndToEnd = testing::AppSession;

// A letter-sized page, its left half dark blue.
void writePage(const fs::path& file)
{
    QPdfWriter writer(QString::fromStdString(file.string()));
    QPainter painter(&writer);
    painter.fillRect(QRect(0, 0, writer.width() / 2, writer.height()), QColor(20, 40, 140));
}

TEST_F(PreviewLiftEndToEnd, ACopiedPDFShowsItsFirstPageInThePreviewLift)
{
    startDesktop();
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    const fs::path page = folder / "letter.pdf";
    writePage(page);
    ASSERT_EQ(
        server.runClient({"xclip", "-selection", "clipboard", "-t", "text/uri-list", "-i"}, "file://" + page.string() + "\r\n").exitCode,
        0);
    ASSERT_TRUE(waitForQuery("SELECT count(*) FROM clip WHERE kind = 'file';", "1\n"))
        << query("SELECT kind FROM clip;") << app->errorOutput();

    keys({"ctrl+alt+v"});
    ASSERT_EQ(script("atspi_overlay.py", {"focused", "Search"}), "focused") << app->errorOutput();
    keys({"ctrl+y"});
    const std::string roles = script("atspi_role.py", {"letter.pdf"});
    screenshot(fs::current_path() / "preview-lift-pdf.png");
    EXPECT_NE(roles.find("image"), std::string::npos) << roles << app->errorOutput();

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

} // namespace
} // namespace tavlo
