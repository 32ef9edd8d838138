// What one read keeps: the size caps, the skip list, older text targets beside their modern twin,
// and a pasteboard that changes while it is read.
#include "Platform/Concurrency/VirtualClock.h"
#include "TavloSystem/PasteboardError.h"
#include "TavloSystem/PasteboardReadJob.h"
#include "TavloSystem/PasteboardReadProcedure.h"
#include "TavloSystem/PasteboardSource.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// A pasteboard of items given as (type, size) pairs; its change count moves by `movesBy` while
// its types are listed, and its owner is replaced while the type `replacedAt` is transferred. It
// notes every fetch and every count.
class ScriptedSource final : public PasteboardSource {
public:
    using Item = std::vector<std::pair<std::string, std::size_t>>;

    // With movesBy 0 the pasteboard holds still; with 1 the count goes from 12 to 13 when the
    // types are listed, before the first transfer.
    ScriptedSource(std::vector<Item> items, std::int64_t movesBy) : items_(std::move(items)), movesBy_(movesBy) { }

    std::int64_t changeCount() override { return count_; }
    ItemTypesListing itemTypes(std::int64_t, Deadline) override
    {
        // The listing's status keeps its default, which a read has to take as a good listing for
        // the expected outcomes below to come out.
        ItemTypesListing listing;
        for (const Item& item : items_) {
            listing.items.emplace_back();
            for (const auto& [type, size] : item)
                listing.items.back().push_back(type);
        }
        // Moved only after the listing is built, so the types look normal and only a fresh look at
        // changeCount() reveals the change.
        count_ += movesBy_;
        return listing;
    }
    RepresentationFetch fetch(std::size_t item, const std::string& type, std::int64_t, Deadline) override
    {
        // Noted before the replacedAt check, so a request that was refused is logged too: the
        // tests with replacedAt "b" expect "a" and "b" in the log.
        fetched.push_back(type);
        if (type == replacedAt)
            return {RepresentationFetch::Status::ownerChanged, {}};
        for (const auto& [candidate, size] : items_[item]) {
            // A size of 0 still gives the status fetched with an empty vector, which keeps empty
            // data apart from a failed fetch. The filler byte has no meaning; the tests look at
            // sizes.
            if (candidate == type)
                return {RepresentationFetch::Status::fetched, std::vector<std::uint8_t>(size, 7)};
        }
        return {};
    }
    // Answers like fetch() but keeps its own log and builds no bytes, so a test can show that a
    // measure transferred nothing.
    RepresentationCount count(std::size_t item, const std::string& type, Deadline) override
    {
        counted.push_back(type);
        if (type == replacedAt)
            return {RepresentationFetch::Status::ownerChanged, 0};
        for (const auto& [candidate, size] : items_[item]) {
            if (candidate == type)
                return {RepresentationFetch::Status::fetched, static_cast<std::int64_t>(size)};
        }
        return {};
    }

    // Passing nullopt clears an earlier binding; the last part of the announced-change test relies
    // on that.
    void bindTo(std::optional<OwnerBoundRead> read) override { bound = std::move(read); }
    // Counted rather than flagged, so that ending a read twice would show as well as never ending
    // it.
    void endRead() noexcept override { ++endedReads; }

    std::optional<OwnerBoundRead> bound;
    int endedReads = 0;
    // Empty by default, which matches none of the type names used here, so no owner is replaced
    // unless a test sets it.
    std::string replacedAt;
    std::vector<std::string> fetched;
    std::vector<std::string> counted;

private:
    std::vector<Item> items_;
    std::int64_t movesBy_;
    // Starts away from the announced count of 40, so an outcome "of change 40" cannot have come
    // from the source.
    std::int64_t count_ = 12;
};

// The outcome as text: each item's stored (or measured) types and sizes, or the error.
std::string readOutcome(ScriptedSource& source, ReadPolicy policy, std::vector<std::string>* declared = nullptr,
                        PasteboardReadJob::Purpose purpose = PasteboardReadJob::Purpose::read,
                        std::optional<AnnouncedChange> announced = std::nullopt)
{
    // Never advanced, so the one-second limit in the policy cannot run out during these reads.
    VirtualClock clock;
    auto job = std::make_shared<PasteboardReadJob>(std::move(policy), clock, purpose, PasteboardReadJob::SkipPlanner{}, announced);
    // Stays "none" if the job never decides, which matches no expected text and so fails the
    // comparison.
    std::string outcome = "none";
    // Attached before the read starts. The callback writes to locals by reference, so the outcome
    // has to arrive before this function returns.
    job->attach([&](PasteboardReadJob::Outcome result) {
        if (auto* measurement = std::get_if<PasteboardMeasurement>(&result)) {
            // Cleared first, so that an empty pasteboard reads as "" and not as "none".
            outcome.clear();
            for (const auto& item : measurement->items) {
                outcome += "[";
                for (const RepresentationSize& size : item)
                    outcome += size.type + ":" + std::to_string(size.byteCount) + " ";
                outcome += "]";
            }
            return;
        }
        if (auto* snapshot = std::get_if<PasteboardSnapshot>(&result)) {
            outcome.clear();
            for (const PasteboardItemSnapshot& item : snapshot->items) {
                // Brackets are written even for an item that kept nothing: "[a:80 ][][c:20 ]"
                // shows that the second item stayed in place, empty.
                outcome += "[";
                for (const PasteboardRepresentation& representation : item.representations)
                    outcome += representation.type + ":" + std::to_string(representation.data.size()) + " ";
                outcome += "]";
            }
            // Filled from a snapshot only; a measurement or an error leaves the caller's list as
            // it was.
            if (declared)
                *declared = snapshot->declaredTypes;
            if (announced)
                outcome += " of change " + std::to_string(snapshot->changeCount);
            return;
        }
        // What is left in the variant is an exception. Only PasteboardError is turned into text
        // here, and every case but changedDuringRead becomes "other error".
        try {
            std::rethrow_exception(std::get<std::exception_ptr>(result));
        } catch (const PasteboardError& error) {
            outcome = error.errorCase() == PasteboardError::Case::changedDuringRead ? "changed" : "other error";
        }
    });
    // Runs the whole read on this thread, so the outcome is ready to return without waiting.
    performPasteboardRead(*job, source);
    return outcome;
}

