// The real tavlo-app under a desktop whose accent is orange (the Settings portal played by
// python-dbusmock on the session's private bus): the panel's snapshot carries the orange of the
// selection ring, and not one pixel of the reference blue. The snapshot is kept beside the test
// program (panel-orange-accent.png) to be looked at.
#include "AppSession/AppSession.h"
#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/FolderWatch.h"
#include "TestSupport/SettingsPortalMock.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

class DesktopAccentEndToEnd : public testing::AppSession { };

// Pixels within a few steps of the colour on each channel, where antialiasing leaves it whole.
int pixelsNear(const QImage& image, QColor colour)
{
    int found = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            found += std::abs(pixel.red() - colour.red()) < 6 && std::abs(pixel.green() - colour.green()) < 6
                && std::abs(pixel.blue() - colour.blue()) < 6;
        }
    }
    return found;
}

TEST_F(DesktopAccentEndToEnd, ThePanelDrawsItsSelectionInTheDesktopsAccentAndNoneInTheReferenceBlue)
{
    testing::SettingsPortalMock portal(bus);
    const QColor orange(246, 116, 0);
    portal.give(
        testing::SettingsPortalMock::appearance, "accent-color",
        DBusValue::structure({DBusValue::double_(orange.redF()), DBusValue::double_(orange.greenF()), DBusValue::double_(orange.blueF())}));
    environment["TAVLO_PANEL_PROBE"] = "1";
    // Time to copy the clips whose first row the ring marks.
    environment["TAVLO_PANEL_PROBE_DELAY"] = "8";
    environment["TAVLO_PANEL_SNAPSHOT"] = (data / "panel.png").string();
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    ASSERT_TRUE(copyText("first copy")) << app->errorOutput();
    ASSERT_TRUE(copyText("second copy")) << app->errorOutput();
    ASSERT_TRUE(testing::waitInFolder(data, [&] { return fs::exists(data / "panel.png"); })) << app->errorOutput();
    ASSERT_TRUE(waitUntil([&] { return app->errorOutput().find("Panel snapshot written: true") != std::string::npos; }))
        << app->errorOutput();
    // The probe has ended once it has written its figures.
    ASSERT_TRUE(testing::waitInFolder(data, [&] {
        std::ifstream figures(data / "panel-probe.txt");
        int lines = 0;
        for (std::string line; std::getline(figures, line);)
            ++lines;
        return lines == 2;
    })) << app->errorOutput();

    const QImage panel(QString::fromStdString((data / "panel.png").string()));
    ASSERT_FALSE(panel.isNull());
    fs::copy_file(data / "panel.png", testing::programs::app().parent_path() / "panel-orange-accent.png",
                  fs::copy_options::overwrite_existing);
    EXPECT_GT(pixelsNear(panel, orange), 20) << "the selection ring is not drawn in the desktop's accent";
    EXPECT_EQ(pixelsNear(panel, QColor(0, 122, 255)), 0) << "the reference blue still shows";

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

} // namespace
} // namespace tavlo
