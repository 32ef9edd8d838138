// Source badges and the cached icons they show, on a manual executor with an icon maker that
// records the keys it was asked for: devices by name, the icon's pixel size, the unknown source;
// an icon's placeholders while it loads, the missing badge, and a changed key.
#include "Platform/UI/LayoutTesting.h"

#include "TavloPreviews/CachedIcon.h"
#include "TavloPreviews/DescriptorSamples.h"
#include "TavloPreviews/PreviewEnvironment.h"
#include "TavloPreviews/SourceBadge.h"

#include "Platform/UI/Drawing/DisplayList.h"
#include "Platform/UI/Drawing/Symbol.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tavlo {
namespace {

using IconKey = ClipPreviewCache::IconKey;

// Shows badges and icons in a ViewTree whose ClipPreviewCache asks a lambda of this fixture for
// icons, on an executor the test runs by hand. A view put up with show requests its key from the
// cache; once the executor runs, the lambda records the key and looks it up in the icon map, where
// an absent key means there is no icon. shown then lays out again and reduces the display list to
// one word. Icons therefore go into the map before the executor runs, and reading before that run
// gives the loading state.
struct IconFixture {
    // One measurer for the whole program, so it outlives the trees that are given a reference to
    // it.
    static inline const ui::FixedAdvanceMeasurer measurer;
    // Declared ahead of the cache and the tree, which are handed this executor, so that it is
    // destroyed after them.
    ManualExecutor executor;
    std::map<std::string, SharedBitmap> icons; // what the maker answers, by cache key
    std::vector<std::string> made; // the keys it was asked for
    // The maker keeps a pointer to the fixture. That holds because the unique_ptr member and the
    // declared destructor leave the fixture neither copyable nor movable.
    std::shared_ptr<ClipPreviewCache> cache =
        ClipPreviewCache::make({.background = &executor, .iconMaker = [this](const IconKey& key) {
                                    made.push_back(key.cacheKey());
                                    const auto found = icons.find(key.cacheKey());
                                    return found == icons.end() ? std::nullopt : std::optional(found->second);
                                }});
    std::unique_ptr<ui::ViewTree> tree;

    ~IconFixture()
    {
        // The tree goes first, so that no view is left to take in results. The remaining work then
        // runs while the map and the list the maker uses still exist, as members are destroyed
        // after this body.
        tree.reset();
        executor.runUntilIdle();
    }

    void show(ui::View view)
    {
        // Replacing the root keeps the same tree, so a second call is an update of what is shown
        // and not a fresh start; the changed-key test needs this.
        if (tree)
            tree->setRoot(std::move(view));
        else
            tree = std::make_unique<ui::ViewTree>(std::move(view), executor, measurer,
                                                  ui::EnvironmentValues().with(previews::env::clipPreviewCache, cache));
        tree->layout({100, 100});
    }

