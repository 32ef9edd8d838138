// Export: the package's bytes for a library holding one of everything, what the options select,
// progress, the package's name, and that a failed or cancelled export leaves nothing behind.
#include "ArchiveLibrary.h"
#include "ArchiveTesting.h"
#include "ForwardingStores.h"
#include "GoldenLibrary.h"

#include "Platform/Concurrency/Cancellation.h"
#include "TavloArchive/ArchiveManifest.h"
#include "TavloArchive/ExportFolder.h"
#include "TestSupport/SourceTree.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <atomic>
#include <map>
#include <sstream>
#include <set>

namespace tavlo::testing {
namespace {

namespace fs = std::filesystem;

// Read by the golden test, and replaced by it when TAVLO_WRITE_GOLDENS is set.
const fs::path goldenFolder = testing::fixturesFolder() / "archive" / "golden";

// Every file under the folder, by its path inside it.
std::map<std::string, std::string> filesIn(const fs::path& folder)
{
    // Keys are relative paths, such as "clips.jsonl", so that packages in different places can be
    // compared. Folders are not listed, and an empty one goes unnoticed.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(folder).string()] = contentsOf(entry.path());
    }
    return files;
}

std::set<std::string> namesIn(const fs::path& folder)
{
    // Looks at one level only but takes in folders and hidden entries too, so a working folder
    // left beside the package would show up.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The clips of a library as the archive port hands them out, the hashes of sealed clips left out:
// a library keeps those keyed with its own key.
std::vector<ArchivedClip> clipsOf(ArchiveLibrary& library)
{
    // Keeps the order of the listing, so comparing two libraries also compares their order. A
    // listed clip has to be still there when it is fetched, because the result is dereferenced
    // without a check.
    std::vector<ArchivedClip> clips;
    for (const ClipID& id : syncWait(library.clips->archivableClipIDs())) {
        ArchivedClip clip = *syncWait(library.clips->archivedClip(id));
        if (clip.sensitivity != Sensitivity::none) {
            clip.contentHash = Digest();
            clip.textHash = std::nullopt;
        }
        clips.push_back(std::move(clip));
    }
    return clips;
}

// Besides the bytes, this fixes what surrounds them: the package's name, its permissions, the
// steps of progress, and that the destination holds nothing else.
TEST(ArchiveExport, WritesTheGoldenPackage)
{
    ArchiveLibrary library;
    GoldenLibrary::fill(library);
    TemporaryDirectory destination;

    std::vector<double> progress;
    const fs::path package = syncWait(library.exporter().export_(destination.path(), GoldenLibrary::everything(),
                                                                 [&](double fraction) { progress.push_back(fraction); }));

    EXPECT_EQ(package, destination / "Tavlo 2026-03-07 at 09.05.tavloarchive");
    EXPECT_EQ(namesIn(destination.path()), std::set<std::string>{package.filename().string()});
    EXPECT_EQ(fs::status(package).permissions(), fs::perms::owner_all);
    // Five clips share the range up to 0.95, so each adds 0.19, and the final 1 follows once the
    // package is finished. The doubles are compared exactly, so a rearranged calculation that
    // rounds differently would fail.
    EXPECT_EQ(progress, (std::vector<double>{0, 0.19, 0.38, 0.57, 0.76, 0.95, 1}));
    if (std::getenv("TAVLO_WRITE_GOLDENS")) {
        // Clearing the folder first removes goldens that the export no longer writes. The skip
        // then ends the test, since comparing the package with its own copy would prove nothing.
        fs::remove_all(goldenFolder);
        fs::copy(package, goldenFolder, fs::copy_options::recursive);
        GTEST_SKIP() << "wrote the goldens";
    }
    const std::map<std::string, std::string> written = filesIn(package);
    const std::map<std::string, std::string> golden = filesIn(goldenFolder);
    // This loop finds files that are missing or different, and the size check after it finds files
    // the goldens do not have. The ASSERT comes before at(), which would throw for a missing name.
    for (const auto& [name, contents] : golden) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(written.contains(name));
        EXPECT_EQ(written.at(name), contents);
    }
    EXPECT_EQ(written.size(), golden.size());
}

TEST(ArchiveExport, ImportingThePackageIntoAnEmptyLibraryGivesTheSameLibrary)
{
    ArchiveLibrary source;
    GoldenLibrary::fill(source);
    TemporaryDirectory destination;
    const fs::path package = syncWait(source.exporter().export_(destination.path(), GoldenLibrary::everything(), nullptr));

    ArchiveLibrary target;
    // Five clips and two snippets.
    EXPECT_EQ(target.importPackage(package, ConflictPolicy::skipExisting), (ImportReport{7, 0, 0}));

    // The records are compared field by field through the stores, not through a second package, so
    // a field lost in both export and import would still be noticed.
    EXPECT_EQ(clipsOf(target), clipsOf(source));
    EXPECT_EQ(syncWait(target.organization->tags()), syncWait(source.organization->tags()));
    EXPECT_EQ(syncWait(target.organization->pinboards()), syncWait(source.organization->pinboards()));
    EXPECT_EQ(syncWait(target.snippets->snippets()), syncWait(source.snippets->snippets()));
    EXPECT_EQ(syncWait(target.profiles->profiles()), syncWait(source.profiles->profiles()));
    EXPECT_EQ(syncWait(target.profiles->transformChains()), syncWait(source.profiles->transformChains()));
    EXPECT_EQ(syncWait(target.profiles->hotkeyBindings()), syncWait(source.profiles->hotkeyBindings()));

    // The same seven entries now move from the report's first number to its second: with
    // skipExisting nothing is added twice, and the clips remain as they were.
    EXPECT_EQ(target.importPackage(package, ConflictPolicy::skipExisting), (ImportReport{0, 7, 0}));
    EXPECT_EQ(clipsOf(target), clipsOf(source));
}

// A library for the options: an unpinned clip, a pinned one, one on a manual pinboard, a sensitive
// one and an image, created a minute apart in that order; a tag, a snippet on the pinboard, and
// hotkeys that open the pinboard and paste the first clip.
struct SelectionLibrary : ArchiveLibrary {
    // The identifiers are static so that the tables can name clips before a library exists. The
    // number can be read in the exported text: numberedUUID(20) ends in 000000000020 there.
    static inline const UUID plain = numberedUUID(1);
    static inline const UUID pinned = numberedUUID(2);
    static inline const UUID boarded = numberedUUID(3);
    static inline const UUID sensitive = numberedUUID(4);
    static inline const UUID image = numberedUUID(5);
    static inline const UUID board = numberedUUID(10);
    static inline const UUID tag = numberedUUID(20);
    static constexpr Timestamp start = Timestamp(1'700'000'000'000);

