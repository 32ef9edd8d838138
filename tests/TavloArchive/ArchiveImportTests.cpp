// The import run: the manifest check, files read before the first write, the clip phase under each
// policy, counting, cancellation, the report line, and the snippets-only run.
#include "ArchiveLibrary.h"
#include "ArchiveTesting.h"
#include "ForwardingStores.h"

#include "Platform/Concurrency/Cancellation.h"
#include "TavloDomain/StorageError.h"
#include "TavloStorage/Core/CapturedLog.h"
#include "TavloSupport/UUIDv7.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace tavlo::testing {
namespace {

namespace fs = std::filesystem;

// Keeps the order in which the store lists its clips. Some tests compare the whole vector, so they
// check that order as well as which clips are there.
std::vector<UUID> liveClips(ArchiveLibrary& library)
{
    std::vector<UUID> ids;
    for (const ClipID& id : syncWait(library.clips->archivableClipIDs()))
        ids.push_back(id.uuid());
    return ids;
}

// Each package also carries a damaged "profiles.json", which acts as a marker. An accepted
// manifest lets the run go on and fail there, while a refused one fails with its own error. Both
// outcomes are therefore told apart by the error alone, without a complete package for each
// version.
TEST(ArchiveImport, TheManifestDecidesWhetherAndWhichPackageThisIs)
{
    struct Case {
        const char* name;
        std::optional<std::string> manifest; // none: no "manifest.json"
        // None means that the manifest is accepted, not that the import succeeds.
        std::optional<ArchiveError> error;
    };
    const std::string corrupt = "manifest.json";
    const Case cases[] = {
        {"version 1.2", manifestText("1.2"), std::nullopt},
        {"version 1", manifestText("1"), std::nullopt},
        {"version 1.2.3", manifestText("1.2.3"), std::nullopt},
        {"version 0.9", manifestText("0.9"), std::nullopt},
        {"version -1", manifestText("-1"), std::nullopt},
        {"version +1.0", manifestText("+1.0"), std::nullopt},
        {"version 2.0", manifestText("2.0"), ArchiveError::unsupportedVersion("2.0", 1)},
        {"version 10", manifestText("10"), ArchiveError::unsupportedVersion("10", 1)},
        {"version 1..2", manifestText("1..2"), ArchiveError::corrupt(corrupt)},
        {"version 1.2.3.4", manifestText("1.2.3.4"), ArchiveError::corrupt(corrupt)},
        {"version 1.x", manifestText("1.x"), ArchiveError::corrupt(corrupt)},
        {"empty version", manifestText(""), ArchiveError::corrupt(corrupt)},
        {"version beyond 64 bits", manifestText("99999999999999999999"), ArchiveError::corrupt(corrupt)},
        {"another format",
         R"({"appVersion":"1","counts":{},"createdAt":0,"format":"com.example.archive","formatVersion":"1.2","includesSensitive":false})",
         ArchiveError::corrupt(corrupt)},
        {"counts without numbers",
         R"({"appVersion":"1","counts":{},"createdAt":0,"format":"com.pemtar.tavlo.archive","formatVersion":"1.2","includesSensitive":false})",
         std::nullopt},
        {"no counts",
         R"({"appVersion":"1","createdAt":0,"format":"com.pemtar.tavlo.archive","formatVersion":"1.2","includesSensitive":false})",
         ArchiveError::corrupt(corrupt)},
        {"not JSON", "manifest", ArchiveError::corrupt(corrupt)},
        {"no manifest", std::nullopt, ArchiveError::notAnArchive()},
    };
    // One library serves every case, because each of them ends in a refusal and leaves nothing for
    // the next one to trip over.
    ArchiveLibrary library;
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        TemporaryDirectory folder;
        PackageBuilder package(folder / "package.tavloarchive");
        if (testCase.manifest)
            package.file("manifest.json", *testCase.manifest);
        // A damaged file that a version refused early never gets to.
        package.file("profiles.json", "{");
        // For "1.2" the case names no error, so the expected one becomes corrupt("profiles.json").
        // For "2.0" it stays unsupportedVersion("2.0", 1), which also shows that the version is
        // judged before the other files are decoded.
        std::optional<ArchiveError> expected = testCase.error;
        if (!expected)
            expected = ArchiveError::corrupt("profiles.json");
        EXPECT_EQ(archiveErrorOf([&] { library.importPackage(package.path(), ConflictPolicy::skipExisting); }), expected);
    }
    TemporaryDirectory folder;
    writeContents(folder / "file", manifestText());
    // "file" holds a valid manifest text but is a regular file, and "missing" does not exist. Both
    // must give the same reason, so valid contents do not make up for the path not being a folder.
    for (const char* notAFolder : {"file", "missing"})
        EXPECT_EQ(archiveErrorOf([&] { ArchiveImporter::readManifest(folder / notAFolder); }),
                  ArchiveError::notAnArchive(ArchiveRefusal::Reason::notAFolder))
            << notAFolder;
    EXPECT_STREQ(ArchiveError::unsupportedVersion("2.0", 1).what(), "unsupportedVersion(found \"2.0\", supported 1)");
}

