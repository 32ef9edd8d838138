// The relevance sidecar against the relevance statement it stands in for: on a generated library,
// every page of a table of queries must hold the same clips in the same order, whether the page
// was ranked by the sidecar or by FTS5, and the sidecar must step aside whenever it is behind.
#include "SearchLibrary.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "TavloStorage/FullTextQuery.h"
#include "TavloStorage/RelevanceIndex.h"
#include "TavloStorage/RelevanceRebuild.h"
#include "TavloStorage/TavloDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <latch>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavlo::testing {
namespace {

struct RelevanceCase {
    const char* name;
    std::string text;
    std::int64_t page = 1; // of 20 rows
    bool withFilter = false;
    bool onPinboard = false;
};

const std::vector<RelevanceCase> relevanceCases{
    {"one word, page 1", "alpha"},
    {"one word, page 10", "alpha", 10},
    {"two words", "alpha beta"},
    {"two words, page 10", "beta alpha", 10},
    {"a rare word", "gamma"},
    {"a prefix of several words", "alphab"},
    {"a whole word", "\"alpha\""},
    {"a word in the extra column", "Writer"},
    {"a word with a filter", "alpha", 1, true},
    {"a word with a filter, page 10", "alpha", 10, true},
    {"a word on a pinboard", "alpha", 1, false, true},
    {"a word on a pinboard, page 3", "beta", 3, false, true},
    {"a negation (ranked by FTS5)", "alpha -beta"},
    {"a phrase (ranked by FTS5)", "\"alpha beta\""},
};

// Deterministic words: a few of known frequency among filler, with repeats, so that lengths,
// counts and ties vary.
std::string generatedText(std::int64_t index)
{
    std::uint64_t state = static_cast<std::uint64_t>(index) * 6364136223846793005ULL + 1442695040888963407ULL;
    auto next = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state >> 33);
    };
    std::string text;
    const std::uint32_t length = 2 + next() % 9;
    for (std::uint32_t word = 0; word < length; ++word) {
        const std::uint32_t pick = next() % 100;
        text += pick < 18 ? "alpha "
            : pick < 22   ? "Alphabet "
            : pick < 24   ? "alphanumeric "
            : pick < 34   ? "beta "
            : pick < 36   ? "gamma "
                          : "w" + std::to_string(next() % 40) + " ";
    }
    return text;
}