    static Timestamp createdAt(int minute) { return start.advanced(Duration::minutes(minute)); }

    SelectionLibrary()
    {
        // The pinboard and the tag are saved first because the clips, the snippet and a hotkey
        // saved below refer to them.
        syncWait(organization->savePinboard(
            Pinboard{PinboardID(board), "Board", std::nullopt, std::nullopt, 1, std::nullopt, PinboardSort::manual}));
        syncWait(organization->saveTag(Tag{TagID(tag), "Tag", std::nullopt}));
        // Creation times rise from clip to clip, and the lists expected by the tests follow that
        // order.
        add(textClip(plain, "plain", createdAt(0)));
        ArchivedClip pinnedClip = textClip(pinned, "pinned", createdAt(1));
        pinnedClip.isPinned = true;
        add(pinnedClip);
        ArchivedClip boardedClip = textClip(boarded, "boarded", createdAt(2));
        boardedClip.pinboards = {{PinboardID(board), 1}};
        add(boardedClip);
        ArchivedClip sensitiveClip = textClip(sensitive, "sensitive", createdAt(3));
        sensitiveClip.sensitivity = Sensitivity::sensitive;
        add(sensitiveClip);
        // Starts as a text clip for its common fields, then gets another kind and new items, so
        // the export has to treat it as an image.
        ArchivedClip imageClip = textClip(image, "image", createdAt(4));
        imageClip.kind = ContentKind::image;
        imageClip.items = {PasteboardItemSnapshot{{PasteboardRepresentation{"public.png", bytes("PNG")}}}};
        add(imageClip);
        syncWait(snippets->saveSnippet(Snippet{SnippetID(numberedUUID(30)),
                                               "Snippet",
                                               "body",
                                               std::nullopt,
                                               std::nullopt,
                                               0,
                                               start,
                                               std::nullopt,
                                               {PinboardID(board)},
                                               {TagID(tag)},
                                               std::nullopt}));
        // The two bindings differ in key code, 1 and 2, which shows in the exported text which of
        // them was kept.
        syncWait(profiles->saveHotkeyBindings(HotkeyAction::openPinboard(PinboardID(board)), KeyCombo{1, KeyCombo::Modifiers::command}));
        syncWait(profiles->saveHotkeyBindings(HotkeyAction::pasteClip(ClipID(plain)), KeyCombo{2, KeyCombo::Modifiers::command}));
    }

