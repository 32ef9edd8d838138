// The cards of copied clips, end to end: everyday clips copied with xclip into an isolated
// tavlo-app, then, once it has quit, the gallery's cards page showing its library in a window on
// the same display and buses. A screen reader finds each preview by its spoken label, a click on a
// revealed card counts on that card, the image card shows the copied picture, and D switches the
// cards to the compact density.
#include "CopiedClipsLibrary.h"
#include "GalleryWindow.h"

#include "MediaFixtures/MediaFixtures.h"
#include "TestSupport/FileContents.h"
#include "TestSupport/RunProcess.h"
#include "TestSupport/SourceTree.h"
#include "TestSupport/WindowGrab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>

namespace tavlo {
namespace {

namespace fs = std::filesystem;
using testing::DumpedView;
using testing::viewsTagged;
using testing::WindowGrab;

// Each clip is previewed four times: as a card and as a row, in the light and in the dark half.
constexpr int previewsPerClip = 4;

struct SpokenNames {
    std::vector<std::string> first;
    std::vector<std::string> last;
};

// The names pyatspi read from the gallery until `count` elements start with each prefix.
SpokenNames spokenNames(const testing::CopiedClipsLibrary& library, const std::vector<std::string>& prefixes, int count)
{
    const fs::path result = library.logFolder() / "names.txt";
    std::vector<std::string> arguments{"/usr/bin/python3", (testing::sourceTree() / "tests/TavloPreviews/EndToEnd/atspi_names.py").string(),
                                       "tavlo-ui-gallery", result.string(), std::to_string(count)};
    arguments.insert(arguments.end(), prefixes.begin(), prefixes.end());
    const auto& environment = library.environment();
    const testing::ProcessResult read = testing::runProcess(
        arguments,
        {.environment = {{"DISPLAY", environment.at("DISPLAY")}, {"DBUS_SESSION_BUS_ADDRESS", environment.at("DBUS_SESSION_BUS_ADDRESS")}},
         .limit = std::chrono::seconds(90)});
    EXPECT_EQ(read.exitCode, 0) << read.errorOutput;
    SpokenNames names;
    std::istringstream lines(testing::contentsOf(result));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        (line.starts_with("first") ? names.first : names.last).push_back(line.substr(tab + 1));
    }
    return names;
}

std::size_t countStartingWith(const std::vector<std::string>& names, const std::string& prefix)
{
    return static_cast<std::size_t>(
        std::count_if(names.begin(), names.end(), [&](const std::string& name) { return name.starts_with(prefix); }));
}

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += "  " + name + "\n";
    return text;
}

// The tap counter under a card: the nearest "Taps: …" text below it and within its width.
std::optional<std::string> tapsUnder(const std::vector<DumpedView>& views, const DumpedView& card)
{
    const DumpedView* nearest = nullptr;
    for (const DumpedView& view : views) {
        if (!view.text.starts_with("Taps:") || view.y < card.y + card.height || view.x < card.x || view.x > card.x + card.width)
            continue;
        if (nearest == nullptr || view.y < nearest->y)
            nearest = &view;
    }
    return nearest ? std::optional(nearest->text) : std::nullopt;
}