TEST(ArchiveImport, APackageOfOnlyAManifestImportsNothingAndSaysSo)
{
    CapturedLog log;
    ArchiveLibrary library;
    TemporaryDirectory folder;
    const PackageBuilder package = PackageBuilder(folder / "package").manifest();

    EXPECT_EQ(library.importPackage(package.path(), ConflictPolicy::skipExisting), (ImportReport{0, 0, 0}));
    // Comparing the whole list proves that the run logs exactly one line in this category, even
    // when every count is zero.
    EXPECT_EQ(log.messages("archive"), std::vector<std::string>{"Imported archive: 0 imported, 0 skipped, 0 failed"});
}

TEST(ArchiveImport, ADamagedFileStopsTheImportBeforeTheFirstWrite)
{
    struct Case {
        const char* file;
        const char* contents;
        // The clip count written into the manifest. Announcing 3 without a "clips.jsonl" is what
        // makes its absence an error; the other cases announce 0, so that the error names their
        // damaged file instead.
        std::int64_t announcedClips;
        ArchiveRefusal::Reason why = ArchiveRefusal::Reason::undecodable;
    };
    const Case cases[] = {
        {"pinboards.json", R"({"pinboards":[]})", 0},
        {"snippets.json", R"([{"id":"not a UUID"}])", 0},
        {"profiles.json", R"({"profiles":[],"chains":[],"hotkeys":[{"action":{"flyAway":{}},"keyCode":1,"modifiers":0}]})", 0},
        {"clips.jsonl", nullptr, 3, ArchiveRefusal::Reason::missing}, // announced but missing
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.file);
        ArchiveLibrary library;
        // Gives the library a row of its own, so the comparison below starts from a library that
        // has something to lose.
        syncWait(library.clips->importArchivedClip(textClip(numberedUUID(1), "kept")));
        TemporaryDirectory folder;
        // The tag in this "pinboards.json" is new to the library. A run that wrote each file as
        // soon as it had read it would leave the tag behind when a later file turned out to be
        // damaged, and the contents would differ.
        PackageBuilder package(folder / "package");
        package.manifest("1.2", testCase.announcedClips)
            .file("pinboards.json", R"({"pinboards":[],"tags":[{"id":"00000000-0000-4000-8000-000000000009","name":"New"}]})");
        // A null pointer means that the file is left out altogether, which is not the same as an
        // empty file.
        if (testCase.contents)
            package.file(testCase.file, testCase.contents);
        // Taken after the clip above is stored and before the import, so any difference can only
        // come from the refused run.
        const std::vector<std::string> before = library.contents();

        EXPECT_EQ(archiveErrorOf([&] { library.importPackage(package.path(), ConflictPolicy::replace); }),
                  ArchiveError::corrupt(testCase.file, testCase.why));
        EXPECT_EQ(library.contents(), before);
    }
}