    // Goes through the archive import so that the clip keeps the identifier and creation time
    // chosen here.
    void add(const ArchivedClip& clip) { syncWait(clips->importArchivedClip(clip)); }

    struct Export {
        fs::path package;
        std::vector<double> progress;
    };

    // The progress callback refers to the local result. That is sound because syncWait returns
    // only when the export is done, before the result is handed back.
    Export exportInto(const fs::path& destination, const ExportOptions& options)
    {
        Export result;
        result.package = syncWait(exporter().export_(destination, options, [&](double fraction) { result.progress.push_back(fraction); }));
        return result;
    }
};

// Each line of the file is one record. The identifiers are returned in file order, so tests that
// compare them check the order as well as the selection.
std::vector<UUID> exportedClips(const fs::path& package)
{
    std::vector<UUID> ids;
    std::istringstream lines(contentsOf(package / "clips.jsonl"));
    for (std::string line; std::getline(lines, line);)
        ids.push_back(archivejson::decode<ClipRecord>(line).id);
    return ids;
}

ArchiveManifest manifestOf(const fs::path& package)
{
    return archivejson::decode<ArchiveManifest>(contentsOf(package / "manifest.json"));
}

// Pinned clips are exported even with all four flags off. Choosing clips by identifier stands in
// for the history flag, but it does not override the flags for images and sensitive clips: a
// selected sensitive clip is still left out while the selected plain one is written.
TEST(ArchiveExport, TheOptionsSelectTheClips)
{
    using Library = SelectionLibrary;
    struct Case {
        const char* name;
        ExportOptions options;
        std::vector<UUID> exported;
        std::size_t progressSteps; // one per selected identifier, whether written or not
    };
    // The four flags are positional: history, pinboards, images, sensitive. Options not named here
    // keep their defaults.
    const auto options = [](bool history, bool pinboards, bool images, bool sensitive) {
        ExportOptions options;
        options.includeHistory = history;
        options.includePinboards = pinboards;
        options.includeImages = images;
        options.includeSensitive = sensitive;
        return options;
    };
    // The selection is an unordered set, so the order of the exported clips has to come from the
    // library.
    const auto selecting = [](ExportOptions options, std::unordered_set<ClipID> clips) {
        options.clips = std::move(clips);
        return options;
    };
    // Both ends belong to the range: from minute 2 to minute 2 still selects the clip created at
    // minute 2.
    const auto created = [](ExportOptions options, int first, int last) {
        options.createdRange = ExportOptions::CreatedRange{Library::createdAt(first), Library::createdAt(last)};
        return options;
    };
    // Selecting and writing are counted separately. The first row lists five clips and writes
    // three, the refused image counts as one step with nothing written, and the unknown identifier
    // 99 matches no listed clip and so gives no step at all.
    const Case cases[] = {
        {"history", options(true, false, false, false), {Library::plain, Library::pinned, Library::boarded}, 5},
        {"only the pinned ones", options(false, false, false, false), {Library::pinned}, 5},
        {"pinned and on a pinboard", options(false, true, false, false), {Library::pinned, Library::boarded}, 5},
        {"everything",
         options(true, true, true, true),
         {Library::plain, Library::pinned, Library::boarded, Library::sensitive, Library::image},
         5},
        {"a selection leaves out a sensitive clip",
         selecting(options(false, false, false, false), {ClipID(Library::sensitive), ClipID(Library::plain)}),
         {Library::plain},
         2},
        {"a selection of nothing the library lists", selecting(options(true, true, true, true), {ClipID(numberedUUID(99))}), {}, 0},
        {"a selection the options refuse", selecting(options(true, true, false, false), {ClipID(Library::image)}), {}, 1},
        {"a range of one instant", created(options(true, false, false, false), 2, 2), {Library::boarded}, 5},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A new library and folder for each row keep the exports independent of one another.
        SelectionLibrary library;
        TemporaryDirectory destination;
        const SelectionLibrary::Export result = library.exportInto(destination.path(), testCase.options);
        EXPECT_EQ(exportedClips(result.package), testCase.exported);
        EXPECT_EQ(manifestOf(result.package).counts.clips, static_cast<std::int64_t>(testCase.exported.size()));
        // The two extra values are the 0 at the start and the 1 at the end, so five clips make
        // seven values. ASSERT is needed because the lines below index into the list.
        ASSERT_EQ(result.progress.size(), testCase.progressSteps + 2);
        EXPECT_EQ(result.progress.front(), 0);
        // The last clip brings progress to 0.95. Without any clip the list is just 0 and 1, and
        // the value before the last is the opening 0.
        EXPECT_DOUBLE_EQ(result.progress[result.progress.size() - 2], testCase.progressSteps > 0 ? 0.95 : 0);
        EXPECT_EQ(result.progress.back(), 1);
    }
}

TEST(ArchiveExport, WithoutPinboardsOrSnippetsTheirRecordsAndReferencesStayOut)
{
    SelectionLibrary library;
    TemporaryDirectory destination;
    ExportOptions options;
    options.includeHistory = true;
    const fs::path package = library.exportInto(destination.path(), options).package;

    // The tag is written even though pinboards are left out: the two share a file but not an
    // option.
    EXPECT_EQ(contentsOf(package / "pinboards.json"),
              R"({"pinboards":[],"tags":[{"id":"00000000-0000-4000-8000-000000000020","name":"Tag"}]})");
    EXPECT_EQ(contentsOf(package / "snippets.json"), "[]");
    EXPECT_EQ(manifestOf(package).counts.snippets, 0);
    std::istringstream lines(contentsOf(package / "clips.jsonl"));
    // The clip on the pinboard is among those written, so its membership has to be removed from
    // the record, or it would name a pinboard the package does not contain.
    for (std::string line; std::getline(lines, line);)
        EXPECT_EQ(archivejson::decode<ClipRecord>(line).pinboards, std::vector<ClipRecord::Membership>()) << line;
    // The binding that opens the pinboard goes; the one that pastes a written clip stays.
    EXPECT_EQ(
        contentsOf(package / "profiles.json"),
        R"({"chains":[],"hotkeys":[{"action":{"pasteClip":{"_0":{"uuid":"00000000-0000-4000-8000-000000000001"}}},"keyCode":2,"modifiers":256}],"profiles":[]})");
    // No settings were given, so the file is left out altogether, and the manifest has to agree
    // with that.
    EXPECT_FALSE(fs::exists(package / "settings.json"));
    EXPECT_EQ(manifestOf(package).includesSettings, false);

    // With pinboards but without the clip a binding pastes, that binding goes.
    options.includeHistory = false;
    // With history off and pinboards on, the pinned clip and the one on the pinboard are written
    // and the plain one is not. The binding kept before is therefore dropped, and the one dropped
    // before returns.
    options.includePinboards = true;
    options.includeSnippets = true;
    // Goes into the same destination as the first package, which is left in place.
    const fs::path second = library.exportInto(destination.path(), options).package;
    EXPECT_EQ(
        contentsOf(second / "snippets.json"),
        R"([{"body":"body","id":"00000000-0000-4000-8000-000000000030","modifiedAt":1700000000000,"pinboards":["00000000-0000-4000-8000-000000000010"],"tags":["00000000-0000-4000-8000-000000000020"],"title":"Snippet","useCount":0}])");
    EXPECT_EQ(
        contentsOf(second / "profiles.json"),
        R"({"chains":[],"hotkeys":[{"action":{"openPinboard":{"_0":{"uuid":"00000000-0000-4000-8000-000000000010"}}},"keyCode":1,"modifiers":256}],"profiles":[]})");
}

TEST(ArchiveExport, ASecondExportInTheSameMinuteGetsTheNextNumber)
{
    SelectionLibrary library;
    TemporaryDirectory destination;
    // The clock is set by hand, so the names do not depend on when the test runs. Adding 59
    // seconds below has to stay within the minute 09.05.
    library.time.set(GoldenLibrary::exportTime);
    EXPECT_EQ(library.exportInto(destination.path(), {}).package.filename(), "Tavlo 2026-03-07 at 09.05.tavloarchive");
    library.time.advance(Duration::seconds(59));
    EXPECT_EQ(library.exportInto(destination.path(), {}).package.filename(), "Tavlo 2026-03-07 at 09.05 2.tavloarchive");
    // Any entry takes a name, a dangling link too.
    fs::create_symlink(destination / "nowhere", destination / "Tavlo 2026-03-07 at 09.05 3.tavloarchive");
    // An existence check that follows links would report number 3 as free, since its target does
    // not exist. The entry itself has to be looked at, which leads to number 4.
    EXPECT_EQ(library.exportInto(destination.path(), {}).package.filename(), "Tavlo 2026-03-07 at 09.05 4.tavloarchive");
}

// Deletes a clip as the export is about to fetch it, as the user might meanwhile.
class DeletingBeforeFetch final : public ForwardingClipArchiving {
public:
    DeletingBeforeFetch(std::shared_ptr<ClipArchiving> target, ClipID victim) : ForwardingClipArchiving(std::move(target)), victim_(victim)
    {
    }

