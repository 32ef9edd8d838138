/*
 * Imports clipboard histories of another application into a fresh library and compares the report
 * with the clips the library then holds. Entries come from a Maccy database built from SQL or from
 * an in-memory list, and reach the importer as a stream that it converts and stores entry by
 * entry. Failures, deletions and cancellation are brought in by wrapping the library's clip store
 * before the importer is built on it, while the results are read from the library itself. A few
 * cases call the conversion of a single entry directly, where dates, hashes and expiry can be
 * checked exactly.
 */
#include "ArchiveLibrary.h"
#include "ArchiveTesting.h"
#include "ForwardingStores.h"
#include "MaccyStore.h"

#include "DomainFakes/FakeContentClassifier.h"
#include "Platform/Concurrency/Cancellation.h"
#include "TavloDomain/StorageError.h"
#include "TavloSupport/UUIDv7.h"
#include "TestSupport/CapturedLog.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>

namespace tavlo::testing {
namespace {

// A classification that carries nothing but its sensitivity, so what happens to a clip can be
// traced to that alone.
Classification sensitive(Sensitivity sensitivity)
{
    return Classification{ContentKind::text, {}, sensitivity, std::nullopt, std::nullopt};
}

// The defaults skip clips already held, keep the source's dates, collect into no pinboard and
// classify nothing. The last field, the content hash function, stays empty, so each clip's own
// hash is used.
CompetitorImportOptions options(ConflictPolicy conflict = ConflictPolicy::skipExisting, bool keepOriginalDates = true,
                                std::optional<std::string> pinboardName = std::nullopt,
                                std::shared_ptr<ContentClassifying> classifier = nullptr)
{
    return CompetitorImportOptions{conflict, keepOriginalDates, std::move(pinboardName), std::move(classifier), nullptr};
}

// The library's live clips by their text, or without one by their kind's name in brackets and
// their first file.
std::map<std::string, ArchivedClip> clipsByText(ArchiveLibrary& library)
{
    std::map<std::string, ArchivedClip> clips;
    for (const ClipID& id : syncWait(library.clips->archivableClipIDs())) {
        // Dereferenced without a check, since the identifier was listed just before and nothing
        // else changes the library meanwhile.
        ArchivedClip clip = *syncWait(library.clips->archivedClip(id));
        const PasteboardRepresentation& first = clip.items.front().representations.front();
        // The fallback key for clips whose first representation is not plain text: an image
        // becomes "(image)", and a clip with files has its first URL added after a space.
        std::string key = "(" + std::string(rawValue(clip.kind)) + ")";
        if (first.type == plainText)
            key = std::string(first.data.begin(), first.data.end());
        else if (!clip.fileURLs.empty())
            key += " " + clip.fileURLs.front().text();
        // Two clips with the same key would silently become one in the map and falsify the counts
        // taken from it, so a repeated key fails the test. The check has to come before the key is
        // moved away.
        EXPECT_FALSE(clips.contains(key)) << key;
        clips.insert_or_assign(std::move(key), std::move(clip));
    }
    return clips;
}

// A source that has only captured clips, so its imported clips come from the protocol's default.
class ListImporter final : public CompetitorImporter {
public:
    explicit ListImporter(std::vector<CapturedClip> clips) : clips_(std::move(clips)) { }

    std::string name() const override { return "List"; }
    std::optional<std::filesystem::path> locateStore() const override { return std::nullopt; }
    PullStream<CapturedClip> capturedClips(std::filesystem::path) const override
    {
        // Each call copies the list into a queue of its own, so one importer can be read several
        // times and yields all its clips each time.
        auto remaining = std::make_shared<std::deque<CapturedClip>>(clips_.begin(), clips_.end());
        // The lambda holds the queue and not this object, so the stream stays valid after the
        // importer is gone. PinnedSource relies on that, as it reads from a temporary
        // ListImporter.
        return PullStream<CapturedClip>([remaining] { return nextOf(remaining); });
    }

private:
    // Static, with the pointer taken by value: the coroutine's frame then keeps the queue alive
    // itself, whatever becomes of the lambda that started it.
    static Task<std::optional<CapturedClip>> nextOf(std::shared_ptr<std::deque<CapturedClip>> remaining)
    {
        if (remaining->empty())
            co_return std::nullopt;
        // Moved out before the pop, because pop_front destroys the element.
        CapturedClip clip = std::move(remaining->front());
        remaining->pop_front();
        co_return clip;
    }

