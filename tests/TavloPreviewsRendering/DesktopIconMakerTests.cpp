// The desktop's icons from a theme folder and an applications folder made by the test: a file
// type's icon by its extension at the nearest size, through the inherited hicolor theme, an
// application's by its desktop-file id (theme name and plain path), and the files that give none.
#include "TavloPreviews/DesktopIconMaker.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Desktop/IconThemeLookup.h"
#include "TestSupport/PendingTask.h"
#include "TestSupport/TemporaryDirectory.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <fstream>

namespace tavlo {
namespace {

using IconKey = ClipPreviewCache::IconKey;

// Creates the parent folders first, because an output stream makes a file but no directories. The
// unnamed stream closes at the end of its statement, so the text is written out before the
// function returns.
void write(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A failed save ends only this helper, since an ASSERT returns from the function it stands in.
// That is why the helper returns void, and why SetUp goes on to its next step after such a
// failure.
void writePNG(const std::filesystem::path& file, int side, QColor color)
{
    std::filesystem::create_directories(file.parent_path());
    // A new QImage of a given size holds uninitialised pixels, so the fill has to cover it before
    // it is saved.
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "PNG"));
}

// The drawing is 16 units a side, so an answer of 56x56 in its colour shows that it was scaled to
// the asked size.
std::string svgSquare(const std::string& colour)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\"><rect width=\"16\" height=\"16\" fill=\"" + colour
        + "\"/></svg>";
}

// Red, green and blue of the bitmap's middle pixel, with its size.
std::string described(const std::optional<SharedBitmap>& icon)
{
    // An absent icon gets a word of its own, so the table below can expect "none" in the same
    // column as a size and colour.
    if (!icon)
        return "none";
    // Rows are stepped by bytesPerRow rather than by width, so padding at a row's end does no
    // harm. For a 40x40 bitmap the pixel is in row 20 at byte 80 of that row, four bytes to a
    // pixel, read as red, green, blue.
    const RGBABitmap& bitmap = *icon->image;
    const std::uint8_t* pixel = bitmap.pixels.data() + bitmap.bytesPerRow * static_cast<std::size_t>(bitmap.height / 2)
        + 4 * static_cast<std::size_t>(bitmap.width / 2);
    return std::to_string(bitmap.width) + "x" + std::to_string(bitmap.height) + " " + std::to_string(pixel[0]) + ","
        + std::to_string(pixel[1]) + "," + std::to_string(pixel[2]);
}

// Each test gets its own folder tree and a maker that looks only at the folders named here. Each
// readable icon file has its own colour, so the colour in an answer tells which file it came from.
class DesktopIconMakerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::filesystem::path icons = folder.path() / "icons";
        // The two fixed sizes leave a gap for the nearest-size rule. A request for 40 is 8 away
        // from 48 and 24 away from 16, while one for 20 is 4 away from 16 and 28 away from 48.
        write(icons / "Custom" / "index.theme",
              "[Icon Theme]\nName=Custom\nInherits=hicolor\n"
              "Directories=16x16/mimetypes,48x48/mimetypes,scalable/apps\n\n"
              "[16x16/mimetypes]\nSize=16\nType=Fixed\n\n"
              "[48x48/mimetypes]\nSize=48\nType=Fixed\n\n"
              "[scalable/apps]\nSize=48\nMinSize=8\nMaxSize=512\nType=Scalable\n");
        writePNG(icons / "Custom" / "16x16" / "mimetypes" / "application-pdf.png", 16, Qt::red);
        writePNG(icons / "Custom" / "48x48" / "mimetypes" / "application-pdf.png", 48, Qt::green);
        write(icons / "Custom" / "scalable" / "apps" / "org.example.Editor.svg", svgSquare("#0000ff"));
        // The file exists under the right name, so a lookup by name can succeed and the failure
        // comes only when its content is parsed.
        write(icons / "Custom" / "scalable" / "apps" / "broken.svg", "<svg");
        // Opening a FIFO for reading normally blocks until somebody opens it for writing, and
        // nobody does here. A maker that simply opened it would hang the test instead of failing
        // it.
        ASSERT_EQ(mkfifo((icons / "Custom" / "scalable" / "apps" / "fifo.svg").c_str(), 0600), 0);
        write(icons / "hicolor" / "index.theme",
              "[Icon Theme]\nName=Hicolor\nDirectories=32x32/mimetypes\n\n[32x32/mimetypes]\nSize=32\nType=Threshold\n");
        // The Custom theme has no image-png, so this file can be reached only through its Inherits
        // line.
        writePNG(icons / "hicolor" / "32x32" / "mimetypes" / "image-png.png", 32, Qt::yellow);
        writePNG(folder.path() / "pictures" / "own.png", 20, Qt::magenta);

        const std::filesystem::path applications = folder.path() / "applications";
        // The id becomes both the file name and the Name, while the icon text goes in unchanged,
        // so a theme name, a name with an extension or an absolute path can each be tried.
        const auto entry = [&](const std::string& id, const std::string& icon) {
            write(applications / (id + ".desktop"), "[Desktop Entry]\nType=Application\nName=" + id + "\nIcon=" + icon + "\n");
        };
        entry("org.example.Editor", "org.example.Editor");
        entry("org.example.Viewer", (folder.path() / "pictures" / "own.png").string());
        entry("org.example.Legacy", "org.example.Editor.svg");
        entry("org.example.Fifo", "fifo");
        entry("org.example.Broken", "broken");

        // Built last, when the whole tree is on disk, so it makes no difference to the tests
        // whether the maker reads the folders now or at the first request.
        maker = desktopIconMaker(IconThemeSettings{"Custom", {icons}, {}}, {applications});
    }

    // Declared before the maker and so destroyed after it: the folder outlives the object that
    // reads from it.
    testing::TemporaryDirectory folder;
    ClipPreviewCache::IconMaker maker;
};