// In every case the library's clip and the archived one share their text and creation time. Only
// the identifier, the policy and the injected failures vary.
TEST(ArchiveImport, ClipsTheLibraryHoldsFollowThePolicy)
{
    const UUID archived = numberedUUID(1);
    const UUID other = numberedUUID(2);
    const Timestamp createdAt(1'600'000'000'000);
    struct Case {
        const char* name;
        UUID libraryID; // of the library's clip of the same text
        ConflictPolicy policy;
        bool failImport;
        bool failDelete;
        // In the order imported, skipped, failed.
        ImportReport report;
        std::size_t liveClips;
        bool archivedIsLive;
        // When libraryID equals the archived identifier, this and archivedIsLive ask about the
        // same identifier, so both are true even where a single clip is live.
        bool libraryClipIsLive;
    };
    // The two failing rows pin down the order of a replacement: the new clip goes in before the
    // old one is deleted. A failed import then leaves the library's clip alone, {0, 0, 1} with 1
    // live clip, and a failed delete still counts as imported, {1, 0, 0} with 2 live clips.
    const Case cases[] = {
        {"skipped", other, ConflictPolicy::skipExisting, false, false, {0, 1, 0}, 1, false, true},
        {"replaced under another identifier", other, ConflictPolicy::replace, false, false, {1, 0, 0}, 1, true, false},
        {"replaced under its own identifier", archived, ConflictPolicy::replace, false, false, {1, 0, 0}, 1, true, true},
        {"a failed import keeps the library's clip", other, ConflictPolicy::replace, true, false, {0, 0, 1}, 1, false, true},
        {"a failed delete keeps both", other, ConflictPolicy::replace, false, true, {1, 0, 0}, 2, true, true},
        {"duplicated beside another identifier", other, ConflictPolicy::duplicate, false, false, {1, 0, 0}, 2, true, true},
        {"duplicated under a new identifier", archived, ConflictPolicy::duplicate, false, false, {1, 0, 0}, 2, true, true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        CapturedLog log;
        ArchiveLibrary library;
        // Goes straight to the library's own store, so the failures injected below cannot affect
        // the setup.
        syncWait(library.clips->importArchivedClip(textClip(testCase.libraryID, "same text", createdAt)));
        TemporaryDirectory folder;
        const PackageBuilder package = PackageBuilder(folder / "package").clips({textRecord(archived, "same text", createdAt)});
        const ArchiveImporter importer = library.importer(std::make_shared<FailingClipStore>(
            library.clips, [fail = testCase.failImport](const ArchivedClip&) { return fail; }, testCase.failDelete));

        EXPECT_EQ(syncWait(importer.importArchive(package.path(), testCase.policy)), testCase.report);
        const std::vector<UUID> live = liveClips(library);
        EXPECT_EQ(live.size(), testCase.liveClips);
        EXPECT_EQ(std::count(live.begin(), live.end(), archived) == 1, testCase.archivedIsLive);
        EXPECT_EQ(std::count(live.begin(), live.end(), testCase.libraryID) == 1, testCase.libraryClipIsLive);
        if (testCase.policy == ConflictPolicy::duplicate && testCase.libraryID == archived) {
            // The copy's identifier carries the clip's creation time, as archived.
            const UUID copy = live.front() == archived ? live.back() : live.front();
            // The first 13 characters are 12 hexadecimal digits and a hyphen, the 48 bits in which
            // a version 7 UUID keeps its time. What follows contains random bits and would differ
            // between two identifiers made for the same moment.
            EXPECT_EQ(UUIDv7::make(createdAt).uuidString().substr(0, 13), copy.uuidString().substr(0, 13));
        }
        // The log is created anew for each case, so the message of one case cannot be counted in
        // another.
        const std::vector<std::string> messages = log.messages("archive");
        EXPECT_EQ(std::count(messages.begin(), messages.end(),
                             "Clips kept beside the imported clips that replace them, because deleting them failed: 1"),
                  testCase.failDelete ? 1 : 0);
    }
}

TEST(ArchiveImport, ALineThatDoesNotDecodeCostsOnlyItsClip)
{
    ArchiveLibrary library;
    TemporaryDirectory folder;
    // Four lines: a good record, text that is not JSON, valid JSON with nothing but an identifier
    // and a kind, and another good record. The bad lines sit in the middle, so the fourth clip
    // shows that reading goes on after them, giving {2, 0, 2}.
    const std::string lines = clipLines({textRecord(numberedUUID(1), "first")}) + "{not json}\n"
        + R"({"id":"00000000-0000-4000-8000-000000000003","kind":"text"})" + "\n" + clipLines({textRecord(numberedUUID(4), "fourth")});
    const PackageBuilder package = PackageBuilder(folder / "package").manifest("1.2", 4).file("clips.jsonl", lines);

    EXPECT_EQ(library.importPackage(package.path(), ConflictPolicy::skipExisting), (ImportReport{2, 0, 2}));
    EXPECT_EQ(liveClips(library), (std::vector<UUID>{numberedUUID(1), numberedUUID(4)}));
}

class FailingPinboardSave final : public ForwardingOrganizationStore {
public:
    using ForwardingOrganizationStore::ForwardingOrganizationStore;

    // Without a coroutine keyword this is an ordinary function, so the exception leaves the call
    // itself and no task is ever returned.
    Task<void> savePinboard(Pinboard) override { throw StorageError::corruptRecord("pinboard.id"); }
};

// One stored tag and no live clip show the order of the writes: tags, then pinboards, then clips.
// Unlike a clip that fails, a pinboard that fails is not counted but ends the run with its error.
TEST(ArchiveImport, APinboardThatCannotBeSavedEndsTheRunAfterTheTags)
{
    ArchiveLibrary library;
    TemporaryDirectory folder;
    const PackageBuilder package = PackageBuilder(folder / "package")
                                       .clips({textRecord(numberedUUID(1), "clip")})
                                       .file("pinboards.json",
                                             R"({"pinboards":[{"id":"00000000-0000-4000-8000-000000000008","name":"Board","sortOrder":1}],)"
                                             R"("tags":[{"id":"00000000-0000-4000-8000-000000000009","name":"Tag"}]})");
    // Built by hand because the library's importer() lets a test replace only the clip store.
    const ArchiveImporter importer(library.clips, std::make_shared<FailingPinboardSave>(library.organization), library.snippets,
                                   library.profiles, library.importerTime());

    EXPECT_THROW(syncWait(importer.importArchive(package.path(), ConflictPolicy::skipExisting)), StorageError);
    EXPECT_EQ(syncWait(library.organization->tags()).size(), 1u);
    EXPECT_TRUE(liveClips(library).empty());
}

// Asks the run to stop while it imports its second clip.
class StoppingOnSecondImport final : public ForwardingClipArchiving {
public:
    // The stop source is borrowed, so it must outlive every import made through this store.
    StoppingOnSecondImport(std::shared_ptr<ClipArchiving> target, std::stop_source* stop)
        : ForwardingClipArchiving(std::move(target)), stop_(stop)
    {
    }

    Task<ClipSummary> importArchivedClip(ArchivedClip clip) override
    {
        // Compares after counting, so the first call passes and the second asks for the stop, once
        // only.
        if (++imports_ == 2)
            stop_->request_stop();
        // The second clip is still handed on after the request, which is why the test finds two
        // clips and not one.
        return target_->importArchivedClip(std::move(clip));
    }

private:
    std::stop_source* stop_;
    std::atomic<int> imports_ = 0;
};

TEST(ArchiveImport, CancellingKeepsTheClipsImportedSoFarAndReportsNothing)
{
    CapturedLog log;
    ArchiveLibrary library;
    TemporaryDirectory folder;
    const PackageBuilder package =
        PackageBuilder(folder / "package")
            .clips({textRecord(numberedUUID(1), "one"), textRecord(numberedUUID(2), "two"), textRecord(numberedUUID(3), "three")});
    std::stop_source stop;
    const ArchiveImporter importer = library.importer(std::make_shared<StoppingOnSecondImport>(library.clips, &stop));

    // The token goes to syncWait, not to importArchive. The run ends with an exception, so no
    // partial report reaches the caller.
    EXPECT_THROW(syncWait(importer.importArchive(package.path(), ConflictPolicy::skipExisting), stop.get_token()), CancellationError);
    // The third clip is missing, so the request takes effect before the next import, and the clips
    // already stored are not rolled back.
    EXPECT_EQ(liveClips(library), (std::vector<UUID>{numberedUUID(1), numberedUUID(2)}));
    EXPECT_TRUE(log.messages("archive").empty());
}

TEST(ArchiveImport, ASnippetsOnlyRunReadsNothingElseAndWritesNothingElse)
{
    CapturedLog log;
    ArchiveLibrary library;
    TemporaryDirectory folder;
    const auto counting = std::make_shared<CountingSnippetStore>(library.snippets);
    const ArchiveImporter importer(library.clips, library.organization, counting, library.profiles, library.importerTime());

    // No "snippets.json": nothing to do, and the snippet store is never asked.
    const PackageBuilder bare = PackageBuilder(folder / "bare").manifest("1.2", 1).file("clips.jsonl", "{");
    // The last argument asks for snippets only. The manifest announces a clip and "clips.jsonl" is
    // damaged, yet the run succeeds with nothing counted.
    EXPECT_EQ(syncWait(importer.importArchive(bare.path(), ConflictPolicy::replace, std::nullopt, true)), (ImportReport{0, 0, 0}));
    EXPECT_EQ(counting->calls(), 0);

    // A damaged "clips.jsonl" and "profiles.json" are never read; only the snippet is written.
    const PackageBuilder package =
        PackageBuilder(folder / "package")
            .manifest("1.2", 1)
            .file("clips.jsonl", "{")
            .file("profiles.json", "{")
            .file("pinboards.json", R"({"pinboards":[],"tags":[{"id":"00000000-0000-4000-8000-000000000009","name":"New"}]})")
            .file("snippets.json", R"([{"body":"b","id":"00000000-0000-4000-8000-000000000001","modifiedAt":0,"title":"t","useCount":0}])");
    // Here the report counts snippets, so the 1 is the single snippet of the package.
    EXPECT_EQ(syncWait(importer.importArchive(package.path(), ConflictPolicy::replace, std::nullopt, true)), (ImportReport{1, 0, 0}));
    EXPECT_EQ(syncWait(library.snippets->snippets()).size(), 1u);
    // "pinboards.json" is well formed, so reading it would raise no error. Only the absence of its
    // tag shows that it was not imported.
    EXPECT_TRUE(syncWait(library.organization->tags()).empty());
    // Covers both runs above: a snippets-only run writes no report line, even when it imports
    // something.
    EXPECT_TRUE(log.messages("archive").empty());
}

} // namespace
} // namespace tavlo::testing
