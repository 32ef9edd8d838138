/*
 * Grabs the server's screen once and copies it pixel by pixel into an image of the same size,
 * written as a PNG.
 */
#include "AppSession/Screenshot.h"

#include "TestSupport/WindowGrab.h"

#include <QImage>
#include <QString>

namespace tavlo::testing {

void saveScreenshot(const XvfbServer& server, const std::filesystem::path& file)
{
    const WindowGrab screen = WindowGrab::ofScreen(server);
    QImage image(screen.width, screen.height, QImage::Format_RGB888);
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            const WindowGrab::RGB& pixel = screen.pixel(x, y);
            // setPixel takes a packed colour for this format, hence qRgb around the three
            // channels.
            image.setPixel(x, y, qRgb(pixel[0], pixel[1], pixel[2]));
        }
    }
    image.save(QString::fromStdString(file.string()), "PNG");
}

} // namespace tavlo::testing