    Task<std::optional<ArchivedClip>> archivedClip(ClipID clip) override
    {
        // The deletion is awaited before the request is passed on, so the library no longer has
        // the clip when it is asked. The exporter has already listed the identifier and must cope
        // with the answer that there is no such clip.
        if (clip == victim_) {
            std::vector<ClipID> deleted(1, clip);
            co_await target_->delete_(std::move(deleted));
        }
        co_return co_await target_->archivedClip(clip);
    }

private:
    ClipID victim_;
};

TEST(ArchiveExport, AClipDeletedAfterTheListingIsSkippedButCountsForProgress)
{
    SelectionLibrary library;
    TemporaryDirectory destination;
    ExportOptions options;
    options.includeHistory = true;
    std::vector<double> progress;
    const fs::path package =
        syncWait(library.exporter(std::make_shared<DeletingBeforeFetch>(library.clips, ClipID(SelectionLibrary::plain)))
                     .export_(destination.path(), options, [&](double fraction) { progress.push_back(fraction); }));
    EXPECT_EQ(exportedClips(package), (std::vector<UUID>{SelectionLibrary::pinned, SelectionLibrary::boarded}));
    // Five listed clips plus the opening 0 and the closing 1. Progress thus still reaches its end
    // although one clip was not written.
    EXPECT_EQ(progress.size(), 7u);
}

// Asks the export to stop when it fetches its second clip.
class StoppingOnSecondFetch final : public ForwardingClipArchiving {
public:
    // The stop source is borrowed, not owned, and has to outlive this object.
    StoppingOnSecondFetch(std::shared_ptr<ClipArchiving> target, std::stop_source* stop)
        : ForwardingClipArchiving(std::move(target)), stop_(stop)
    {
    }