// Whether a writer holds the sidecar's lock, asked without taking it.
bool holdsWriterLock(const std::filesystem::path& folder)
{
    const int descriptor = ::open((folder / "flintlock").c_str(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct flock probe { };
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    const bool locked = ::fcntl(descriptor, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(descriptor);
    return locked;
}

bool anyFileHolds(const std::filesystem::path& folder, const std::string& text)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        if (bytes.find(text) != std::string::npos)
            return true;
    }
    return false;
}

ino_t inodeOf(const std::filesystem::path& path)
{
    struct stat status { };
    return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// Holds every reader connection of the library until released, so that a background read waits.
class BusyReaders {
public:
    explicit BusyReaders(SearchLibrary& library)
    {
        std::latch busy(TavloDatabase::maximumReaderCount);
        for (int reader = 0; reader < TavloDatabase::maximumReaderCount; ++reader) {
            readers_.push_back(std::async(std::launch::async, [&library, &busy, released = released_] {
                library.read([&](Connection&) {
                    busy.count_down();
                    released.wait();
                    return 0;
                });
            }));
        }
        busy.wait();
    }
    ~BusyReaders() { release(); }

    void release()
    {
        if (!readers_.empty())
            release_.set_value();
        for (std::future<void>& reader : readers_)
            reader.get();
        readers_.clear();
    }

private:
    std::promise<void> release_;
    std::shared_future<void> released_ = release_.get_future().share();
    std::vector<std::future<void>> readers_;
};

class RelevanceSidecarTests : public ::testing::Test {
protected:
    void SetUp() override
    {
        clips = library.plantMany(1200, [](std::int64_t index) {
            ClipFields fields;
            fields.text = generatedText(index);
            fields.kind = index % 3 == 0 ? "link" : "text";
            if (index % 5 == 0)
                fields.title = "alpha notes";
            if (index % 7 == 0)
                fields.windowTitle = "Writer alpha";
            if (index % 11 == 0)
                fields.app = AppIdentity{.bundleID = "org.example.writer", .displayName = "Writer"};
            fields.sensitivity = index % 29 == 0 ? 1 : 0;
            fields.deleted = index % 31 == 0;
            return fields;
        });
        std::vector<PlantedClip> members;
        for (std::size_t index = 0; index < clips.size(); index += 3)
            members.push_back(clips[index]);
        board = library.pinboard();
        library.addToPinboard(board, members);
    }

    SearchQuery relevanceQuery(const RelevanceCase& relevanceCase) const
    {
        constexpr std::int64_t pageSize = 20;
        SearchQuery page = query(relevanceCase.text, {}, SearchScope(SearchScope::Case::history), pageSize);
        page.sort = SearchSort::relevance;
        if (relevanceCase.page > 1)
            page.cursor = SearchCursor{(relevanceCase.page - 1) * pageSize};
        if (relevanceCase.withFilter)
            page.filters.push_back(SearchFilter::kinds({ContentKind::link}));
        if (relevanceCase.onPinboard)
            page.scope = SearchScope::pinboard(board);
        return page;
    }

    std::vector<ClipID> page(const RelevanceCase& relevanceCase, RelevanceIndex* sidecar)
    {
        const SearchQuery page = relevanceQuery(relevanceCase);
        return library.inRead([&](Connection& connection) {
            return idsOf(SearchRepository::fetchPage(connection, page, library.time.now(), sidecar).items);
        });
    }

    bool answers(RelevanceIndex& sidecar, const std::string& text)
    {
        const std::optional<std::string> match = FullTextQuery(text).match;
        return library.inRead([&](Connection& connection) { return sidecar.rank(connection, *match, 1).has_value(); });
    }

    // Every case gives the statement's rows through `sidecar`; `expectRanked` says whether the
    // sidecar itself ranked the plain word.
    void expectStatementPages(RelevanceIndex& sidecar, bool expectRanked)
    {
        EXPECT_EQ(answers(sidecar, "alpha"), expectRanked);
        for (const RelevanceCase& relevanceCase : relevanceCases) {
            SCOPED_TRACE(relevanceCase.name);
            const std::vector<ClipID> expected = page(relevanceCase, nullptr);
            EXPECT_FALSE(expected.empty());
            EXPECT_EQ(page(relevanceCase, &sidecar), expected);
        }
    }

    // Runs the background work of a library opened on `clock` and `background`, the pauses between
    // a rebuild's or a rewrite's slices passing on the clock, until its sidecar ranks and owes no
    // rewrite.
    void settleOn(VirtualClock& clock, ManualExecutor& background, RelevanceIndex& sidecar)
    {
        background.runUntilIdle();
        for (int pause = 0; pause < 100000 && (!answers(sidecar, "alpha") || std::filesystem::exists(sidecar.compactionMarker())); ++pause)
            clock.advance(RelevanceIndex::rebuildPause, background);
    }

    // A sidecar paced by `clock` and working on `background`, built and settled.
    std::shared_ptr<RelevanceIndex> settledSidecarOn(VirtualClock& clock, ManualExecutor& background)
    {
        auto sidecar = RelevanceIndex::make(libraryPool(), sidecarFolder(), background, &clock);
        sidecar->requestCatchUp();
        settleOn(clock, background, *sidecar);
        return sidecar;
    }

    // How many changes the library's log holds that no catch-up has pruned.
    std::int64_t loggedChanges()
    {
        return library.inRead([](Connection& connection) {
            Statement rows = connection.query("SELECT count(*) FROM clip_search_change");
            rows.step();
            return rows.int64(0);
        });
    }

    // The library's pool, kept open by whoever holds it.
    std::shared_ptr<DatabasePool> libraryPool() const { return {library.database, &library.database->writer()}; }

    std::filesystem::path sidecarFolder() const { return library.folder.path() / "relevance-sidecar"; }

    SearchLibrary library;
    std::vector<PlantedClip> clips;
    PinboardID board{UUID::random()};
};

// Pages skip the blocks of rows that cannot enter them: with the library's blocks as large as
// the library there is nothing to skip, and with blocks of a few rows nearly every block is
// skipped, blocks of equal bounds (equal lengths and hits abound) included.
TEST_F(RelevanceSidecarTests, PagesAreTheStatementsRowForRow)
{
    for (const std::uint32_t rowsPerBlock : {RelevanceBlockBounds::defaultRowsPerBlock, 8U, 1U}) {
        SCOPED_TRACE(rowsPerBlock);
        std::filesystem::remove_all(sidecarFolder());
        const auto sidecar = RelevanceIndex::make(libraryPool(), sidecarFolder(), library.executor, nullptr, rowsPerBlock);
        sidecar->catchUp();
        expectStatementPages(*sidecar, true);
        for (const char* shape : {"alpha -beta", "\"alpha beta\""})
            EXPECT_FALSE(answers(*sidecar, shape)) << shape;
    }
}

// Blocks of a few rows, so that a page skips blocks whose bounds the changes made stale.
TEST_F(RelevanceSidecarTests, FollowsEditsDeletionsAndLiftsAfterTheyCommit)
{
    const auto sidecar = RelevanceIndex::make(libraryPool(), sidecarFolder(), library.executor, nullptr, 8);
    sidecar->catchUp();
    // Ranked once before the changes, so that the pages after them rank with lengths brought
    // forward from these.
    expectStatementPages(*sidecar, true);
    const auto plain = [](std::size_t index) { return index % 5 != 0 && index % 13 != 1 && index % 29 != 0 && index % 31 != 0; };
    const auto text = [](std::size_t index) { return generatedText(static_cast<std::int64_t>(index)); };
    // A long clip cut to a word twice ranks first after the edit only with its new length.
    std::size_t longest = 6;
    for (std::size_t index = 7; index < 200; ++index) {
        if (plain(index) && text(index).size() > text(longest).size())
            longest = index;
    }
    // A clip without a rare word given it six times ranks first only where its block's bound rose.
    std::size_t without = 300;
    while (!plain(without) || text(without).find("gamma ") != std::string::npos)
        ++without;
    // Committed but not yet applied, as a process killed between the two leaves it.
    library.plantMany(40, [](std::int64_t index) { return ClipFields{.text = "alpha alpha beta " + std::to_string(index)}; });
    library.write([&](Connection& connection) {
        for (std::size_t index = 1; index < clips.size(); index += 13)
            removeSearchDocument(connection, clips[index].recencySeq);
        connection.execute("UPDATE clip SET deleted_at = 1 WHERE id = ?", clips[2].rowID);
        rewriteSearchDocument(connection, clips[4].rowID, library.blobs, std::string("beta beta gamma alpha"));
        rewriteSearchDocument(connection, clips[longest].rowID, library.blobs, std::string("alpha alpha"));
        rewriteSearchDocument(connection, clips[without].rowID, library.blobs, std::string("gamma gamma gamma gamma gamma gamma"));
    });
    expectStatementPages(*sidecar, false);
    sidecar->catchUp();
    expectStatementPages(*sidecar, true);
    EXPECT_EQ(loggedChanges(), 0) << "the applied log is pruned";
}

TEST_F(RelevanceSidecarTests, LostSidecarAnswersWithTheStatementUntilRebuilt)
{
    {
        const auto sidecar = RelevanceIndex::make(libraryPool(), sidecarFolder(), library.executor);
        sidecar->catchUp();
    }
    for (const bool truncate : {false, true}) {
        SCOPED_TRACE(truncate ? "truncated" : "deleted");
        if (truncate) {
            for (const auto& entry : std::filesystem::directory_iterator(sidecarFolder())) {
                if (entry.path().extension() == ".glass")
                    std::filesystem::resize_file(entry.path(), entry.file_size() / 2);
            }
        } else {
            std::filesystem::remove_all(sidecarFolder());
        }
        const auto sidecar = RelevanceIndex::make(libraryPool(), sidecarFolder(), library.executor);
        expectStatementPages(*sidecar, false);
        sidecar->catchUp();
        expectStatementPages(*sidecar, true);
    }
}

TEST_F(RelevanceSidecarTests, ASecondOpeningLeavesTheSidecarToItsKeeper)
{
    const auto keeper = RelevanceIndex::make(libraryPool(), sidecarFolder(), library.executor);
    keeper->catchUp();
    const auto second = RelevanceIndex::make(libraryPool(), sidecarFolder(), library.executor);
    second->catchUp();
    library.write([&](Connection& connection) { second->scrubTraces(connection); });
    // The keeper's later catch-ups still reach the folder every reader opens.
    library.plant({.text = "alpha later"});
    keeper->catchUp();
    EXPECT_TRUE(answers(*keeper, "alpha"));
    EXPECT_TRUE(answers(*second, "alpha")) << "it reads what the keeper keeps";
}

// At 1M clips a catch-up runs for minutes while every commit asks for another; those requests
// must not each take a thread of the executor that capture shares, and none may be lost.
TEST_F(RelevanceSidecarTests, RequestsDuringALongCatchUpHoldNoFurtherThread)
{
    RelevanceIndex::make(libraryPool(), sidecarFolder(), library.executor)->catchUp();
    library.plant({.text = "alpha first"});
    std::promise<void> writerHeld;
    std::promise<void> releaseWriter;
    // Holds the library's writer, so the catch-up stops at pruning what it applied; its own
    // change commits only when released.
    std::thread holder([&] {
        library.write([&](Connection& connection) {
            writerHeld.set_value();
            releaseWriter.get_future().wait();
            rewriteSearchDocument(connection, clips[4].rowID, library.blobs, std::string("alpha later"));
        });
    });
    writerHeld.get_future().wait();
    {
        ThreadPool shared(2);
        const auto sidecar = RelevanceIndex::make(libraryPool(), sidecarFolder(), shared);
        sidecar->requestCatchUp();
        // Applied and committed: the catch-up now waits for the writer.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!answers(*sidecar, "alpha") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        for (int commit = 0; commit < 3; ++commit)
            sidecar->requestCatchUp();
        const auto probe = std::make_shared<std::promise<void>>();
        shared.execute([probe] { probe->set_value(); });
        EXPECT_EQ(probe->get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready)
            << "other work waited behind catch-ups";
        releaseWriter.set_value();
        holder.join();
    } // runs what is queued, then joins
    EXPECT_EQ(loggedChanges(), 0) << "the change committed during the catch-up was applied by the one requested meanwhile";
}

// A deletion's scrub that finds a catch-up running must not hold the library's writer until the
// catch-up ends; the catch-up scrubs once it has.
TEST_F(RelevanceSidecarTests, AScrubDuringACatchUpLeavesTheWriterAtOnceAndIsDoneAfter)
{
    const std::string marker = "zq7markerxv9";
    library.write([&](Connection& connection) {
        rewriteSearchDocument(connection, clips[4].rowID, library.blobs, std::string("vault Zq7MarkerXv9"));
    });
    RelevanceIndex::make(libraryPool(), sidecarFolder(), library.executor)->catchUp();
    ASSERT_TRUE(anyFileHolds(sidecarFolder(), marker)) << "the scan can see the marker";
    library.write([&](Connection& connection) { removeSearchDocument(connection, clips[4].recencySeq); });

    // Every reader of the library busy, so the catch-up waits inside its turn.
    BusyReaders busyReaders(library);
    {
        ThreadPool shared(2);
        const auto sidecar = RelevanceIndex::make(libraryPool(), sidecarFolder(), shared);
        sidecar->requestCatchUp();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!holdsWriterLock(sidecarFolder()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        std::future<void> scrub =
            std::async(std::launch::async, [&] { library.write([&](Connection& connection) { sidecar->scrubTraces(connection); }); });
        EXPECT_EQ(scrub.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the scrub held the writer";
        busyReaders.release();
        scrub.get();
    } // runs what is queued, then joins
    EXPECT_FALSE(anyFileHolds(sidecarFolder(), marker));
}

// The scrub rewrites the sidecar without what was removed, but not in the library writer's turn
// (tens of seconds at a million clips): the rewrite is owed on disk and done by the catch-up after,
// so a process that ends in between does it at the next opening.
TEST_F(RelevanceSidecarTests, TheRewriteAScrubOwesIsDoneAfterTheWriterAndOutlivesTheProcess)
{
    const std::string marker = "zq8markerxv9";
    library.write([&](Connection& connection) {
        rewriteSearchDocument(connection, clips[4].rowID, library.blobs, std::string("vault Zq8MarkerXv9"));
    });
    {
        ManualExecutor never;
        const auto sidecar = RelevanceIndex::make(libraryPool(), sidecarFolder(), never);
        sidecar->catchUp();
        library.write([&](Connection& connection) {
            removeSearchDocument(connection, clips[4].recencySeq);
            sidecar->scrubTraces(connection);
        });
        EXPECT_TRUE(std::filesystem::exists(sidecar->compactionMarker()));
        EXPECT_TRUE(anyFileHolds(sidecarFolder(), marker)) << "the writer's turn ended before the rewrite";
        EXPECT_GT(never.pendingCount(), 0u) << "a catch-up is asked for";
    } // the process ends before that catch-up runs
    const auto reopened = RelevanceIndex::make(libraryPool(), sidecarFolder(), library.executor);
    reopened->catchUp();
    EXPECT_FALSE(anyFileHolds(sidecarFolder(), marker));
    EXPECT_FALSE(std::filesystem::exists(reopened->compactionMarker()));
    expectStatementPages(*reopened, true);
}

// In the background the rewrite goes in the sidecar's turn, in paced slices where it is large (a
// small one is done within the first); a library that closes before it leaves it owed, with
// nothing half written left behind, and the next opening does it while following the library.
TEST_F(RelevanceSidecarTests, TheRewriteInTheBackgroundIsLeftOwedByAStopAndDoneByTheNextOpening)
{
    const std::string marker = "zq9markerxv9";
    library.write([&](Connection& connection) {
        rewriteSearchDocument(connection, clips[4].rowID, library.blobs, std::string("vault Zq9MarkerXv9"));
    });
    RelevanceIndex::make(libraryPool(), sidecarFolder(), library.executor)->catchUp();
    const std::filesystem::path halfWritten = std::filesystem::path(sidecarFolder()).concat(".compacting");
    for (const bool stopsFirst : {true, false}) {
        SCOPED_TRACE(stopsFirst ? "the library closes first" : "the next opening");
        VirtualClock clock;
        ManualExecutor background;
        const auto sidecar = RelevanceIndex::make(libraryPool(), sidecarFolder(), background, &clock);
        if (stopsFirst) {
            library.write([&](Connection& connection) {
                removeSearchDocument(connection, clips[4].recencySeq);
                sidecar->scrubTraces(connection);
            });
            sidecar->stop();
            background.runUntilIdle();
            EXPECT_TRUE(std::filesystem::exists(sidecar->compactionMarker()));
            EXPECT_FALSE(std::filesystem::exists(halfWritten));
            continue;
        }
        library.plant({.text = "alpha written before the rewrite"});
        sidecar->requestCatchUp(); // as an opening does
        settleOn(clock, background, *sidecar);
        EXPECT_FALSE(std::filesystem::exists(sidecar->compactionMarker()));
        EXPECT_FALSE(std::filesystem::exists(halfWritten));
        EXPECT_FALSE(anyFileHolds(sidecarFolder(), marker));
        expectStatementPages(*sidecar, true);
    }
}

// The scrub empties the log with the sidecar's reads held off, in the library writer's turn. A
// catch-up's read that waits for a reader thread (at launch, behind the counts of smart pinboards
// over a million clips) must not hold the writer, and every copy with it, that long: the
// checkpoint is then refused at once, as busy, and the scrub tries again later.
TEST_F(RelevanceSidecarTests, HoldingOffReadsWaitsNoLongerThanASliceForAReadThatWaitsForItsThread)
{
    RelevanceIndex::make(libraryPool(), sidecarFolder(), library.executor)->catchUp();
    library.plant({.text = "alpha later"});
    BusyReaders busyReaders(library);
    ThreadPool shared(2);
    const auto sidecar = RelevanceIndex::make(libraryPool(), sidecarFolder(), shared);
    sidecar->requestCatchUp();
    // Until the catch-up's read is waiting, holding off finds no read and runs the work.
    std::optional<bool> ran;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((!ran || *ran) && std::chrono::steady_clock::now() < deadline) {
        std::future<bool> holdingOff = std::async(std::launch::async, [&] { return sidecar->withReadsHeldOff([] {}); });
        if (holdingOff.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "holding off waited for the catch-up's read beyond a slice";
            busyReaders.release();
        }
        ran = holdingOff.get();
    }
    EXPECT_EQ(ran, std::optional(false));
    busyReaders.release();
    sidecar->catchUp();
    EXPECT_TRUE(answers(*sidecar, "alpha"));
}

// Pages in recency order match a prefix that only one token of the library begins with as that
// whole token, and give exactly the rows the prefix gives, in every scope, also while the sidecar
// is behind and once a longer token has come.
TEST_F(RelevanceSidecarTests, ScopeOrderedPagesMatchAPrefixOnlyOneTokenBeginsWithAsThatToken)
{
    const auto sidecar = RelevanceIndex::make(libraryPool(), sidecarFolder(), library.executor);
    sidecar->catchUp();
    const auto narrowed = [&](const std::string& match) {
        return library.inRead([&](Connection& connection) { return sidecar->wholeTokenMatch(connection, match); });
    };
    const auto expectSamePages = [&] {
        for (const char* text : {"beta", "gamma w25", "alpha", "-beta", "w2", "Writer beta"}) {
            for (int shape = 0; shape < 3; ++shape) {
                SCOPED_TRACE(std::string(text) + ", shape " + std::to_string(shape));
                SearchQuery page = query(text, {}, shape == 2 ? SearchScope::pinboard(board) : SearchScope(SearchScope::Case::history), 20);
                if (shape == 1)
                    page.filters.push_back(SearchFilter::kinds({ContentKind::link}));
                const auto items = [&](RelevanceIndex* through) {
                    return library.inRead([&](Connection& connection) {
                        return idsOf(SearchRepository::fetchPage(connection, page, library.time.now(), through).items);
                    });
                };
                const std::vector<ClipID> expected = items(nullptr);
                EXPECT_FALSE(expected.empty());
                EXPECT_EQ(items(sidecar.get()), expected);
            }
        }
    };
    EXPECT_EQ(narrowed("\"beta\"*"), "\"beta\"");
    EXPECT_EQ(narrowed("\"alpha\"* AND \"w25\"*"), "\"alpha\"* AND \"w25\"");
    EXPECT_EQ(narrowed("\"alpha\"*"), std::nullopt) << "\"alphabet\" begins so too";
    EXPECT_EQ(narrowed("\"bet\"*"), std::nullopt) << "no token is the prefix itself";
    EXPECT_EQ(narrowed("\"beta\"* NOT \"gamma\"*"), std::nullopt) << "a negation is left to FTS5 as typed";
    expectSamePages();

    library.plant({.text = "betamax"});
    EXPECT_EQ(narrowed("\"beta\"*"), std::nullopt) << "behind the library, the sidecar cannot tell";
    expectSamePages();
    sidecar->catchUp();
    EXPECT_EQ(narrowed("\"beta\"*"), std::nullopt) << "\"betamax\" begins so now";
    expectSamePages();
}

// A deletion's scrub has to empty the write-ahead log, which no snapshot may still read. A rebuild
// in the background reads the index in short slices with pauses between them: the scrub empties
// the log while the rebuild is underway, what it removed is not in the rebuilt sidecar's files,
// and the rebuild still ends at the library's position.
TEST_F(RelevanceSidecarTests, AScrubEmptiesTheLogWhileTheSidecarRebuilds)
{
    // Enough full-text rows that the rebuild takes many slices.
    library.plantMany(8000, [](std::int64_t index) {
        std::string text;
        for (std::int64_t part = 0; part < 6; ++part)
            text += generatedText(index * 6 + part);
        return ClipFields{.text = text};
    });
    // Sorts first among the terms, so the first slice collects it before it is removed.
    const std::string marker = "0q7markerxv9";
    library.write([&](Connection& connection) {
        rewriteSearchDocument(connection, clips[4].rowID, library.blobs, std::string("vault 0Q7MarkerXv9"));
    });
    const std::filesystem::path folder = RelevanceIndex::folderFor(library.database->writer().path());
    std::filesystem::remove_all(folder);
    VirtualClock clock;
    ManualExecutor background;
    auto opened = std::make_shared<TavloDatabase>(libraryPool(), BackgroundScheduling{clock, background});
    background.runUntilIdle();
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(folder).concat(".runs"))) << "the rebuild is underway, paused";

    library.write([&](Connection& connection) { removeSearchDocument(connection, clips[4].recencySeq); });
    EXPECT_TRUE(syncWait(opened->traceScrubber().scrub())) << "the checkpoint failed while the rebuild was underway";
    EXPECT_EQ(std::filesystem::file_size(library.database->writer().path().string() + "-wal"), 0u);
    settleOn(clock, background, *opened->relevanceIndex());
    expectStatementPages(*opened->relevanceIndex(), true);
    EXPECT_FALSE(anyFileHolds(folder, marker)) << "the scrub owed during the rebuild was done after it";
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder).concat(".runs")));
    opened.reset();
}