ReadPolicy caps(std::int64_t perRepresentation, std::int64_t total, std::set<std::string> skip = {})
{
    return {perRepresentation, total, std::move(skip), Duration::seconds(1)};
}

TEST(PasteboardReadProcedureTest, KeepsWhatFitsTheCaps)
{
    struct Case {
        const char* rule;
        std::vector<ScriptedSource::Item> items;
        ReadPolicy policy;
        std::string expected;
    };
    // The total cap is inclusive and counts kept bytes only. With 100, "a" and "b" make 80, "c"
    // would make 120 and is skipped, and "d" fills it to exactly 100. Across items, 80 + 30 is too
    // much but 80 + 20 fits. STRING and TEXT give way to public.utf8-plain-text, whereas STRING
    // beside text/plain stays.
    const std::vector<Case> cases{
        {"a representation of exactly the cap is kept, one byte more is skipped", {{{"a", 100}, {"b", 101}}}, caps(100, 1000), "[a:100 ]"},
        {"a negative cap skips even empty data", {{{"a", 0}}}, caps(-1, 1000), "[]"},
        {"a representation over the total is skipped and a later smaller one still fits",
         {{{"a", 40}, {"b", 40}, {"c", 40}, {"d", 20}}},
         caps(1000, 100),
         "[a:40 b:40 d:20 ]"},
        {"the total spans items", {{{"a", 80}}, {{"b", 30}}, {{"c", 20}}}, caps(1000, 100), "[a:80 ][][c:20 ]"},
        {"a skipped type is never read, and its item stays", {{{"a", 1}}, {{"b", 1}}}, caps(10, 10, {"b"}), "[a:1 ][]"},
        {"an older text target is left out beside its modern twin",
         {{{"STRING", 3}, {"public.utf8-plain-text", 3}, {"TEXT", 3}}},
         caps(10, 100),
         "[public.utf8-plain-text:3 ]"},
        {"an older text target alone is read", {{{"STRING", 3}, {"text/plain", 3}}}, caps(10, 100), "[STRING:3 text/plain:3 ]"},
        {"an empty pasteboard gives no items", {}, caps(10, 100), ""},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.rule);
        ScriptedSource source(testCase.items, 0);
        EXPECT_EQ(readOutcome(source, testCase.policy), testCase.expected);
    }
}

TEST(PasteboardReadProcedureTest, DeclaresEveryTypeOnceAndFetchesOnlyWhatIsKept)
{
    ScriptedSource source({{{"public.utf8-plain-text", 1}, {"STRING", 1}, {"b", 1}}, {{"b", 1}, {"c", 1}}}, 0);
    std::vector<std::string> declared;
    readOutcome(source, caps(10, 100, {"c"}), &declared);

    // Declared types are listed in the order first seen and include those not read: STRING, left
    // out beside its twin, and "c", which the policy skips. The "b" of the second item adds
    // nothing.
    EXPECT_EQ(declared, (std::vector<std::string>{"public.utf8-plain-text", "STRING", "b", "c"}));
    // Fetching goes item by item, so "b" is fetched twice although it is declared once.
    EXPECT_EQ(source.fetched, (std::vector<std::string>{"public.utf8-plain-text", "b", "b"}));
}

