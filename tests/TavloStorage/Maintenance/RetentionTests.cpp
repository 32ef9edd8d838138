// The retention sweep, its count beforehand, and the count of an erase.
#include "TavloStorage/Maintenance/MaintenanceLibrary.h"

#include "Platform/Database/DatabaseError.h"

#include <limits>
#include <map>

namespace tavlo::testing {
namespace {

// Checks which clips a retention policy deletes, in what order, and that the counts given
// beforehand match. One set of clips, each differing in a single respect, is swept under many
// policies by the parameterized test. Further tests look at the exact cutoff, the batches and
// their notices, and a sweep that fails at its commit. The last test compares the erase count with
// the erase done by the clip repository. All ages count back from the fixed `now`, so results do
// not depend on the real clock.
const Duration day = Duration::days(1);

// Builds a policy from only the limits a case cares about. An empty optional sets no limit, and
// pinned and tagged clips are kept unless a case says otherwise. The values fill the struct by
// position, so their order must follow its fields.
RetentionPolicy policy(std::optional<Duration> maxAge, std::optional<std::int64_t> maxCount = std::nullopt,
                       std::map<ContentKind, Duration> perKind = {}, std::optional<Duration> sensitiveMaxAge = std::nullopt,
                       bool keepPinned = true, bool keepTagged = true)
{
    return RetentionPolicy{maxAge, maxCount, std::move(perKind), sensitiveMaxAge, keepPinned, keepTagged};
}

struct RetentionCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the list.
    const char* name;
    RetentionPolicy policy;
    std::vector<std::string> expired; // in deletion order
};

// Each policy gets a fresh library with the same 14 clips, so one policy's deletions cannot affect
// the next.
class RetentionSweep : public MaintenanceTest, public ::testing::WithParamInterface<RetentionCase> {
protected:
    // One clip of each sort retention tells apart, oldest first in the recency order.
    void SetUp() override
    {
        // Adds the clip and files its id under a readable name. The order of these calls is the
        // recency order, which the expected lists depend on.
        const auto add = [this](const std::string& name, ClipRow row) { clips.emplace(name, addClip(row)); };
        // At 40 days this group is past the 30-day limit used below, so each survivor among them
        // owes it to its protection.
        add("old", {.lastUsedAgo = Duration::days(40)});
        add("oldPinned", {.lastUsedAgo = Duration::days(40), .isPinned = true});
        add("oldTitled", {.lastUsedAgo = Duration::days(40), .title = "Keep"});
        add("oldLocked", {.lastUsedAgo = Duration::days(40), .isLocked = true});
        add("oldOnBoard", {.lastUsedAgo = Duration::days(40)});
        addToPinboard(clips.at("oldOnBoard"));
        add("oldOnDeletedBoard", {.lastUsedAgo = Duration::days(40)});
        // A deleted pinboard protects nothing, so this clip goes wherever `old` does.
        addToPinboard(clips.at("oldOnDeletedBoard"), true);
        add("oldTagged", {.lastUsedAgo = Duration::days(40)});
        addTag(clips.at("oldTagged"));
        addTag(clips.at("old"), true); // a deleted tag protects nothing
        // Ten days lies between the limits the image cases use: over 5 and 7 days, under 30 and
        // 60.
        add("image", {.kind = "image", .lastUsedAgo = Duration::days(10)});
        // The next three are two days old, past the one-day sensitive limit but within the general
        // ones. Only the first two fall under that limit; `concealed` does not.
        add("sensitive", {.lastUsedAgo = Duration::days(2), .sensitivity = Sensitivity::sensitive});
        add("oneTimeCode", {.lastUsedAgo = Duration::days(2), .sensitivity = Sensitivity::oneTimeCode});
        add("concealed", {.lastUsedAgo = Duration::days(2), .sensitivity = Sensitivity::concealed});
        add("recent", {.lastUsedAgo = day});
        // Just used and pinned, so no age limit of a day or more reaches it. It goes because its
        // own expiry equals `now`, which is inclusive and overrides the pin.
        add("expiredPinned", {.isPinned = true, .expiresAt = now});
        // One millisecond too early to expire, and otherwise an ordinary unprotected clip.
        add("expiresLater", {.expiresAt = now.advanced(Duration::milliseconds(1))});
    }

    // Keeps the order of the ids, since the expected lists are in deletion order. The map itself
    // runs alphabetically, so it serves only for the lookup.
    std::vector<std::string> names(const std::vector<ClipID>& ids) const
    {
        std::vector<std::string> result;
        for (const ClipID& id : ids) {
            for (const auto& [name, clip] : clips) {
                if (clip == id)
                    result.push_back(name);
            }
        }
        return result;
    }