// A rebuild reads the index in slices, each its own snapshot, and turns the index's term order
// into row order through run files on disk. However short the slices and small the runs, and
// whatever rows change between the slices, the sidecar it builds, once the log past its mark is
// applied, ranks every page as the statement does; the catch-up then needs no second rebuild.
TEST_F(RelevanceSidecarTests, ARebuildInSlicesAndRunsRanksAsTheIndexWhileRowsChangeBetweenSlices)
{
    // Two tokens longer than the sidecar keeps, the same in their kept bytes.
    library.plant({.text = "alpha " + std::string(250, 'x') + "a " + std::string(250, 'x') + "b"});
    struct Shape {
        const char* name;
        std::size_t pairsPerRun;
        std::chrono::nanoseconds budget;
        bool rowsChange;
    };
    for (const Shape& shape :
         {Shape{"one run, one long slice", RelevanceRebuild::defaultPairsPerRun, std::chrono::seconds(60), false},
          Shape{"small runs, the shortest slices, rows changing between them", 300, std::chrono::nanoseconds(0), true}}) {
        SCOPED_TRACE(shape.name);
        std::filesystem::remove_all(sidecarFolder());
        const std::filesystem::path target = std::filesystem::path(sidecarFolder()).concat(".rebuilding");
        const std::filesystem::path scratch = std::filesystem::path(sidecarFolder()).concat(".runs");
        std::size_t slices = 0;
        std::size_t mostRuns = 0;
        {
            RelevanceRebuild rebuild(target, scratch, shape.pairsPerRun);
            const auto read = [&](const std::function<void(Connection&)>& work) { library.database->writer().blockingRead(work); };
            while (rebuild.step(read, shape.budget)) {
                ++slices;
                mostRuns = std::max<std::size_t>(mostRuns, std::distance(std::filesystem::directory_iterator(scratch), {}));
                if (!shape.rowsChange)
                    continue;
                library.write([&](Connection& connection) {
                    if (slices % 3 == 0)
                        rewriteSearchDocument(connection, clips[slices % 600].rowID, library.blobs,
                                              "alpha alpha " + generatedText(slices + 9000));
                    if (slices % 7 == 0)
                        removeSearchDocument(connection, clips[1199 - slices % 600].recencySeq);
                });
            }
            std::filesystem::rename(target, sidecarFolder());
        }
        EXPECT_FALSE(std::filesystem::exists(scratch));
        if (shape.rowsChange) {
            EXPECT_GT(slices, 5u);
            EXPECT_GT(mostRuns, 5u);
        }
        const ino_t rebuilt = inodeOf(sidecarFolder());
        const auto sidecar = RelevanceIndex::make(libraryPool(), sidecarFolder(), library.executor);
        sidecar->catchUp();
        EXPECT_EQ(inodeOf(sidecarFolder()), rebuilt) << "the catch-up rebuilt the sidecar again";
        expectStatementPages(*sidecar, true);
    }
}

