// The cache of the panel texts without arguments: one resolution per key and locale identifier,
// nothing cached for texts with arguments or of the named tables, and two threads that miss the
// same key at once leaving one entry. The cache lives as long as the process, so each test uses
// locales no other test uses.
#include "TavloPanelUI/Strings/PanelStringCache.h"
#include "TavloPanelUI/Strings/PanelStringLookup.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

namespace tavlo {
namespace {

std::uint64_t resolutionsDuring(const std::function<void()>& calls)
{
    const std::uint64_t before = PanelStringLookup::resolutionCount();
    calls();
    return PanelStringLookup::resolutionCount() - before;
}

TEST(PanelStringCache, ResolvesATextOncePerKeyAndLocaleIdentifier)
{
    PanelStringCache& cache = PanelStringCache::shared();
    const std::size_t entriesBefore = cache.entryCount();
    const Locale australia("en_AU");
    const Locale newZealand("en_NZ");
    const Locale newZealandTagged("en-NZ");
    ASSERT_EQ(newZealandTagged.identifier(), "en_NZ");

    EXPECT_EQ(resolutionsDuring([&] { EXPECT_EQ(PanelUIStrings::actionPasteAll(australia), "Paste All"); }), 1U);
    EXPECT_EQ(resolutionsDuring([&] { EXPECT_EQ(PanelUIStrings::actionPasteAll(australia), "Paste All"); }), 0U);
    EXPECT_EQ(resolutionsDuring([&] { PanelUIStrings::actionPasteAll(newZealand); }), 1U);
    EXPECT_EQ(resolutionsDuring([&] { PanelUIStrings::actionPasteAll(newZealandTagged); }), 0U);

    EXPECT_EQ(cache.entryCount(), entriesBefore + 2);
    EXPECT_EQ(cache.text("panel.action.pasteAll|en_AU"), "Paste All");
    EXPECT_EQ(cache.text("panel.action.pasteAll|en_NZ"), "Paste All");
}

TEST(PanelStringCache, LocaleWithoutIdentifierEndsItsCacheKeyAtTheBar)
{
    const Locale root("");
    ASSERT_EQ(root.identifier(), "");
    EXPECT_EQ(PanelStringCache::cacheKey("panel.sheet.filter", root), "panel.sheet.filter|");
    EXPECT_EQ(PanelUIStrings::sheetFilter(root), "Search shortcuts");
    EXPECT_EQ(PanelStringCache::shared().text("panel.sheet.filter|"), "Search shortcuts");
}

TEST(PanelStringCache, TextsWithArgumentsOrOfNamedTablesResolveOnEveryCall)
{
    PanelStringCache& cache = PanelStringCache::shared();
    const std::size_t entriesBefore = cache.entryCount();
    const Locale ireland("en_IE");
    const std::function<void()> uncached[] = {
        [&] { PanelUIStrings::detailRedo(ireland); },
        [&] { PanelUIStrings::regionName(PanelRegion::footer, ireland); },
        [&] { PanelUIStrings::hotkeyName(HotkeyAction(HotkeyAction::Case::togglePanel), ireland); },
        [&] { PanelUIStrings::actionDeleteCount(2, ireland); },
        [&] { PanelUIStrings::liftPaging(2, 5, ireland); },
        [&] { PanelUIStrings::actionPasteInto("Notes", ireland); },
    };
    for (const auto& call : uncached) {
        EXPECT_EQ(resolutionsDuring(call), 1U);
        EXPECT_EQ(resolutionsDuring(call), 1U);
    }
    EXPECT_EQ(cache.entryCount(), entriesBefore);
}

TEST(PanelStringCache, KeysThatBeginOtherKeysKeepTheirOwnTexts)
{
    const Locale india("en_IN");
    EXPECT_EQ(PanelUIStrings::cmdPasteN(india), "Paste clip 1 to 9");
    EXPECT_EQ(PanelUIStrings::cmdPaste(india), "Paste");
    EXPECT_EQ(PanelUIStrings::cmdPastePlainN(india), "Paste clip 1 to 9 as plain text");
    EXPECT_EQ(PanelUIStrings::cmdPastePlain(india), "Paste as plain text");
    EXPECT_EQ(PanelUIStrings::cmdPaste(india), "Paste");
}

// Every cached text of the catalogue asked for by two threads at once, in the same order, on keys
// no one asked for yet: both threads get the same texts and each key holds one entry.
TEST(PanelStringCache, ThreadsMissingTheSameKeysTogetherLeaveOneEntryEach)
{
    std::vector<std::string (*)(const Locale&)> cachedAccessors;
    for (std::span<const PanelString> family : PanelStringTables::all()) {
        for (const PanelString& string : family) {
            if (string.plainAccessor != nullptr && string.table == PanelStringTable::standard)
                cachedAccessors.push_back(string.plainAccessor);
        }
    }
    PanelStringCache& cache = PanelStringCache::shared();
    const std::size_t entriesBefore = cache.entryCount();
    const Locale jamaica("en_JM");
    std::latch start(2);
    std::vector<std::string> texts[2];
    const auto askAll = [&](std::vector<std::string>& into) {
        start.arrive_and_wait();
        for (auto* accessor : cachedAccessors)
            into.push_back(accessor(jamaica));
    };
    std::thread first(askAll, std::ref(texts[0]));
    std::thread second(askAll, std::ref(texts[1]));
    first.join();
    second.join();

    EXPECT_EQ(texts[0], texts[1]);
    EXPECT_EQ(cache.entryCount(), entriesBefore + cachedAccessors.size());
}

} // namespace
} // namespace tavlo