    std::map<std::string, ClipID> clips;
};

TEST_P(RetentionSweep, DeletesWhatThePolicyLetsGoAndCountsItBeforehand)
{
    const RetentionCase& sweep = GetParam();
    const std::int64_t expected = static_cast<std::int64_t>(sweep.expired.size());

    // Asked before the sweep with the same time and policy, so it must apply the same rules and
    // change nothing.
    EXPECT_EQ(syncWait(maintenance.countExpirable(now, sweep.policy)), expected);
    const std::vector<ClipID> expired = syncWait(maintenance.expire(now, sweep.policy));

    EXPECT_EQ(names(expired), sweep.expired);
    // Looks at each clip's own row as well, so the returned list has to agree with what the table
    // now says.
    for (const auto& [name, clip] : clips) {
        const bool shouldGo = std::find(sweep.expired.begin(), sweep.expired.end(), name) != sweep.expired.end();
        EXPECT_EQ(isLive(clip), !shouldGo) << name;
    }
    // One sweep is enough: what remains satisfies the policy, and tombstones no longer count
    // towards a maximum.
    EXPECT_EQ(syncWait(maintenance.countExpirable(now, sweep.policy)), 0);
}

// In recency order. `expiredPinned` is left out because it is pinned and goes by its own expiry,
// in an earlier step than the count limit.
const std::vector<std::string> everyUnprotected{"old",         "oldOnDeletedBoard", "image",  "sensitive",
                                                "oneTimeCode", "concealed",         "recent", "expiresLater"};

// Expiry and age are applied first, in recency order, and the count limit then takes the oldest
// unprotected clips left. With a limit of 8, `expiredPinned` leaves 13 of 14, so five more go.
// With 30 days and a limit of 10, three go by age or expiry, 11 remain, and only `image` follows.
// A kind's own age replaces the general one, even when longer. The two extreme ages lie beyond
// what a timestamp can hold and must act as "nothing" and "everything" instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(
    Policies, RetentionSweep,
    ::testing::Values(
        RetentionCase{"OwnExpiryOnlyEvenWhenProtected", policy(std::nullopt), {"expiredPinned"}},
        RetentionCase{"AgeSparesProtected", policy(Duration::days(30)), {"old", "oldOnDeletedBoard", "expiredPinned"}},
        RetentionCase{"AgeWithoutKeepFlagsTakesPinnedAndTagged",
                      policy(Duration::days(30), std::nullopt, {}, std::nullopt, false, false),
                      {"old", "oldPinned", "oldOnDeletedBoard", "oldTagged", "expiredPinned"}},
        RetentionCase{"ShorterKindAge", policy(std::nullopt, std::nullopt, {{ContentKind::image, Duration::days(7)}}),
                      {"image", "expiredPinned"}},
        RetentionCase{"LongerKindAgeOutlivesMaxAge", policy(Duration::days(5), std::nullopt, {{ContentKind::image, Duration::days(60)}}),
                      {"old", "oldOnDeletedBoard", "expiredPinned"}},
        RetentionCase{"SensitiveAgeSparesConcealed", policy(std::nullopt, std::nullopt, {}, day),
                      {"sensitive", "oneTimeCode", "expiredPinned"}},
        RetentionCase{"ShorterSensitiveAgeBesideMaxAge", policy(Duration::days(30), std::nullopt, {}, day),
                      {"old", "oldOnDeletedBoard", "sensitive", "oneTimeCode", "expiredPinned"}},
        RetentionCase{"AgeBeyondAnyTimeReachesNothing",
                      policy(Duration::seconds(std::numeric_limits<std::int64_t>::max())), {"expiredPinned"}},
        RetentionCase{"MostNegativeAgeReachesEveryUnprotected",
                      policy(Duration::attoseconds(Duration::Attoseconds(1) << 127)),
                      {"old", "oldOnDeletedBoard", "image", "sensitive", "oneTimeCode", "concealed", "recent", "expiredPinned",
                       "expiresLater"}},
        RetentionCase{"CountKeepsTheNewest", policy(std::nullopt, 8),
                      {"expiredPinned", "old", "oldOnDeletedBoard", "image", "sensitive", "oneTimeCode"}},
        RetentionCase{"AgeThenCount", policy(Duration::days(30), 10), {"old", "oldOnDeletedBoard", "expiredPinned", "image"}},
        RetentionCase{"NegativeCountTakesEveryUnprotected", policy(std::nullopt, -1, {}, std::nullopt, true, false),
                      {"expiredPinned", "old", "oldOnDeletedBoard", "oldTagged", "image", "sensitive", "oneTimeCode",
                       "concealed", "recent", "expiresLater"}},
        RetentionCase{"ProtectedAloneOverCountTakesEveryUnprotected", policy(std::nullopt, 3),
                      [] {
                          // Protected clips count towards the limit but are not taken. Five of
                          // them already exceed 3, so all eight unprotected ones go and the
                          // library stays at five.
                          std::vector<std::string> expired{"expiredPinned"};
                          expired.insert(expired.end(), everyUnprotected.begin(), everyUnprotected.end());
                          return expired;
                      }()}),
    [](const ::testing::TestParamInfo<RetentionCase>& info) { return std::string(info.param.name); });