// Closing the library stops a running catch-up at its next batch instead of waiting for it (a
// rebuild of a large library runs for minutes): the sidecar stays behind, unused, nothing half
// written is left, and the next opening brings it to the library and answers as the statement.
TEST_F(RelevanceSidecarTests, ClosingStopsACatchUpAtItsNextBatchAndTheNextOpeningFollows)
{
    struct StopCase {
        const char* name;
        bool sidecarExists; // else the catch-up rebuilds it
    };
    const std::filesystem::path folder = RelevanceIndex::folderFor(library.database->writer().path());
    VirtualClock clock;
    ManualExecutor background;
    const auto openLibrary = [&] { return std::make_shared<TavloDatabase>(libraryPool(), BackgroundScheduling{clock, background}); };
    for (const StopCase& stopCase : {StopCase{"applying the log", true}, StopCase{"rebuilding", false}}) {
        SCOPED_TRACE(stopCase.name);
        std::filesystem::remove_all(folder);
        if (stopCase.sidecarExists)
            RelevanceIndex::make(libraryPool(), folder, library.executor)->catchUp();
        // More changes than one batch applies, so a stop after the first leaves the rest.
        library.write([&](Connection& connection) {
            for (int change = 0; change < 5000; ++change)
                rewriteSearchDocument(connection, clips[change % clips.size()].rowID, library.blobs, generatedText(change + 7));
        });
        // Every reader of the library busy, so the catch-up waits at its first read.
        BusyReaders busyReaders(library);
        std::shared_ptr<TavloDatabase> opened = openLibrary();
        std::thread catchingUp([&] { background.runUntilIdle(); });
        // An existing sidecar is held while its log is read; a missing one is created, found
        // empty and let go for the rebuild, whose first read then waits.
        const auto waitingToRead = [&] {
            return stopCase.sidecarExists ? holdsWriterLock(folder) : std::filesystem::exists(folder) && !holdsWriterLock(folder);
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!waitingToRead() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        opened.reset();
        busyReaders.release();
        catchingUp.join();
        EXPECT_EQ(background.pendingCount(), 0u) << "a catch-up was asked for after the library closed";

        const auto behind = RelevanceIndex::make(libraryPool(), folder, library.executor);
        EXPECT_FALSE(answers(*behind, "alpha")) << "the catch-up went on to the library's position after it closed";
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder).concat(".rebuilding")));
        EXPECT_GT(loggedChanges(), 0) << "the log was pruned past what the sidecar holds";

        opened = openLibrary();
        settleOn(clock, background, *opened->relevanceIndex());
        expectStatementPages(*opened->relevanceIndex(), true);
        opened.reset();
    }
}