TEST(PasteboardReadProcedureTest, AChangeDuringTheReadDiscardsItWithoutReadingFurther)
{
    // Both purposes are run because they transfer through different calls, fetch() and count(),
    // and each has to notice the change.
    for (const auto purpose : {PasteboardReadJob::Purpose::read, PasteboardReadJob::Purpose::measure}) {
        SCOPED_TRACE(purpose == PasteboardReadJob::Purpose::read ? "read" : "measure");
        ScriptedSource moved({{{"a", 1}, {"b", 1}}}, 1);
        EXPECT_EQ(readOutcome(moved, caps(10, 100), nullptr, purpose), "changed");
        EXPECT_TRUE(moved.fetched.empty() && moved.counted.empty()) << "the count moved before the first transfer";

        ScriptedSource replaced({{{"a", 1}, {"b", 1}, {"c", 1}}}, 0);
        // The count holds still here, so the only sign of the change is the ownerChanged answer
        // for "b"; "c" must then not be asked for.
        replaced.replacedAt = "b";
        EXPECT_EQ(readOutcome(replaced, caps(10, 100), nullptr, purpose), "changed");
        const std::vector<std::string>& transferred = purpose == PasteboardReadJob::Purpose::read ? replaced.fetched : replaced.counted;
        EXPECT_EQ(transferred, (std::vector<std::string>{"a", "b"})) << "nothing is asked of the next owner";
    }
}

// An announced change is read from its own owner whatever the count does meanwhile; once that
// owner is replaced, what it served is the copy.
TEST(PasteboardReadProcedureTest, AReadOfAnAnnouncedChangeKeepsWhatItsOwnerServed)
{
    const AnnouncedChange change{40, {0x600001, 123456}};
    // The count moves from 12 to 15 during the listing, which would end an unannounced read as
    // changed.
    ScriptedSource replaced({{{"public.utf8-plain-text", 5}, {"b", 1}, {"c", 1}}}, 3);
    replaced.replacedAt = "b";
    // The text was served before the owner went, so it is kept; "b" was refused and "c" is never
    // requested.
    EXPECT_EQ(readOutcome(replaced, caps(10, 100), nullptr, PasteboardReadJob::Purpose::read, change),
              "[public.utf8-plain-text:5 ] of change 40");
    EXPECT_EQ(replaced.fetched, (std::vector<std::string>{"public.utf8-plain-text", "b"}));
    ASSERT_TRUE(replaced.bound);
    EXPECT_EQ(replaced.bound->owner, change.owner);
    EXPECT_EQ(replaced.bound->typeAskedWithTypes, "public.utf8-plain-text") << "the text comes with the types";
    // The early answer is limited by the cap for one representation, 10, not by the total of 100.
    EXPECT_EQ(replaced.bound->limit, 10);

    ScriptedSource textSkipped({{{"public.utf8-plain-text", 5}, {"b", 1}}}, 0);
    readOutcome(textSkipped, caps(10, 100, {"public.utf8-plain-text"}), nullptr, PasteboardReadJob::Purpose::read, change);
    ASSERT_TRUE(textSkipped.bound);
    EXPECT_EQ(textSkipped.bound->typeAskedWithTypes, "") << "a type the read leaves alone is not asked for early";

    ScriptedSource unannounced({{{"a", 1}}}, 0);
    // Set beforehand, so the check below proves that the read cleared the binding rather than
    // merely left it alone.
    unannounced.bound = OwnerBoundRead{};
    readOutcome(unannounced, caps(10, 100));
    EXPECT_FALSE(unannounced.bound) << "a read of whatever is current binds to no owner";
}

// What the source kept for the read (an answer that came with the types) goes with the read.
TEST(PasteboardReadProcedureTest, EveryReadTellsTheSourceOnceThatItIsOver)
{
    struct Case {
        const char* ending;
        std::int64_t movesBy;
        const char* replacedAt;
        PasteboardReadJob::Purpose purpose;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"completed", 0, "", PasteboardReadJob::Purpose::read, "[a:1 b:1 ]"},
        {"the count moved", 1, "", PasteboardReadJob::Purpose::read, "changed"},
        {"the owner was replaced", 0, "b", PasteboardReadJob::Purpose::read, "changed"},
        {"a measure", 0, "", PasteboardReadJob::Purpose::measure, "[a:1 b:1 ]"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.ending);
        // A new source for each ending starts endedReads at 0, so the count of 1 belongs to this
        // read alone.
        ScriptedSource source({{{"a", 1}, {"b", 1}}}, testCase.movesBy);
        source.replacedAt = testCase.replacedAt;
        EXPECT_EQ(readOutcome(source, caps(10, 100), nullptr, testCase.purpose), testCase.expected);
        EXPECT_EQ(source.endedReads, 1);
    }
}

TEST(PasteboardReadProcedureTest, AMeasureCountsEveryKeptTypeWithoutFetchingOrCapping)
{
    // "a" holds 100 bytes against caps of 10, yet is measured in full. The skip list and the rule
    // for older text targets still apply, so "c" and STRING are not even counted.
    ScriptedSource source({{{"a", 100}, {"STRING", 3}, {"public.utf8-plain-text", 3}}, {{"b", 7}, {"c", 1}}}, 0);
    EXPECT_EQ(readOutcome(source, caps(10, 10, {"c"}), nullptr, PasteboardReadJob::Purpose::measure),
              "[a:100 public.utf8-plain-text:3 ][b:7 ]");
    EXPECT_TRUE(source.fetched.empty());
    EXPECT_EQ(source.counted, (std::vector<std::string>{"a", "public.utf8-plain-text", "b"}));
}

} // namespace
} // namespace tavlo
