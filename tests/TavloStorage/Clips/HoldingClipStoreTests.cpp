// Copies that the library cannot take are held in memory, in order, and stored once it can again:
// after a full disk has room (here the library's own page limit stands for the disk), with the
// next copy or by themselves, and after a damaged library was replaced, when the hold is released.
#include "ClipTesting.h"

#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Database/DatabaseError.h"
#include "TavloStorage/HoldingClipStore.h"
#include "TavloDomain/HeldCopyError.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/PollUntil.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace tavlo::testing {
namespace {

class HoldingClipStoreTest : public ClipRepositoryTest {
protected:
    // The texts of the live clips, oldest first.
    std::vector<std::string> stored()
    {
        return library.read([](Connection& connection) {
            Statement rows = connection.query("SELECT preview_text FROM clip WHERE deleted_at IS NULL ORDER BY recency_seq");
            std::vector<std::string> texts;
            while (rows.step())
                texts.push_back(rows.text(0));
            return texts;
        });
    }

    // Whether the ingest was held, and with what SQLite said; a failure that is not held fails the
    // test.
    std::optional<int> ingestFailure(const std::string& text)
    {
        try {
            syncWait(holding->ingest(textCopy(text)));
            return std::nullopt;
        } catch (const HeldCopyError& held) {
            try {
                std::rethrow_exception(held.cause());
            } catch (const DatabaseError& error) {
                return error.primaryCode();
            }
        }
    }

    static bool logged(const CapturedLog& log, std::string_view start)
    {
        const std::vector<std::string> messages = log.messages("storage");
        return std::any_of(messages.begin(), messages.end(), [start](const std::string& message) { return message.starts_with(start); });
    }

    void limitPages(std::int64_t pages)
    {
        library.write([pages](Connection& connection) { connection.execute("PRAGMA max_page_count = " + std::to_string(pages)); });
    }

    std::shared_ptr<HoldingClipStore> holding =
        std::make_shared<HoldingClipStore>(std::make_shared<ClipRepository>(library.database, library.blobs, library.time, library.sealer));
};

TEST_F(HoldingClipStoreTest, CopiesMadeWhileTheDiskIsFullAreStoredInOrderOnceItHasRoom)
{
    ASSERT_EQ(ingestFailure("before"), std::nullopt);
    const std::int64_t pages = count("PRAGMA page_count");
    limitPages(pages);
    const std::string large(100'000, 'x');
    EXPECT_EQ(ingestFailure(large), SQLITE_FULL);
    EXPECT_EQ(ingestFailure("second while full"), SQLITE_FULL) << "a copy never overtakes one held before it";
    EXPECT_EQ(holding->heldCount(), 2u);
    EXPECT_EQ(stored(), (std::vector<std::string>{"before"}));

    limitPages(1'000'000);
    EXPECT_EQ(ingestFailure("after"), std::nullopt);
    EXPECT_EQ(holding->heldCount(), 0u);
    const std::vector<std::string> texts = stored();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1].substr(0, 3), "xxx");
    EXPECT_EQ(texts[2], "second while full");
    EXPECT_EQ(texts[3], "after");
}