// The sidecar commits without flushes and is flushed once it has had no commit for its delay; what
// a marker beside it says decides at the next opening whether a stop of the machine may have torn it.
TEST_F(RelevanceSidecarTests, CommitsAreFlushedOnceQuietAndASidecarAMachineStopMayHaveTornIsBuiltAgain)
{
    VirtualClock clock;
    ManualExecutor background;
    auto sidecar = settledSidecarOn(clock, background);
    const std::filesystem::path marker = std::filesystem::path(sidecarFolder()).concat("-unflushed");
    EXPECT_FALSE(std::filesystem::exists(marker)) << "a rebuilt sidecar is flushed as it is put in place";

    const auto commit = [&](const std::string& text) {
        library.plant({.text = text});
        sidecar->requestCatchUp();
        background.runUntilIdle();
    };
    commit("alpha first");
    ASSERT_TRUE(std::filesystem::exists(marker)) << "written before the first commit without flushes";
    std::ifstream markerFile(marker);
    std::string bootID;
    std::getline(markerFile, bootID);
    std::ifstream kernelBootID("/proc/sys/kernel/random/boot_id");
    std::string thisBoot;
    std::getline(kernelBootID, thisBoot);
    EXPECT_EQ(bootID, thisBoot);

    const Duration justBefore = RelevanceIndex::flushDelay + Duration::milliseconds(-1);
    clock.advance(justBefore, background);
    commit("alpha second");
    clock.advance(justBefore, background);
    EXPECT_TRUE(std::filesystem::exists(marker)) << "a commit within the delay starts the wait over";
    clock.advance(Duration::milliseconds(2), background);
    EXPECT_FALSE(std::filesystem::exists(marker)) << "flushed once quiet";
    EXPECT_TRUE(answers(*sidecar, "alpha"));

    commit("alpha third");
    sidecar.reset();
    EXPECT_FALSE(std::filesystem::exists(marker)) << "flushed as the library closes";

    struct MarkerCase {
        const char* name;
        std::optional<std::string> text; // none: no marker
        bool kept;
    };
    for (const MarkerCase& markerCase :
         {MarkerCase{"no marker", std::nullopt, true}, MarkerCase{"this boot's", thisBoot + "\n", true},
          MarkerCase{"another boot's", "6a1e2f0c-another-boot\n", false}, MarkerCase{"an empty one", "", false}}) {
        SCOPED_TRACE(markerCase.name);
        if (markerCase.text)
            std::ofstream(marker) << *markerCase.text;
        const auto opened = RelevanceIndex::make(libraryPool(), sidecarFolder(), library.executor);
        EXPECT_EQ(std::filesystem::exists(sidecarFolder()), markerCase.kept);
        EXPECT_EQ(answers(*opened, "alpha"), markerCase.kept) << "a sidecar that may be torn is not read";
        opened->catchUp();
        EXPECT_FALSE(std::filesystem::exists(marker));
        expectStatementPages(*opened, true);
    }
}