TEST_F(MaintenanceTest, AgeCutoffIncludesTheExactMillisecond)
{
    const ClipID atCutoff = addClip({.lastUsedAgo = day});
    // One millisecond inside the limit: last used 86,399,999 ms ago against a cutoff of
    // 86,400,000.
    const ClipID justNewer = addClip({.lastUsedAgo = day - Duration::milliseconds(1)});

    EXPECT_EQ(syncWait(maintenance.expire(now, policy(day))), std::vector<ClipID>{atCutoff});
    EXPECT_TRUE(isLive(justNewer));
}

// Batches hold at most 500 clips; each one that deleted something is announced once, after its
// commit, and has the scrubber scheduled. An empty batch announces nothing.
TEST_F(MaintenanceTest, AnnouncesEachNonEmptyBatchAfterItCommits)
{
    struct Case {
        int clipCount;
        std::vector<std::size_t> noticeSizes;
    };
    // None, exactly one full batch, and one clip more than a batch. All three run on the same
    // library; clips deleted in an earlier round are tombstones and are not swept again.
    for (const Case& sweep : {Case{0, {}}, Case{500, {500}}, Case{501, {500, 1}}}) {
        SCOPED_TRACE(sweep.clipCount);
        library.settle();
        library.advance(Duration::seconds(5)); // any earlier scrub has run
        // The previous round's sweep scheduled a scrub. It has to be over, or the last expectation
        // could be met by that one.
        ASSERT_FALSE(library.database->traceScrubber().state().isScheduled);
        std::vector<ClipID> added;
        // Writes the rows directly and announces nothing, so the changes read below come from the
        // sweep alone.
        for (int index = 0; index < sweep.clipCount; ++index)
            added.push_back(addClip({.lastUsedAgo = Duration::days(2)}));

        const std::vector<ClipID> expired = syncWait(maintenance.expire(now, policy(day)));

        // The returned ids span all batches, in the order the clips were added.
        EXPECT_EQ(expired, added);
        std::vector<std::size_t> noticeSizes;
        std::vector<ClipID> announced;
        for (const ClipChange& change : publishedChanges()) {
            // Throws if the change is of another kind, so a notice other than a deletion fails the
            // test.
            const auto& deleted = std::get<ClipChange::Deleted>(change.change);
            noticeSizes.push_back(deleted.clips.size());
            announced.insert(announced.end(), deleted.clips.begin(), deleted.clips.end());
        }
        EXPECT_EQ(noticeSizes, sweep.noticeSizes);
        // Joined together, the notices name each deleted clip once and in order, with nothing lost
        // or repeated between batches.
        EXPECT_EQ(announced, added);
        EXPECT_EQ(library.database->traceScrubber().state().isScheduled, sweep.clipCount > 0);
    }
}