    Task<std::optional<ArchivedClip>> archivedClip(ClipID clip) override
    {
        // The stop is requested before the second fetch, which is passed on all the same. One clip
        // has been fetched by then, so the export is interrupted in the middle of its work, and it
        // is up to the code that awaits to notice the request.
        if (++fetches_ == 2)
            stop_->request_stop();
        return target_->archivedClip(clip);
    }

private:
    std::stop_source* stop_;
    std::atomic<int> fetches_ = 0;
};

TEST(ArchiveExport, AFailedOrCancelledExportLeavesNothingBehind)
{
    SelectionLibrary library;
    TemporaryDirectory destination;
    ExportOptions options;
    options.includeHistory = true;

    // Declared before the exporter that holds a pointer to it, and therefore destroyed after it.
    std::stop_source stop;
    const ArchiveExporter stopping = library.exporter(std::make_shared<StoppingOnSecondFetch>(library.clips, &stop));
    // The token given to syncWait belongs to the source that the fake stops, which is how the
    // request reaches the running export.
    EXPECT_THROW(syncWait(stopping.export_(destination.path(), options, nullptr), stop.get_token()), CancellationError);
    // The destination has to be entirely empty: neither a package under its final name nor the
    // folder in which it was being built may remain.
    EXPECT_EQ(namesIn(destination.path()), std::set<std::string>());

    // Makes the export fail by an error instead of a cancellation. The error names the file
    // concerned, and cleaning up has to work the same way.
    options.settings = "[]";
    EXPECT_EQ(archiveErrorOf([&] { syncWait(library.exporter().export_(destination.path(), options, nullptr)); }),
              ArchiveError::writeFailed("settings.json"));
    EXPECT_EQ(namesIn(destination.path()), std::set<std::string>());
}

TEST(ArchiveExport, TheMoveNeverReplacesAnEntryOfThePackagesName)
{
    TemporaryDirectory destination;
    // rename(2) would quietly put the package in place of an empty folder.
    fs::create_directory(destination / "Taken.tavloarchive");
    {
        // The block ends the folder's life while its move has failed. Its destructor has to remove
        // the working folder, which the listing after the block confirms by finding only the entry
        // that was there before.
        ExportFolder folder(destination.path());
        folder.writeFile("manifest.json", "{}");
        // The error carries just the package's name, not its full path.
        EXPECT_EQ(archiveErrorOf([&] { folder.moveTo(destination / "Taken.tavloarchive"); }),
                  ArchiveError::writeFailed("Taken.tavloarchive"));
        EXPECT_TRUE(fs::is_empty(destination / "Taken.tavloarchive"));
    }
    EXPECT_EQ(namesIn(destination.path()), std::set<std::string>{"Taken.tavloarchive"});

    ExportFolder folder(destination.path());
    // Access is limited to the owner while the package is still being built, not only after the
    // move.
    EXPECT_EQ(fs::status(folder.path()).permissions(), fs::perms::owner_all);
    folder.createClipsFile();
    folder.moveTo(destination / "Free.tavloarchive");
    // The clips file may be read and written by its owner and by nobody else, and the move keeps
    // these permissions.
    EXPECT_EQ(fs::status(destination / "Free.tavloarchive" / "clips.jsonl").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

} // namespace
} // namespace tavlo::testing