// Writes are applied once they pause, in one catch-up; a page that finds the sidecar behind has it
// caught up at once.
TEST_F(RelevanceSidecarTests, WritesAreAppliedOnceTheyPauseOrWhenAPageFindsThemMissing)
{
    VirtualClock clock;
    ManualExecutor background;
    auto sidecar = settledSidecarOn(clock, background);
    const auto write = [&](const std::string& text) {
        library.plant({.text = text});
        sidecar->requestCatchUpAfterWrite();
        background.runUntilIdle();
    };

    write("alpha first");
    clock.advance(RelevanceIndex::catchUpQuiet / 2, background);
    write("alpha second");
    clock.advance(RelevanceIndex::catchUpQuiet / 2, background);
    EXPECT_EQ(loggedChanges(), 2) << "nothing applied while the writes go on";
    clock.advance(RelevanceIndex::catchUpQuiet / 2, background);
    EXPECT_EQ(loggedChanges(), 0) << "applied and pruned once they paused";
    EXPECT_TRUE(answers(*sidecar, "alpha"));

    write("alpha third");
    EXPECT_FALSE(answers(*sidecar, "alpha"));
    background.runUntilIdle();
    EXPECT_TRUE(answers(*sidecar, "alpha")) << "the page that found it behind had it caught up";
    expectStatementPages(*sidecar, true);
    clock.advance(RelevanceIndex::flushDelay, background);
}

TEST_F(RelevanceSidecarTests, TheLibrarysOwnSidecarFollowsAfterSettling)
{
    RelevanceIndex* sidecar = library.database->relevanceIndex();
    ASSERT_NE(sidecar, nullptr);
    EXPECT_FALSE(answers(*sidecar, "alpha")) << "behind the library until its catch-up has run";
    library.settle();
    expectStatementPages(*sidecar, true);
    EXPECT_EQ(library.search(relevanceQuery(relevanceCases.front())).items.size(), 20u);
}

} // namespace
} // namespace tavlo::testing
