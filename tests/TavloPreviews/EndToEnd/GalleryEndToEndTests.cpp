// The gallery shows the clips of a real library: a PNG copied with xclip into an isolated
// tavlo-app gets its thumbnail made there, and once the application has quit, the gallery's
// previews page shows that thumbnail in a window on the same display and in a snapshot, read from
// the library's folder without changing anything in it; its snippet card answers the pointer. A
// folder without a library is refused.
#include "CopiedClipsLibrary.h"
#include "GalleryWindow.h"

#include "AppSession/AppProcess.h"
#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/RunProcess.h"
#include "TestSupport/TemporaryDirectory.h"
#include "TestSupport/WindowGrab.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>

namespace tavlo {
namespace {

namespace fs = std::filesystem;
using testing::near;
using testing::WindowGrab;

constexpr WindowGrab::RGB seaGreen{46, 139, 87};

std::string solidPNG(int width, int height, WindowGrab::RGB colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(colour[0], colour[1], colour[2]));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data().toStdString();
}

struct Box {
    int left = 0;
    int top = 0;
    int right = -1; // inclusive
    int bottom = -1;

    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// The smallest box holding every pixel of the colour; none when no pixel has it.
std::optional<Box> boxOf(const WindowGrab& grab, const WindowGrab::RGB& colour)
{
    std::optional<Box> box;
    for (int y = 0; y < grab.height; ++y) {
        for (int x = 0; x < grab.width; ++x) {
            if (!near(grab.pixel(x, y), colour))
                continue;
            if (!box)
                box = Box{x, y, x, y};
            box->left = std::min(box->left, x);
            box->right = std::max(box->right, x);
            box->top = std::min(box->top, y);
            box->bottom = std::max(box->bottom, y);
        }
    }
    return box;
}

int differingPixels(const WindowGrab& before, const WindowGrab& after, const Box& area)
{
    int count = 0;
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x)
            count += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
    return count;
}

WindowGrab pixelsOf(const QImage& image)
{
    WindowGrab pixels{image.width(), image.height(), {}};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            pixels.pixels.push_back({static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
                                     static_cast<std::uint8_t>(colour.blue())});
        }
    }
    return pixels;
}

// Every file below the folder with its size and time of last change, one a line.
std::string folderState(const fs::path& folder)
{
    std::map<std::string, std::string> lines;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        lines[fs::relative(entry.path(), folder).string()] = std::to_string(entry.is_regular_file() ? entry.file_size() : 0)
            + " bytes, changed at " + std::to_string(entry.last_write_time().time_since_epoch().count());
    std::string state;
    for (const auto& [name, line] : lines)
        state += name + ": " + line + "\n";
    return state;
}

TEST(GalleryEndToEndTest, ThePreviewsPageShowsTheThumbnailOfACopiedImageFromTheLibrary)
{
    testing::CopiedClipsLibrary library;
    ASSERT_TRUE(library.copyAndStop(std::vector<testing::CopiedClipsLibrary::Copy>{{"image/png", solidPNG(160, 100, seaGreen), true}}));
    const auto before = folderState(library.dataFolder());

    {
        testing::GalleryWindow window(library, "previews");
        ASSERT_TRUE(window.ready());
        // The thumbnail is read after the first frame; grab until it shows.
        std::optional<Box> thumbnail;
        WindowGrab grab;
        for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
             !thumbnail && std::chrono::steady_clock::now() < deadline;) {
            grab = window.grab();
            thumbnail = boxOf(grab, seaGreen);
        }
        ASSERT_TRUE(thumbnail) << "no pixel of the copied image's colour in the gallery's window";
        const WindowGrab::RGB centre = grab.pixel((thumbnail->left + thumbnail->right) / 2, (thumbnail->top + thumbnail->bottom) / 2);
        EXPECT_TRUE(near(centre, seaGreen)) << "centre pixel " << int(centre[0]) << "," << int(centre[1]) << "," << int(centre[2]);
        // Fitted into the media frame of 138 x 64 points with its own aspect ratio of 1.6.
        EXPECT_NEAR(thumbnail->height(), 64, 2);
        EXPECT_NEAR(static_cast<double>(thumbnail->width()) / thumbnail->height(), 1.6, 0.08);

        // The snippet card in the top left corner lies on the card surface, whose shadow deepens
        // while the pointer is over it.
        const Box snippetCard{0, 20, 260, 190};
        ASSERT_EQ(library.server().runClient({"xdotool", "mousemove", "--window", window.windowID(), "100", "80"}).exitCode, 0);
        WindowGrab hovered;
        for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10); std::chrono::steady_clock::now() < deadline;) {
            hovered = window.grab();
            if (differingPixels(grab, hovered, snippetCard) > 0)
                break;
        }
        EXPECT_GT(differingPixels(grab, hovered, snippetCard), 0) << "the snippet card did not change under the pointer";
    }

    // A snapshot waits for the thumbnail before it draws the page.
    const fs::path snapshot = library.logFolder() / "previews.png";
    testing::AppProcess::Environment environment = library.environment();
    environment["QT_QPA_PLATFORM"] = "offscreen";
    const testing::ProcessResult drawn = testing::runProcess({testing::programs::gallery().string(), "--page", "previews", "--data-dir",
                                                              library.dataFolder().string(), "--snapshot", snapshot.string()},
                                                             {.environment = {environment.begin(), environment.end()}});
    ASSERT_EQ(drawn.exitCode, 0) << drawn.errorOutput;
    const std::optional<Box> drawnThumbnail = boxOf(pixelsOf(QImage(QString::fromStdString(snapshot.string()))), seaGreen);
    ASSERT_TRUE(drawnThumbnail) << "no pixel of the copied image's colour in the snapshot";
    EXPECT_NEAR(drawnThumbnail->height(), 64, 2);

    EXPECT_EQ(folderState(library.dataFolder()), before) << "the gallery changed the library's folder";
}

TEST(GalleryEndToEndTest, AFolderWithoutALibraryOrAPageWithoutClipsIsRefused)
{
    testing::TemporaryDirectory empty;
    struct Case {
        std::string page;
        std::string message;
    };
    for (const Case& refused :
         {Case{"previews", "there is no Tavlo library in " + empty.path().string()},
          Case{"symbols", "the page \"symbols\" shows no clips; --data-dir is for the pages that do: previews cards"}}) {
        SCOPED_TRACE(refused.page);
        const testing::ProcessResult result =
            testing::runProcess({testing::programs::gallery().string(), "--page", refused.page, "--data-dir", empty.path().string()});
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.errorOutput.find(refused.message), std::string::npos) << result.errorOutput;
        EXPECT_TRUE(fs::is_empty(empty.path()));
    }
}

} // namespace
} // namespace tavlo
