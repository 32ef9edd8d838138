// Application icons from a desktop the test makes under a temporary XDG_DATA_DIRS: a desktop file
// whose Icon= names a hicolor PNG, one whose Icon= is a FIFO, and none at all. Two badges of one
// application start one fetch, a later larger badge reuses the first picture, and an application
// without an icon is asked for once.
#include "TavloPanelUI/Clips/AppIconCache.h"
#include "TavloPanelUI/Clips/AppIconView.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Desktop/DesktopEntryIndex.h"
#include "Platform/Desktop/IconThemeLookup.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/ViewTree.h"
#include "TavloPreviews/DesktopIconMaker.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TemporaryDirectory.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <vector>

namespace tavlo {
namespace {

// Parent folders are created first because an output stream does not create them. The stream is a
// temporary, so the file is flushed and closed when the statement ends.
void writeText(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

class AppIconCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::filesystem::path share = folder.path() / "share";
        // Both variables are set before the icon maker is built below, since it looks in the
        // standard folders. The data home names a folder that is not created, which keeps the
        // user's own desktop files out of the result.
        environment.set("XDG_DATA_DIRS", share.string());
        environment.set("XDG_DATA_HOME", (folder.path() / "home").string());
        // A theme folder is searched only if its index lists it, so the index names the one folder
        // that will hold the PNG.
        writeText(share / "icons" / "hicolor" / "index.theme",
                  "[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Threshold\n");
        std::filesystem::create_directories(share / "icons" / "hicolor" / "48x48" / "apps");
        QImage image(48, 48, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(
            image.save(QString::fromStdString((share / "icons" / "hicolor" / "48x48" / "apps" / "org.example.Notes.png").string()), "PNG"));
        // Opening a FIFO for reading normally blocks until a writer appears, and none ever does
        // here. A fetch that opened it that way would hang the test.
        const std::filesystem::path fifo = folder.path() / "fifo.png";
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        writeText(share / "applications" / "org.example.Notes.desktop",
                  "[Desktop Entry]\nType=Application\nName=Notes\nIcon=org.example.Notes\n");
        writeText(share / "applications" / "org.example.Pipe.desktop",
                  "[Desktop Entry]\nType=Application\nName=Pipe\nIcon=" + fifo.string() + "\n");

        const ClipPreviewCache::IconMaker desktop = desktopIconMaker(IconThemeSettings::standard(""), DesktopEntryIndex::standardFolders());
        cache = AppIconCache::make(main, &background, [this, desktop](const ClipPreviewCache::IconKey& key) {
            // Recorded before the lookup runs, so a fetch that finds no picture is counted too.
            // Both executors run on the test's thread, so the vector needs no lock.
            asked.push_back(key.identifier + "@" + std::to_string(key.pixels));
            return desktop(key);
        });
    }

    // Runs the fetches: the background's work, then the main executor's, until both are idle.
    void settle()
    {
        // Each executor can queue work for the other, so passes repeat until one runs nothing. The
        // sum makes both run in every pass, where a logical or would skip one of them.
        while (background.runUntilIdle() + main.runUntilIdle() > 0) { }
    }

    // Members are destroyed in reverse order: the cache goes before the executors it was given,
    // and the environment is restored before the folder is removed.
    testing::TemporaryDirectory folder;
    testing::ScopedEnvironment environment;
    ManualExecutor main;
    ManualExecutor background;
    std::vector<std::string> asked;
    std::shared_ptr<AppIconCache> cache;
};

TEST_F(AppIconCacheTest, TwoBadgesOfOneApplicationFetchOnceAndALargerBadgeReusesThePicture)
{
    const AppIdentity notes{.bundleID = "org.example.Notes", .displayName = "Notes"};
    const ui::FixedAdvanceMeasurer measurer;
    ui::ViewTree tree(ui::HStack({AppIconView{.app = notes, .size = 14}, AppIconView{.app = notes, .size = 14}}), main, measurer,
                      ui::EnvironmentValues().with(appIconCache, cache));
    tree.layout(ui::Proposal::exactly({100, 40}));
    settle();
    // A 14-point badge asks for 28 pixels, twice its size, and two badges leave a single request.
    EXPECT_EQ(asked, std::vector<std::string>{"org.example.Notes@28"});
    ASSERT_TRUE(cache->icons.get().contains(notes.bundleID));
    EXPECT_EQ(cache->icons.get().at(notes.bundleID).image->width, 28);

    // At two pixels per point this badge would want 64 pixels, but the picture already held for
    // the application is used and no second request is made.
    tree.setRoot(AppIconView{.app = notes, .size = 32});
    tree.layout(ui::Proposal::exactly({100, 40}));
    settle();
    EXPECT_EQ(asked.size(), 1U) << "the 28-pixel picture serves the 32-point badge";
}

TEST_F(AppIconCacheTest, AnApplicationWithoutAPictureIsAskedOnceAndAFifoIsNotWaitedOn)
{
    // The first has no desktop file at all; the second has one whose icon path is the FIFO. Both
    // must end as missing.
    for (const std::string id : {"org.example.Gone", "org.example.Pipe"}) {
        SCOPED_TRACE(id);
        cache->load(id, 32);
        // Checked before any executor has run: the loading mark is set by the call itself, not by
        // the fetch.
        EXPECT_TRUE(cache->isLoading(id));
        settle();
        EXPECT_TRUE(cache->isMissing(id));
        EXPECT_FALSE(cache->isLoading(id));
        // Twice the size, yet no new request: a missing application stays missing whatever size is
        // asked for.
        cache->load(id, 64);
        settle();
    }
    // Direct calls give the size in pixels, so 32 is recorded as 32 and not doubled as a badge's
    // points are.
    EXPECT_EQ(asked, (std::vector<std::string>{"org.example.Gone@32", "org.example.Pipe@32"}));
    EXPECT_TRUE(cache->icons.get().empty());
}

TEST(AppIconViewTest, DeviceNamesPickTheirGlyph)
{
    // Letter case does not matter, iPad wins when a name holds both iPad and Mac, and a name
    // matching nothing, such as "Pixel", gets the iphone glyph.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Ayşe's IPAD", "ipad"},   {"MacBook Pro", "macbook"}, {"Mac mini", "macbook"},
        {"iPad on a Mac", "ipad"}, {"iPhone", "iphone"},       {"Pixel", "iphone"},
    };
    for (const auto& [name, symbol] : cases)
        EXPECT_EQ(AppIconView::deviceSymbol(name), symbol) << name;
}

} // namespace
} // namespace tavlo