// Blob files of deleted clips go only with the commit that released them: a sweep that fails at
// its commit leaves every clip with its content, and the next sweep removes the file.
TEST_F(MaintenanceTest, FailedSweepKeepsClipsAndTheirBlobFiles)
{
    // Long enough to be stored as a blob file, whose fate this test follows.
    const ClipID clip = ingest(textCopy(std::string(40'000, 'x'))).summary.id;
    library.write([&](Connection& connection) {
        // Expiring exactly at `now` makes the clip due under a policy without any limits.
        connection.execute("UPDATE clip SET expires_at = ? WHERE uuid = ?", now.milliseconds, clip.uuid().bytes());
    });
    // Finds the file through the clip's representation, so it gives nothing once that row or its
    // hash is gone.
    const auto blobFile = [&] {
        return library.read([&](Connection& connection) {
            Statement row = connection.query("SELECT blob_hash FROM representation r JOIN clip c ON c.id = r.clip_id"
                                             " WHERE c.uuid = ? AND blob_hash IS NOT NULL",
                                             clip.uuid().bytes());
            return row.step() ? std::optional(library.blobs.fileURL(Digest(row.blob(0)))) : std::nullopt;
        });
    };
    const std::optional<std::filesystem::path> file = blobFile();
    // Stops here if the text was not stored as a file, since `file` is dereferenced further down.
    ASSERT_TRUE(file && std::filesystem::exists(*file));
    // Takes out the notices of the ingest, so the check for none after the failed sweep sees only
    // the sweep's.
    publishedChanges();
    // A constraint checked only at commit, broken by the release of the blob row.
    library.write([](Connection& connection) {
        // No clip has the id -1, so the inserted row breaks the foreign key. Being deferred, the
        // key lets the sweep's statements succeed and fails only the commit, the last moment at
        // which files deleted too early would be lost.
        connection.executeBatch("CREATE TABLE release_guard (clip_id INTEGER REFERENCES clip(id) DEFERRABLE INITIALLY DEFERRED);"
                                "CREATE TRIGGER fail_commit AFTER DELETE ON blob BEGIN INSERT INTO release_guard VALUES (-1); END;");
    });

    EXPECT_THROW(syncWait(maintenance.expire(now, policy(std::nullopt))), DatabaseError);
    EXPECT_TRUE(isLive(clip));
    // The representation still names the same file, so the rollback brought back the content's
    // rows and not just the clip.
    EXPECT_EQ(blobFile(), file);
    EXPECT_TRUE(std::filesystem::exists(*file));
    EXPECT_TRUE(publishedChanges().empty());
    EXPECT_FALSE(library.database->traceScrubber().state().isScheduled);

    // The guard table may stay: without the trigger nothing puts a row into it.
    library.write([](Connection& connection) { connection.execute("DROP TRIGGER fail_commit"); });
    EXPECT_EQ(syncWait(maintenance.expire(now, policy(std::nullopt))), std::vector<ClipID>{clip});
    // The file goes with the sweep itself, without a separate blob collection.
    EXPECT_FALSE(std::filesystem::exists(*file));
}

// An erase takes live clips created or copied since the time, sparing titled, locked, pinned and
// pinboard clips but not tagged ones; the count answers what the clip store's erase then deletes.
TEST_F(MaintenanceTest, ErasableCountMatchesTheErase)
{
    const Timestamp since = now.advanced(Duration::hours(-1));
    const Duration recently = Duration::minutes(10);
    addClip({.lastUsedAgo = recently});
    // Created two days ago, so only its copy events bring it into the last hour. There are two of
    // them, and the clip must still count once.
    const ClipID copiedAgain = addClip({.lastUsedAgo = recently, .createdAgo = Duration::days(2)});
    addEvent(copiedAgain, ClipEvent::Kind::copied, now.advanced(-Duration::minutes(30)));
    addEvent(copiedAgain, ClipEvent::Kind::copied, now.advanced(-recently));
    // A paste within the hour does not make an old clip erasable; only creation and copying do.
    addEvent(addClip({.lastUsedAgo = Duration::days(2)}), ClipEvent::Kind::pasted, now.advanced(-recently));
    // A copy one millisecond before `since` is too early.
    addEvent(addClip({.lastUsedAgo = Duration::days(2)}), ClipEvent::Kind::copied, since.advanced(Duration::milliseconds(-1)));
    // Tags do not protect from an erase, so this is the third clip counted, after the plain one
    // and `copiedAgain`.
    addTag(addClip({.lastUsedAgo = recently}));
    addClip({.lastUsedAgo = recently, .isPinned = true});
    addClip({.lastUsedAgo = recently, .title = "Kept"});
    addClip({.lastUsedAgo = recently, .isLocked = true});
    addToPinboard(addClip({.lastUsedAgo = recently}));
    addClip({.lastUsedAgo = recently, .isDeleted = true});

    EXPECT_EQ(syncWait(maintenance.countErasable(since)), 3);
    // Both sides must give 3 from their own queries; a rule changed in one of them alone shows up
    // here.
    EXPECT_EQ(syncWait(repository->eraseHistory(since)), 3);
    EXPECT_EQ(syncWait(maintenance.countErasable(since)), 0);
}

} // namespace
} // namespace tavlo::testing