    std::vector<CapturedClip> clips_;
};

// A text as the source hands it over: no text hash of its own, so the import computes one.
CapturedClip capturedText(std::string_view text, Timestamp capturedAt = Timestamp(1'600'000'000'000))
{
    CapturedClip clip{
        .snapshot = PasteboardSnapshot{0,
                                       {PasteboardItemSnapshot{{PasteboardRepresentation{std::string(plainText), bytes(text)}}}},
                                       {std::string(plainText)}},
        .plainText = std::string(text),
        .fileURLs = {},
        .provenance = Provenance{},
        .classification = sensitive(Sensitivity::none),
        .contentHash = Digest::sha256(text),
        .textHash = std::nullopt,
        .parts = {},
    };
    // The capture time is the only part of the provenance that is set. A clip from this helper
    // therefore has no source application.
    clip.provenance.capturedAt = capturedAt;
    return clip;
}

ImportedClip importedText(std::string_view text, Timestamp first, Timestamp last, std::int64_t copies = 1)
{
    // The first date serves as the capture time too, and the entry is not pinned.
    return ImportedClip{capturedText(text, first), first, last, copies, false};
}

// A store that fails to store the clips of these texts, and to delete when asked to.
std::shared_ptr<FailingClipStore> failingStore(std::shared_ptr<ClipArchiving> target, std::set<std::string> texts, bool failDelete = false)
{
    // The importer sees the failures; the library behind it stays usable, so the tests can still
    // read what was really stored.
    return std::make_shared<FailingClipStore>(
        std::move(target),
        [texts = std::move(texts)](const ArchivedClip& clip) {
            // The text is recognised by the bytes of the first representation, so each clip that
            // reaches this store must have at least one item with one representation.
            const SharedBytes& data = clip.items.front().representations.front().data;
            return texts.contains(std::string(data.begin(), data.end()));
        },
        failDelete);
}

// Eight items, one larger than a copy may be: seven imported and one counted as failed, so the
// report accounts for all eight.
TEST(CompetitorImport, AnItemBeyondTheSizeBoundIsCountedAsFailed)
{
    std::string sql = maccyFixture("schema.sql");
    for (int item = 1; item <= 8; ++item)
        sql += "INSERT INTO ZHISTORYITEM (Z_PK) VALUES (" + std::to_string(item) + ");";
    for (int item = 1; item <= 7; ++item)
        sql += "INSERT INTO ZHISTORYITEMCONTENT (ZITEM, ZTYPE, ZVALUE) VALUES (" + std::to_string(item)
            + ", 'public.utf8-plain-text', 'note " + std::to_string(item) + "');";
    // The value has 4,096 bytes against an item limit of 1,024, so the eighth item cannot be
    // copied. The seven notes are a few bytes each and pass.
    sql += "INSERT INTO ZHISTORYITEMCONTENT (ZITEM, ZTYPE, ZVALUE) VALUES (8, 'public.png', zeroblob(4096));";
    const MaccyStore store(sql);
    ArchiveLibrary library;
    const MaccyCursor::Bounds bounds{.itemLimit = 1024, .batchLimit = 1024};
    // The numbers of a report are imported, skipped and failed, so seven and one add up to the
    // eight items.
    EXPECT_EQ(syncWait(library.importer().importCompetitor(store.importer(bounds), store.file, options())), (ImportReport{7, 0, 1}));
    EXPECT_EQ(clipsByText(library).size(), 7u);
}

TEST(CompetitorImport, PreviewsAndImportsTheFixtureHistory)
{
    CapturedLog log;
    const MaccyStore store;
    ArchiveLibrary library;
    const auto classifier = std::make_shared<FakeContentClassifier>();
    // These two answers matter only to the runs that are given the classifier; options() passes
    // none by default.
    classifier->answer("correct horse battery staple", sensitive(Sensitivity::concealed));
    classifier->answer("Your code is 482913", sensitive(Sensitivity::oneTimeCode));

    const ArchiveImporter importer = library.importer();
    // Without a classifier all 248 entries can be imported. With it the two marked texts drop out
    // and 246 remain, so a preview classifies just as an import would. The last number is that of
    // entries the library already holds, none so far.
    EXPECT_EQ(syncWait(importer.previewCompetitor(store.importer(), store.file, options())), (ImportPreview{248, 2, 0}));
    EXPECT_EQ(syncWait(importer.previewCompetitor(store.importer(), store.file,
                                                  options(ConflictPolicy::skipExisting, true, std::nullopt, classifier))),
              (ImportPreview{246, 2, 0}));
    EXPECT_TRUE(syncWait(library.clips->archivableClipIDs()).empty()) << "a preview writes nothing";

    // Run without the classifier, so the two sensitive texts are imported here as well.
    EXPECT_EQ(syncWait(importer.importCompetitor(store.importer(), store.file, options())), (ImportReport{248, 0, 0}));
    // The log has been captured since before the previews, so a single line also shows that a
    // preview logs nothing.
    EXPECT_EQ(log.messages("archive"), std::vector<std::string>{"Imported from Maccy: 248 imported, 0 skipped, 0 failed"});
    const std::map<std::string, ArchivedClip> clips = clipsByText(library);
    ASSERT_EQ(clips.size(), 248u);

    struct Expected {
        const char* text;
        ContentKind kind;
        std::int64_t created;
        std::int64_t lastUsed;
        std::int64_t copies;
        bool pinned;
        std::optional<std::string> app;
    };
    // An entry without dates takes the time of the stream. Where the last use lies before the
    // first, both dates become the first one, as 1,678,307,400,000 shows. The reference date is
    // 978,307,200,000 ms, the start of 2001 in UTC, and must count as a real date and not as a
    // missing one.
    const Expected expected[] = {
        {"Copied at the reference date", ContentKind::text, 978'307'200'000, 978'307'200'000, 1, false, std::nullopt},
        {"Never dated", ContentKind::text, streamTime.milliseconds, streamTime.milliseconds, 1, false, "com.example.notes"},
        {"Dates in the wrong order", ContentKind::text, 1'678'307'400'000, 1'678'307'400'000, 1, false, "com.example.notes"},
        {"Bold words", ContentKind::richText, 1'678'307'201'000, 1'678'307'301'000, 7, true, "com.example.browser"},
        {"(image)", ContentKind::image, 1'678'307'202'000, 1'678'307'302'000, 3, false, "com.example.paint"},
        {"From no application", ContentKind::text, 1'678'307'209'000, 1'678'307'309'000, 1, false, std::nullopt},
    };
    for (const Expected& item : expected) {
        SCOPED_TRACE(item.text);
        // Has to stop the test when the text is missing, because at() below would throw.
        ASSERT_TRUE(clips.contains(item.text));
        const ArchivedClip& clip = clips.at(item.text);
        EXPECT_EQ(clip.kind, item.kind);
        EXPECT_EQ(clip.createdAt, Timestamp(item.created));
        EXPECT_EQ(clip.lastUsedAt, Timestamp(item.lastUsed));
        EXPECT_EQ(clip.copyCount, item.copies);
        EXPECT_EQ(clip.isPinned, item.pinned);
        // Compares optionals, so an entry without an application must have none rather than an
        // empty identifier.
        EXPECT_EQ(clip.provenance.app ? std::optional<std::string>(clip.provenance.app->bundleID) : std::nullopt, item.app);
    }

    // Without the source's dates every clip is of the run's time.
    ArchiveLibrary undated;
    undated.time.set(Timestamp(1'750'000'000'000));
    EXPECT_EQ(syncWait(undated.importer().importCompetitor(store.importer(), store.file, options(ConflictPolicy::skipExisting, false))),
              (ImportReport{248, 0, 0}));
    for (const auto& [text, clip] : clipsByText(undated)) {
        SCOPED_TRACE(text);
        EXPECT_EQ(clip.createdAt, Timestamp(1'750'000'000'000));
        EXPECT_EQ(clip.lastUsedAt, Timestamp(1'750'000'000'000));
    }
}

TEST(CompetitorImport, SkipsWhatTheClassifierFindsConcealedOrAOneTimeCode)
{
    const MaccyStore store;
    ArchiveLibrary library;
    const auto classifier = std::make_shared<FakeContentClassifier>();
    classifier->answer("correct horse battery staple", sensitive(Sensitivity::concealed));
    classifier->answer("Your code is 482913", sensitive(Sensitivity::oneTimeCode));
    // Sensitive is the milder mark: this text must be stored and must keep the mark.
    classifier->answer("Plain words from the notes", sensitive(Sensitivity::sensitive));

    const ImportReport report = syncWait(library.importer().importCompetitor(
        store.importer(), store.file, options(ConflictPolicy::skipExisting, true, "From Maccy", classifier)));
    EXPECT_EQ(report, (ImportReport{246, 2, 0}));
    const std::map<std::string, ArchivedClip> clips = clipsByText(library);
    EXPECT_FALSE(clips.contains("correct horse battery staple"));
    EXPECT_FALSE(clips.contains("Your code is 482913"));
    EXPECT_EQ(clips.at("Plain words from the notes").sensitivity, Sensitivity::sensitive);
    const std::vector<std::optional<AppIdentity>> sources = classifier->sources();
    // The fixture gives only a bundle identifier, which therefore stands for the name too.
    EXPECT_NE(std::find(sources.begin(), sources.end(), AppIdentity{"com.example.passwords", "com.example.passwords"}), sources.end())
        << "the classifier is told the source application";

    // Skipped entries take no place in the collecting pinboard: 246 clips in orders 1 to 246.
    std::set<double> orders;
    // Taking the first board is enough, since the collecting pinboard is the only one these clips
    // are on. An ordered set drops equal orders and has the largest at its end.
    for (const auto& [text, clip] : clips)
        orders.insert(clip.pinboards.begin()->second);
    // 246 different orders mean that no two clips share a place. With the largest at 246 there is
    // no gap either: a place lost to a skipped entry would push later clips beyond it.
    EXPECT_EQ(orders.size(), 246u);
    EXPECT_EQ(*orders.rbegin(), 246.0);
}

TEST(CompetitorImport, ASecondImportSkipsEverythingAndPinsATwinUnpinnedMeanwhile)
{
    const MaccyStore store;
    ArchiveLibrary library;
    const ArchiveImporter importer = library.importer();
    syncWait(importer.importCompetitor(store.importer(), store.file, options()));
    // The identifier is needed to change the clip in the library, where the text is no key.
    const ClipID bold = clipsByText(library).at("Bold words").id;
    ClipMutation unpin;
    // The source still has this entry pinned, so the next import finds a twin that differs from it
    // only in its pin.
    unpin.mutation = ClipMutation::SetPinned{false};
    syncWait(library.clips->apply(unpin, bold));

    // Every entry has a twin by now, so nothing is stored. Skipping still has effects, checked
    // below: the pin comes back and the clips join the new pinboard.
    EXPECT_EQ(syncWait(importer.importCompetitor(store.importer(), store.file, options(ConflictPolicy::skipExisting, true, "Again"))),
              (ImportReport{0, 248, 0}));
    const std::map<std::string, ArchivedClip> clips = clipsByText(library);
    EXPECT_EQ(clips.size(), 248u);
    EXPECT_TRUE(clips.at("Bold words").isPinned);
    EXPECT_EQ(clips.at("Filler note 9").pinboards.size(), 1u) << "existing clips join the collecting pinboard";
    // The preview still offers 248 entries and reports all of them as held. It does not subtract
    // one number from the other.
    EXPECT_EQ(syncWait(importer.previewCompetitor(store.importer(), store.file, options())), (ImportPreview{248, 2, 248}));
}

TEST(CompetitorImport, CollectsIntoANewPinboardWhereEveryAttemptTakesAPlace)
{
    ArchiveLibrary library;
    // The orders leave a gap on purpose. The new board must come after the largest one, at 5.5 + 1
    // = 6.5, where counting the boards would give 4.
    for (const double sortOrder : {1.0, 2.0, 5.5})
        syncWait(library.organization->savePinboard(Pinboard{PinboardID(UUIDv7::make(Timestamp(0))), "Board", std::nullopt, std::nullopt,
                                                             sortOrder, std::nullopt, PinboardSort::manual}));
    const ClipID existing = syncWait(library.clips->importArchivedClip(textClip(numberedUUID(4), "four"))).id;
    // One entry is held already ("four") and one will fail to store ("two"), each with entries
    // after it, so the places of the later ones show whether these two used up a number.
    const auto source = std::make_shared<ListImporter>(std::vector<CapturedClip>{
        capturedText("one"), capturedText("two"), capturedText("three"), capturedText("four"), capturedText("five")});
    const ArchiveImporter importer = library.importer(failingStore(library.clips, {"two"}));

    // Imported are "one", "three" and "five"; "four" is skipped and "two" fails.
    EXPECT_EQ(syncWait(importer.importCompetitor(source, "", options(ConflictPolicy::skipExisting, true, "From List"))),
              (ImportReport{3, 1, 1}));
    const std::vector<Pinboard> pinboards = syncWait(library.organization->pinboards());
    ASSERT_EQ(pinboards.size(), 4u);
    EXPECT_EQ(pinboards.back().name, "From List");
    EXPECT_EQ(pinboards.back().sortOrder, 6.5);
    const std::map<std::string, ArchivedClip> clips = clipsByText(library);
    const PinboardID collecting = pinboards.back().id;
    // The orders 1, 3 and 5 follow the position in the source. The failed second entry and the
    // skipped fourth one keep their numbers, so the places of the others do not depend on how
    // their neighbours fared.
    EXPECT_EQ(clips.at("one").pinboards.at(collecting), 1);
    EXPECT_EQ(clips.at("three").pinboards.at(collecting), 3);
    EXPECT_EQ(clips.at("five").pinboards.at(collecting), 5);
    // The library's own clip is kept and joins the board; no second clip of that text was made.
    EXPECT_EQ(clips.at("four").id, existing);
    EXPECT_TRUE(clips.at("four").pinboards.contains(collecting));
    EXPECT_FALSE(clips.contains("two"));
    EXPECT_EQ(clips.at("one").copyCount, 1) << "a source of captured clips counts each copied once";

    // Another import of that name makes another pinboard; one that imports nothing makes none.
    syncWait(importer.importCompetitor(source, "", options(ConflictPolicy::skipExisting, true, "From List")));
    EXPECT_EQ(syncWait(library.organization->pinboards()).size(), 5u);
    const auto empty = std::make_shared<ListImporter>(std::vector<CapturedClip>{});
    EXPECT_EQ(syncWait(importer.importCompetitor(empty, "", options(ConflictPolicy::skipExisting, true, "From List"))),
              (ImportReport{0, 0, 0}));
    EXPECT_EQ(syncWait(library.organization->pinboards()).size(), 5u);
}

TEST(CompetitorImport, ClipsTheLibraryHoldsFollowThePolicyAndAFailedStoreLosesNothing)
{
    struct Case {
        const char* name;
        ConflictPolicy policy;
        std::set<std::string> failingTexts;
        bool failDelete;
        ImportReport report;
        std::size_t liveClips;
        bool libraryClipIsLive;
    };
    // The new clip is stored before the old one is deleted. A failed store therefore leaves the
    // old clip alone and counts as failed, while a failed delete leaves two live clips and still
    // counts as imported. In the opposite order, a failed store would lose the text altogether.
    const Case cases[] = {
        {"replaced", ConflictPolicy::replace, {}, false, {1, 0, 0}, 1, false},
        {"a failed store under replace keeps the library's clip", ConflictPolicy::replace, {"same text"}, false, {0, 0, 1}, 1, true},
        {"a failed delete keeps both", ConflictPolicy::replace, {}, true, {1, 0, 0}, 2, true},
        {"duplicated", ConflictPolicy::duplicate, {}, false, {1, 0, 0}, 2, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ArchiveLibrary library;
        const ClipID held = syncWait(library.clips->importArchivedClip(textClip(numberedUUID(1), "same text"))).id;
        const auto source = std::make_shared<ListImporter>(std::vector<CapturedClip>{capturedText("same text")});
        // The failures apply to the importer's store only; the held clip was put straight into the
        // library and so is always there at the start.
        const ArchiveImporter importer = library.importer(failingStore(library.clips, test.failingTexts, test.failDelete));

        EXPECT_EQ(syncWait(importer.importCompetitor(source, "", options(test.policy))), test.report);
        const std::vector<ClipID> live = syncWait(library.clips->archivableClipIDs());
        EXPECT_EQ(live.size(), test.liveClips);
        // The number of live clips cannot tell which clip survived. A replaced one and a failed
        // store both leave one, so the held identifier is looked up too.
        EXPECT_EQ(std::find(live.begin(), live.end(), held) != live.end(), test.libraryClipIsLive);
    }
}

// Deletes the clip between reading its summary and pinning it, as the user might meanwhile.
class DeletingAfterSummaries final : public ForwardingClipArchiving {
public:
    using ForwardingClipArchiving::ForwardingClipArchiving;

    // Hands the target to a static coroutine by value, so the pending task does not depend on this
    // object.
    Task<std::vector<ClipSummary>> summaries(std::vector<ClipID> clips) override { return deleteAfter(target_, std::move(clips)); }

private:
    static Task<std::vector<ClipSummary>> deleteAfter(std::shared_ptr<ClipArchiving> target, std::vector<ClipID> clips)
    {
        // Passes a copy of the identifiers, as the delete below needs them again.
        std::vector<ClipSummary> summaries = co_await target->summaries(clips);
        // Awaited before the summaries are returned, so the clips are surely gone when the caller
        // acts on them.
        co_await target->delete_(clips);
        co_return summaries;
    }
};

TEST(CompetitorImport, AClipDeletedBeforeItsPinCountsAsSkipped)
{
    ArchiveLibrary library;
    syncWait(library.clips->importArchivedClip(textClip(numberedUUID(1), "held")));
    // A source whose one entry is pinned.
    class PinnedSource final : public CompetitorImporter {
    public:
        std::string name() const override { return "Pinned"; }
        std::optional<std::filesystem::path> locateStore() const override { return std::nullopt; }
        PullStream<CapturedClip> capturedClips(std::filesystem::path store) const override
        {
            // The temporary importer ends with this statement, but the stream owns its entries and
            // can still be read.
            return ListImporter({capturedText("held")}).capturedClips(std::move(store));
        }
        PullStream<ImportedClip> importedClips(std::filesystem::path store) const override
        {
            // The inherited conversion yields unpinned entries with the rest filled in, so only
            // the pin has to be changed on the way through.
            return ListImporter({capturedText("held")}).importedClips(std::move(store)).map<ImportedClip>([](ImportedClip clip) {
                clip.isPinned = true;
                return clip;
            });
        }
    };
    const ArchiveImporter importer = library.importer(std::make_shared<DeletingAfterSummaries>(library.clips));
    // The twin was found, so the entry counts as skipped even though its pin had nothing left to
    // act on. It is neither a failure nor a reason to import the text after all.
    EXPECT_EQ(syncWait(importer.importCompetitor(std::make_shared<PinnedSource>(), "", options())), (ImportReport{0, 1, 0}));
    EXPECT_TRUE(syncWait(library.clips->archivableClipIDs()).empty());
}

TEST(CompetitorImport, ConvertsEachEntryByTheRules)
{
    const Timestamp runTime(1'700'000'000'000);
    // 365 days of 86,400,000 ms are 31,536,000,000 ms, more than 32 bits hold, so the product has
    // to be computed in 64 bits.
    const Timestamp yearAgo(runTime.milliseconds - 365LL * 86'400'000);
    // Has both a secret and three ordinary facets, to show which of them the stored clip keeps.
    Classification withSecret{ContentKind::text,
                              {Facet{FacetKind::email, "a@b.c"}, Facet{FacetKind::link, "x"}, Facet{FacetKind::uuid, "y"}},
                              Sensitivity::sensitive,
                              SecretDescription{SecretDescription::Kind::password, "vault"},
                              Duration::seconds(90)};

    // The last date lies 5 ms before the first and the number of copies is 0. Both are values a
    // source may deliver and the conversion has to repair.
    const std::optional<ArchivedClip> kept = ArchiveImporter::convertImportedClip(
        importedText("text", yearAgo, Timestamp(yearAgo.milliseconds - 5), 0), withSecret, options(), runTime);
    ASSERT_TRUE(kept);
    // A secret replaces the other facets, leaving one that names its kind and label. The email,
    // the link and the UUID do not remain.
    EXPECT_EQ(kept->facets, (std::vector<Facet>{Facet{FacetKind::secret, "password:vault"}}));
    // The expiry counts from the entry's own date and not from the run: a year ago plus 90 seconds
    // is long past at the run time.
    EXPECT_EQ(kept->expiresAt, Timestamp(yearAgo.milliseconds + 90'000)) << "stored already expired";
    EXPECT_EQ(kept->createdAt, yearAgo);
    EXPECT_EQ(kept->lastUsedAt, yearAgo) << "the later of two dates in the wrong order";
    EXPECT_EQ(kept->provenance.capturedAt, yearAgo);
    // Zero copies are raised to one.
    EXPECT_EQ(kept->copyCount, 1);
    // The entry brought no text hash, so this one was computed from its plain text.
    EXPECT_EQ(kept->textHash, TextHash::digest("text"));
    EXPECT_EQ(kept->contentHash, Digest::sha256("text"));
    // A version 7 UUID starts with its time in milliseconds as 48 bits, or 12 hex digits. With the
    // hyphen after the eighth that makes 13 characters; the digits after them differ from one UUID
    // to the next.
    EXPECT_EQ(kept->id.uuid().uuidString().substr(0, 13), UUIDv7::make(yearAgo).uuidString().substr(0, 13));

    CompetitorImportOptions rehashed = options(ConflictPolicy::skipExisting, false);
    // A hash function in the options overrides the content hash that came with the entry.
    rehashed.contentHash = [](const PasteboardSnapshot&) { return Digest::sha256("own hash"); };
    Classification forever = sensitive(Sensitivity::none);
    // 365 billion days are about 3.2e19 ms, while INT64_MAX is about 9.2e18. An unchecked sum
    // would overflow, so the expiry has to stop at the largest time.
    forever.expiresAfter = Duration::days(365LL * 1'000'000'000);
    const std::optional<ArchivedClip> undated =
        ArchiveImporter::convertImportedClip(importedText("text", yearAgo, yearAgo), forever, rehashed, runTime);
    // Without the original dates the run time replaces the entry's date of a year ago.
    EXPECT_EQ(undated->createdAt, runTime);
    EXPECT_EQ(undated->contentHash, Digest::sha256("own hash"));
    EXPECT_EQ(undated->expiresAt, Timestamp(INT64_MAX)) << "an expiry past the last time saturates";

    // These two levels yield no clip at all, whatever the dates or the policy.
    for (const Sensitivity refused : {Sensitivity::concealed, Sensitivity::oneTimeCode})
        EXPECT_FALSE(ArchiveImporter::convertImportedClip(importedText("text", runTime, runTime), sensitive(refused), options(), runTime));
}

// Asks the run to stop once it has stored `count` clips.
class StoppingAfterImports final : public ForwardingClipArchiving {
public:
    // The stop source is borrowed and must outlive this store.
    StoppingAfterImports(std::shared_ptr<ClipArchiving> target, std::stop_source* stop, int count)
        : ForwardingClipArchiving(std::move(target)), stop_(stop), count_(count)
    {
    }

    Task<ClipSummary> importArchivedClip(ArchivedClip clip) override
    {
        // The stop is requested before the clip with that number is passed on, and the clip is
        // still stored. With a count of 100 the run ends with exactly 100 clips, provided it looks
        // for the stop between entries.
        if (++imports_ == count_)
            stop_->request_stop();
        return target_->importArchivedClip(std::move(clip));
    }

private:
    std::stop_source* stop_;
    int count_;
    // Atomic, so the count stays exact even if the importer calls from more than one thread.
    std::atomic<int> imports_ = 0;
};

TEST(CompetitorImport, CancellingHalfwayKeepsWhatWasStored)
{
    CapturedLog log;
    const MaccyStore store;
    ArchiveLibrary library;
    // Declared before the importer, whose store keeps a pointer to it, and so destroyed after it.
    std::stop_source stop;
    const ArchiveImporter importer = library.importer(std::make_shared<StoppingAfterImports>(library.clips, &stop, 100));
    // The token reaches the run through syncWait. Cancellation ends the run with an exception, so
    // there is no report to compare, only the state of the library.
    EXPECT_THROW(syncWait(importer.importCompetitor(store.importer(), store.file, options(ConflictPolicy::skipExisting, true, "Half")),
                          stop.get_token()),
                 CancellationError);
    // What was stored before the stop is not rolled back, and nothing was stored after it.
    EXPECT_EQ(syncWait(library.clips->archivableClipIDs()).size(), 100u);
    // The collecting pinboard stays as well, holding the clips that made it.
    EXPECT_EQ(syncWait(library.organization->pinboards()).size(), 1u);
    // The summary line belongs to a finished run, so a cancelled one writes none.
    EXPECT_TRUE(log.messages("archive").empty());
}

TEST(CompetitorImport, AStoreThatCannotBeReadEndsTheRunWithItsError)
{
    CapturedLog log;
    // A valid database without the tables the source needs, so it opens and fails only when its
    // history is read.
    const MaccyStore store("CREATE TABLE notes (body TEXT);");
    ArchiveLibrary library;
    const ArchiveImporter importer = library.importer();
    // Preview and import must fail alike, with an error that carries the source's name. A silent
    // report of zero entries would look like an empty history.
    EXPECT_EQ(archiveErrorOf([&] { syncWait(importer.previewCompetitor(store.importer(), store.file, options())); }),
              ArchiveError::unsupportedSource("Maccy"));
    EXPECT_EQ(archiveErrorOf([&] { syncWait(importer.importCompetitor(store.importer(), store.file, options())); }),
              ArchiveError::unsupportedSource("Maccy"));
    EXPECT_TRUE(log.messages("archive").empty());
}

} // namespace
} // namespace tavlo::testing