TEST(CardsEndToEndTest, AScreenReaderNamesEachPreviewAndAClickOnARevealedCardCountsOnIt)
{
    testing::CopiedClipsLibrary library;
    library.startAccessibilityBus();
    ASSERT_TRUE(library.copyAndStop(std::vector<std::string>{
        R"({"name": "Tavlo", "version": 3, "stable": true})",
        "city,country,population\nIstanbul,Turkey,15655924\nLondon,United Kingdom,8866180\n",
        "# Release notes\n\nThe **search** is faster and *quieter*.\n\n- Fixed `paste` in terminals\n",
        "Your verification code is 482913",
        "4242 4242 4242 4242",
    }));

    testing::GalleryWindow window(library, "cards", {{"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}});
    ASSERT_TRUE(window.ready());

    // One element per preview, named by its spoken label; the JSON clip's once the pool analysed it.
    const std::string analysedJSON = "Object · 3 keys, JSON, ";
    const std::vector<std::string> labels{analysedJSON, "city, table, ", "Release notes, Markdown, ", "One-time code ",
                                          "Sensitive clip, Card ending 4242, "};
    const SpokenNames names = spokenNames(library, labels, previewsPerClip);
    for (const std::string& label : labels)
        EXPECT_EQ(countStartingWith(names.last, label), static_cast<std::size_t>(previewsPerClip)) << label << " in\n"
                                                                                                   << joined(names.last);
    // The first names read may come before the analysis or after it, never anything else.
    const std::size_t firstJSON = countStartingWith(names.first, "JSON, JSON, ") + countStartingWith(names.first, analysedJSON);
    EXPECT_TRUE(countStartingWith(names.first, "JSON") + countStartingWith(names.first, "Object") == firstJSON) << joined(names.first);

    // The page reveals sensitive clips: the card number's card has the dashed outline.
    const auto shown =
        window.waitForLayout([](const std::vector<DumpedView>& views) { return !viewsTagged(views, "RevealedBorder").empty(); });
    ASSERT_TRUE(shown) << window.latestDump();
    const DumpedView outline = viewsTagged(*shown, "RevealedBorder").front();
    EXPECT_EQ(tapsUnder(*shown, outline), "Taps: 0");
    window.click(outline.x + 1, outline.y + outline.height / 2);
    const auto tapped = window.waitForLayout([&](const std::vector<DumpedView>& views) { return tapsUnder(views, outline) == "Taps: 1"; });
    EXPECT_TRUE(tapped) << window.latestDump();
}

// A hicolor icon theme of one icon, the archive type's, all in one colour, in a data folder.
fs::path archiveIconTheme(const fs::path& folder, const WindowGrab::RGB& colour)
{
    const fs::path theme = folder / "icons" / "hicolor";
    fs::create_directories(theme / "64x64" / "mimetypes");
    testing::writeContents(theme / "index.theme",
                           "[Icon Theme]\nName=Hicolor\nDirectories=64x64/mimetypes\n\n[64x64/mimetypes]\nSize=64\nType=Fixed\n");
    const testing::Bytes icon = testing::encoded(testing::solidBitmap(64, 64, {colour[0], colour[1], colour[2]}), ".png");
    testing::writeContents(theme / "64x64" / "mimetypes" / "application-zip.png", std::string(icon.begin(), icon.end()));
    return folder;
}

// The pixels of the window inside a view's frame that show the colour.
int pixelsShowing(const WindowGrab& grab, const DumpedView& view, const WindowGrab::RGB& colour)
{
    int count = 0;
    for (int y = std::max(0, static_cast<int>(view.y)); y < std::min(grab.height, static_cast<int>(view.y + view.height)); ++y)
        for (int x = std::max(0, static_cast<int>(view.x)); x < std::min(grab.width, static_cast<int>(view.x + view.width)); ++x)
            count += testing::near(grab.pixel(x, y), colour);
    return count;
}

TEST(CardsEndToEndTest, ACopiedImageFileColourAndDateShowAsTheirCardsAndDSwitchesToCompactCards)
{
    constexpr testing::WindowGrab::RGB seaGreen{46, 139, 87};
    constexpr WindowGrab::RGB iconMagenta{214, 0, 214};
    testing::CopiedClipsLibrary library;
    const fs::path report = library.logFolder() / "Report.pdf";
    const testing::Bytes pdf = testing::pdfDocument(1, 595, 842);
    testing::writeContents(report, std::string(pdf.begin(), pdf.end()));
    const fs::path archive = library.logFolder() / "Photos.zip";
    testing::writeContents(archive, std::string("PK\x05\x06", 4) + std::string(18, '\0'));
    const testing::Bytes png = testing::encoded(testing::solidBitmap(160, 100, {seaGreen[0], seaGreen[1], seaGreen[2]}), ".png");
    ASSERT_TRUE(library.copyAndStop(std::vector<testing::CopiedClipsLibrary::Copy>{
        {"image/png", std::string(png.begin(), png.end()), true},
        {"text/uri-list", "file://" + report.string() + "\r\n", true},
        {"text/uri-list", "file://" + archive.string() + "\r\n"},
        {"", "#3A7BD5"},
        {"", "2024-05-06"},
    }));

    // The test's theme comes first; the system's folders stay for the MIME database.
    testing::GalleryWindow window(
        library, "cards",
        {{"XDG_DATA_DIRS", archiveIconTheme(library.logFolder() / "theme", iconMagenta).string() + ":/usr/local/share:/usr/share"}});
    ASSERT_TRUE(window.ready());
    const auto cards = [](const std::vector<DumpedView>& views, const std::string& tag) { return viewsTagged(views, tag); };
    const auto shown = window.waitForLayout([&](const std::vector<DumpedView>& views) {
        return !cards(views, "ImageCard").empty() && !cards(views, "ColorCard").empty() && !cards(views, "DateCard").empty();
    });
    ASSERT_TRUE(shown) << window.latestDump();

    // The image card of the light comfortable cards shows the copied picture in its middle once
    // the thumbnail has been read, after the first frame.
    const DumpedView image = cards(*shown, "ImageCard").front();
    testing::WindowGrab::RGB centre{};
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         !testing::near(centre, seaGreen) && std::chrono::steady_clock::now() < deadline;)
        centre = window.grab().pixel(static_cast<int>(image.x + image.width / 2), static_cast<int>(image.y + image.height / 2));
    EXPECT_TRUE(testing::near(centre, seaGreen)) << "centre pixel " << int(centre[0]) << "," << int(centre[1]) << "," << int(centre[2]);
    // The PDF shows as a file's card (with the page the media scheduler drew, once it is read); the
    // archive, which has no thumbnail, with the icon of the test's theme.
    EXPECT_EQ(cards(*shown, "FileCard").size() + cards(*shown, "FileThumbnailCard").size(), 4U) << window.latestDump();
    const auto name = std::find_if(shown->begin(), shown->end(), [](const DumpedView& view) { return view.text == "Photos.zip"; });
    ASSERT_NE(name, shown->end()) << window.latestDump();
    const std::vector<DumpedView> fileCards = cards(*shown, "FileCard");
    const auto archiveCard = std::find_if(fileCards.begin(), fileCards.end(), [&](const DumpedView& card) {
        return name->x >= card.x && name->x < card.x + card.width && name->y >= card.y && name->y < card.y + card.height;
    });
    ASSERT_NE(archiveCard, fileCards.end()) << window.latestDump();
    int iconPixels = 0;
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         iconPixels == 0 && std::chrono::steady_clock::now() < deadline;)
        iconPixels = pixelsShowing(window.grab(), *archiveCard, iconMagenta);
    EXPECT_GT(iconPixels, 100) << "the archive's icon from the test's theme";

    // D swaps the densities: the light half's cards become compact, and smaller.
    window.press("d");
    const auto compact = window.waitForLayout([&](const std::vector<DumpedView>& views) {
        const auto images = cards(views, "ImageCard");
        const auto heading = std::find_if(views.begin(), views.end(), [](const DumpedView& view) { return view.text.ends_with(" cards"); });
        return !images.empty() && images.front().height < image.height && heading != views.end() && heading->text == "compact cards";
    });
    EXPECT_TRUE(compact) << window.latestDump();
}

} // namespace
} // namespace tavlo