// Watched, held copies are stored by themselves, with no further copy: at the first look after the
// free space of the library's file system grew, or, where that says nothing (a library that was
// read-only), at the first try after pauses that double from a second. Then nothing looks any more.
TEST_F(HoldingClipStoreTest, HeldCopiesAreStoredByThemselvesOnceTheLibraryTakesThemAgain)
{
    struct Case {
        const char* name;
        bool spaceIsTold;
        // Seconds after the room came back, ten seconds after the first copy was held.
        int untilStored;
    };
    // Tries after 1, 3, 7 and 15 s: the pause after the one at 7 s is 8 s.
    const Case cases[] = {{"the free space grows", true, 1}, {"the free space is not told", false, 5}};
    // Second by second, each try ended before the clock moves on: a try stores on the writer, the
    // shared pool and the readers, which the library's settling alone does not wait for.
    const CapturedLog log;
    const auto linesStarting = [&log](std::string_view start) {
        const std::vector<std::string> messages = log.messages("storage");
        return std::count_if(messages.begin(), messages.end(), [start](const std::string& message) { return message.starts_with(start); });
    };
    const auto wait = [&](int seconds) {
        for (int second = 0; second < seconds; ++second) {
            library.advance(Duration::seconds(1));
            ASSERT_TRUE(pollUntil(
                [&] {
                    library.settle();
                    return linesStarting("Trying again to store the held copies")
                        == linesStarting("The try to store the held copies ended");
                },
                std::chrono::seconds(10)));
        }
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const std::size_t before = stored().size();
        std::int64_t free = 0;
        holding = std::make_shared<HoldingClipStore>(
            std::make_shared<ClipRepository>(library.database, library.blobs, library.time, library.sealer),
            std::weak_ptr<IdleMemoryRelease>(),
            HoldingClipStore::Retrying{.clock = &library.clock,
                                       .executor = &library.executor,
                                       .freeBytes = [&free, told = testCase.spaceIsTold]() -> std::optional<std::int64_t> {
                                           return told ? std::optional(free) : std::nullopt;
                                       }});
        limitPages(count("PRAGMA page_count"));
        const std::string large = testCase.name + std::string(100'000, 'x');
        const std::string second = std::string("second while full: ") + testCase.name;
        EXPECT_EQ(ingestFailure(large), SQLITE_FULL);
        EXPECT_EQ(ingestFailure(second), SQLITE_FULL);
        wait(10);
        EXPECT_EQ(holding->heldCount(), 2u) << "still full";

        limitPages(1'000'000);
        free = 100 * HoldingClipStore::Retrying::roomWorthATry;
        wait(testCase.untilStored - 1);
        if (testCase.untilStored > 1) {
            EXPECT_EQ(holding->heldCount(), 2u) << "a pause is kept while nothing says there is room";
        }
        wait(1);
        EXPECT_EQ(holding->heldCount(), 0u);
        const std::vector<std::string> texts = stored();
        ASSERT_EQ(texts.size(), before + 2);
        EXPECT_EQ(texts[before].substr(0, std::strlen(testCase.name)), testCase.name);
        EXPECT_EQ(texts[before + 1], second);
        const auto tries = linesStarting("Trying again to store the held copies");
        wait(static_cast<int>(HoldingClipStore::Retrying::longestPause.wholeSeconds()) + 1);
        EXPECT_EQ(linesStarting("Trying again to store the held copies"), tries) << "nothing is held, so nothing tries";
    }
}

// What a large copy's storing freed goes back soon after it is stored or held, not after the idle
// wait; a small copy leaves the wait alone.
TEST_F(HoldingClipStoreTest, ALargeCopyGivesItsMemoryBackSoonAfterItIsStoredOrHeld)
{
    VirtualClock clock;
    int released = 0;
    auto release =
        std::make_shared<IdleMemoryRelease>(clock, Duration::seconds(30), std::vector<IdleMemoryRelease::Action>{[&] { ++released; }});
    holding = std::make_shared<HoldingClipStore>(
        std::make_shared<ClipRepository>(library.database, library.blobs, library.time, library.sealer), release);
    const std::string large(HoldingClipStore::largeCopyBytes, 'x');
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "held" : "stored");
        if (damaged)
            holding->holdWhileDamaged();
        const int before = released;
        release->noteActivity();
        ingestFailure("small");
        clock.advance(IdleMemoryRelease::afterLargeWork);
        EXPECT_EQ(released, before);
        ingestFailure(large + (damaged ? "held" : "stored"));
        clock.advance(IdleMemoryRelease::afterLargeWork);
        EXPECT_EQ(released, before + 1);
    }
}

TEST_F(HoldingClipStoreTest, ADamagedLibraryIsLeftAloneUntilTheHoldIsReleased)
{
    holding->holdWhileDamaged();
    for (const char* text : {"one", "two", "three"})
        EXPECT_EQ(ingestFailure(text), SQLITE_CORRUPT);
    EXPECT_TRUE(stored().empty()) << "nothing is written to a damaged library";

    EXPECT_EQ(syncWait(holding->release()), 3);
    EXPECT_EQ(stored(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(ingestFailure("four"), std::nullopt);
    EXPECT_EQ(stored().size(), 4u);
}

TEST_F(HoldingClipStoreTest, AtQuitTheHeldCopiesAreStoredIfTheyCanBeAndTheLostOnesAreCounted)
{
    const CapturedLog log;
    const std::int64_t pages = count("PRAGMA page_count");
    limitPages(pages);
    const std::string large(100'000, 'x');
    EXPECT_EQ(ingestFailure(large), SQLITE_FULL);
    EXPECT_EQ(ingestFailure("second while full"), SQLITE_FULL);

    // The disk is still full as Tavlo quits: both copies go, and the log says how many.
    EXPECT_EQ(syncWait(holding->finishBeforeClosing()), 2);
    EXPECT_TRUE(logged(log, "Held copies lost as Tavlo quits: 2; the library still cannot store them; free space"));

    // With room again the same call stores them, in order, and counts none lost.
    limitPages(1'000'000);
    EXPECT_EQ(syncWait(holding->finishBeforeClosing()), 0);
    ASSERT_EQ(stored().size(), 2u);
    EXPECT_EQ(stored()[1], "second while full");
}

TEST_F(HoldingClipStoreTest, AtQuitADamagedLibraryIsLeftAloneAndItsHeldCopiesAreCountedLost)
{
    const CapturedLog log;
    holding->holdWhileDamaged();
    EXPECT_EQ(ingestFailure("one"), SQLITE_CORRUPT);
    EXPECT_EQ(syncWait(holding->finishBeforeClosing()), 1);
    EXPECT_TRUE(stored().empty()) << "nothing is written to a damaged library, even at quit";
    EXPECT_TRUE(logged(log, "Held copies lost as Tavlo quits: 1; the library is damaged"));
}

TEST_F(HoldingClipStoreTest, TheHoldKeepsTheNewestCopiesWithinItsBound)
{
    holding->holdWhileDamaged();
    for (std::size_t index = 0; index <= HoldingClipStore::heldCopies; ++index)
        ingestFailure("copy " + std::to_string(index));
    EXPECT_EQ(holding->heldCount(), HoldingClipStore::heldCopies);
    EXPECT_EQ(syncWait(holding->release()), static_cast<std::int64_t>(HoldingClipStore::heldCopies));
    EXPECT_EQ(stored().front(), "copy 1") << "the oldest went";
}

} // namespace
} // namespace tavlo::testing