    // "image", the symbol's name, or "" when nothing is drawn.
    std::string shown()
    {
        // Takes in what the executor has delivered since the last layout. show must have been
        // called before, as there is no tree until then.
        tree->layout({100, 100});
        const ui::DisplayList list = tree->displayList();
        if (!list.all<ui::ImageItem>().empty())
            return "image";
        const std::vector<const ui::SymbolItem*> symbols = list.all<ui::SymbolItem>();
        return symbols.empty() ? "" : symbols.front()->name;
    }
};

SharedBitmap icon()
{
    // One pixel is enough, since the tests ask whether an image is drawn and not what it looks
    // like.
    return {std::make_shared<const RGBABitmap>(RGBABitmap{1, 1, 4, {0, 0, 0, 0xff}})};
}

TEST(SourceBadge, DeviceSymbolsByName)
{
    // "IPAD mini mac" names both kinds and gives the tablet, so that check comes first and ignores
    // case. A name matching neither, the empty one included, falls back to the phone.
    const struct {
        std::string device;
        std::string symbol;
    } cases[] = {{"Jane's iPad", "ipad"},    {"IPAD mini mac", "ipad"}, {"Mac mini", "macbook"},
                 {"MacBook Pro", "macbook"}, {"Pixel 8", "iphone"},     {"", "iphone"}};
    for (const auto& test : cases)
        EXPECT_EQ(SourceBadge::deviceSymbol(test.device), test.symbol) << test.device;
}

TEST(SourceBadge, DeviceBeforeApplicationBeforeUnknown)
{
    ClipSummary fromApp = testing::summary(1);
    fromApp.sourceApp = AppIdentity{"org.example.editor", "Editor"};
    ClipDetail fromIPad = testing::detailOf(fromApp);
    fromIPad.provenance.remoteDevice = "Jane's iPad";
    // The key carries twice the size in whole pixels, with the fraction dropped: 14 gives 28, and
    // 10.75 gives 21.5 and so 21. The empty list in the device case shows that the application's
    // icon is not even asked for.
    const struct {
        std::string name;
        ClipDescriptor descriptor;
        double size;
        std::string shown;
        std::vector<std::string> made;
    } cases[] = {
        {"a device wins over the application", ClipDescriptor(fromApp, fromIPad, std::nullopt), 14, "ipad", {}},
        {"an application's icon at twice the size",
         ClipDescriptor(fromApp, std::nullopt, std::nullopt),
         14,
         "image",
         {"app:org.example.editor@28"}},
        {"in whole pixels", ClipDescriptor(fromApp, std::nullopt, std::nullopt), 10.75, "image", {"app:org.example.editor@21"}},
        {"no source", ClipDescriptor(testing::summary(2), std::nullopt, std::nullopt), 14, "questionmark.app.dashed", {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh cache per case, or an icon made earlier could be answered without the maker
        // being asked.
        IconFixture fixture;
        fixture.icons.emplace("app:org.example.editor@28", icon());
        fixture.icons.emplace("app:org.example.editor@21", icon());
        fixture.show(SourceBadge{test.descriptor, test.size});
        fixture.executor.runUntilIdle();
        EXPECT_EQ(fixture.shown(), test.shown);
        EXPECT_EQ(fixture.made, test.made);
    }
}

TEST(CachedIcon, PlaceholdersWhileLoadingThenTheIconOrTheMissingBadge)
{
    const struct {
        std::string name;
        IconKey key;
        bool hasIcon;
        std::string whileLoading;
        std::string loaded;
    } cases[] = {
        {"a file type shows the document symbol", IconKey::fileType("pdf", 32), true, "doc", "image"},
        {"a file type without an icon keeps it", IconKey::fileType("xyz", 32), false, "doc", "doc"},
        {"an application shows nothing until its icon", IconKey::app("org.example.editor", 32), true, "", "image"},
        {"an application without an icon is unknown", IconKey::app("org.example.gone", 32), false, "", "questionmark.app.dashed"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        IconFixture fixture;
        if (test.hasIcon)
            fixture.icons.emplace(test.key.cacheKey(), icon());
        fixture.show(ui::View(CachedIcon{test.key, 16}).testTag("icon"));
        // Read before the executor has run, so this is the placeholder.
        EXPECT_EQ(fixture.shown(), test.whileLoading);
        EXPECT_EQ(fixture.tree->dump().find("icon").frame.size, (ui::Size{16, 16}));
        fixture.executor.runUntilIdle();
        EXPECT_EQ(fixture.shown(), test.loaded);
        // The view was laid out several times by now, yet the maker was asked once, also where it
        // had no icon.
        EXPECT_EQ(fixture.made.size(), 1U);
    }
    IconFixture fixture;
    // The executor is not run before the symbol is read, so the placeholder is still drawn: 60 %
    // of 40 is the 24 expected below.
    fixture.show(CachedIcon{IconKey::fileType("pdf", 40), 40});
    const ui::DisplayList list = fixture.tree->displayList();
    const std::vector<const ui::SymbolItem*> symbols = list.all<ui::SymbolItem>();
    ASSERT_EQ(symbols.size(), 1U);
    EXPECT_NEAR(symbols.front()->frame.height(), 24 * ui::symbolEmPerPoint, 1e-9) << "60 % of the side";
}

TEST(CachedIcon, AChangedKeyNeverShowsThePreviousOutcome)
{
    IconFixture fixture;
    fixture.icons.emplace(IconKey::app("org.example.editor", 32).cacheKey(), icon());
    fixture.show(CachedIcon{IconKey::app("org.example.gone", 32), 16});
    fixture.executor.runUntilIdle();
    ASSERT_EQ(fixture.shown(), "questionmark.app.dashed");

    // Same tree, new key: an outcome remembered without its key would still show the missing badge
    // here.
    fixture.show(CachedIcon{IconKey::app("org.example.editor", 32), 16});
    EXPECT_EQ(fixture.shown(), "") << "the other application is still loading, not missing";
    fixture.executor.runUntilIdle();
    EXPECT_EQ(fixture.shown(), "image");
}

} // namespace
} // namespace tavlo