TEST_F(DesktopIconMakerTest, FindsIconsByTypeByApplicationAndByPath)
{
    // Expected answers are in the form that described() gives: the bitmap's size, then the red,
    // green and blue of its middle pixel.
    const struct {
        std::string name;
        IconKey key;
        std::string icon;
    } cases[] = {
        {"pdf at 40 pixels: the 48 folder is nearer", IconKey::fileType("pdf", 40), "40x40 0,255,0"},
        {"pdf at 20 pixels: the 16 folder is nearer", IconKey::fileType("pdf", 20), "20x20 255,0,0"},
        {"png only in hicolor, which the theme inherits", IconKey::fileType("png", 56), "56x56 255,255,0"},
        {"an application's SVG, rendered at the asked size", IconKey::app("org.example.Editor", 56), "56x56 0,0,255"},
        {"the id may carry its .desktop", IconKey::app("org.example.Editor.desktop", 28), "28x28 0,0,255"},
        {"Icon= with an extension", IconKey::app("org.example.Legacy", 32), "32x32 0,0,255"},
        {"Icon= as a path", IconKey::app("org.example.Viewer", 40), "40x40 255,0,255"},
        {"an unknown application", IconKey::app("org.example.Missing", 32), "none"},
        {"a type without an icon anywhere", IconKey::fileType("zip", 32), "none"},
        {"a FIFO named as an icon is not waited on", IconKey::app("org.example.Fifo", 32), "none"},
        {"a broken SVG", IconKey::app("org.example.Broken", 32), "none"},
        {"no pixels", IconKey::fileType("pdf", 0), "none"},
        {"more pixels than any icon", IconKey::fileType("pdf", 1 << 20), "none"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(described(maker(test.key)), test.icon);
    }
}

TEST_F(DesktopIconMakerTest, AnIconNotFoundIsNotCachedAndIsAskedForAgain)
{
    ManualExecutor caller;
    ManualExecutor work;
    std::atomic<int> asked = 0;
    // The lambda holds the counter and the fixture's maker by reference, and both outlive the
    // cache. Requests for an icon go through the work executor, so nothing is made until the test
    // runs it.
    const auto cache = ClipPreviewCache::make(ClipPreviewCache::Options{.background = &work, .iconMaker = [&](const IconKey& key) {
                                                                            ++asked;
                                                                            return maker(key);
                                                                        }});
    const auto run = [&](IconKey key) {
        testing::Pending<std::optional<SharedBitmap>> pending(caller, cache->icon(std::move(key)));
        // Either executor may hand work to the other, so both run in turn until a round in which
        // neither had anything to do. The sum evaluates both calls each time, which a
        // short-circuiting condition would not.
        while (caller.runUntilIdle() + work.runUntilIdle() > 0) { }
        return pending.result();
    };
    EXPECT_FALSE(run(IconKey::app("org.example.Missing", 32)));
    EXPECT_FALSE(run(IconKey::app("org.example.Missing", 32)));
    EXPECT_FALSE(cache->cachedIcon(IconKey::app("org.example.Missing", 32)));
    // Two requests for the missing icon reached the maker twice, so the first failure was not
    // remembered.
    EXPECT_EQ(asked, 2);
    ASSERT_TRUE(run(IconKey::fileType("pdf", 32)));
    EXPECT_TRUE(cache->cachedIcon(IconKey::fileType("pdf", 32)));
    EXPECT_TRUE(run(IconKey::fileType("pdf", 32)));
    // The first PDF request makes the third call. The second adds none, because the cache answers
    // it.
    EXPECT_EQ(asked, 3);
}

} // namespace
} // namespace tavlo
