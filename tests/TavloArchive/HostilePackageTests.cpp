// Packages made to hurt the reader: entries that would hang it (a FIFO), feed it forever (a link to
// /dev/zero), lead it outside the package (links), or exhaust its memory (a huge line). Each run is
// held to a time limit; a refused package must leave the library exactly as it was, and its
// refusal says what was wrong.
#include "ArchiveLibrary.h"
#include "ArchiveTesting.h"

#include "TavloArchive/ArchivePackage.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

namespace tavlo::testing {
namespace {

namespace fs = std::filesystem;

// The import's outcome, or the error it ended with. A run that does not end within a minute ends
// the whole test program: it may still be using the library.
struct Outcome {
    std::optional<ImportReport> report;
    std::optional<ArchiveError> error;
};

// The import gets its own thread so that this one can watch the clock. An ArchiveError becomes
// part of the outcome; an exception of another type is kept by the packaged_task and comes out of
// the final get().
Outcome importWithinTimeLimit(ArchiveLibrary& library, const fs::path& package)
{
    // The library is captured by reference, which holds because this function returns only once
    // the task has delivered its result.
    std::packaged_task<Outcome()> run([&library, package] {
        Outcome outcome;
        try {
            outcome.report = library.importPackage(package, ConflictPolicy::skipExisting);
        } catch (const ArchiveError& error) {
            outcome.error = error;
        }
        return outcome;
    });
    // The future has to be taken before the task is moved into the thread, since a moved-from task
    // has no shared state left.
    std::future<Outcome> outcome = run.get_future();
    // A join would wait as long as the import does, and a std::thread destroyed while joinable
    // terminates the program, so the thread is detached and only the future is watched.
    std::thread(std::move(run)).detach();
    if (outcome.wait_for(std::chrono::minutes(1)) != std::future_status::ready) {
        ADD_FAILURE() << "the import did not end";
        std::abort();
    }
    return outcome.get();
}

// Opening a FIFO for reading blocks until something opens it for writing, and nothing here does.
// The ASSERT macro returns only from this function, so after a failed mkfifo the calling case
// still runs on.
void makeFIFO(const fs::path& path)
{
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
}

const std::string good = "a good clip";

TEST(HostilePackage, IsRefusedOrFailsOnlyItsRecordWithoutHanging)
{
    struct Case {
        const char* name;
        std::function<void(PackageBuilder& package, const fs::path& outside)> make;
        std::optional<ArchiveError> error; // for a refused package; else one good and one failed clip
    };
    // The good record comes first, so a run that throws everything away on meeting the second
    // shows up as a wrong report.
    const auto badRecord = [](PackageBuilder& package, const ClipRecord& bad) { package.clips({textRecord(numberedUUID(1), good), bad}); };
    // A record whose only representation lives in the blob of these bytes.
    const auto blobRecord = [](std::string_view bytes) {
        ClipRecord record = textRecord(numberedUUID(2), bytes);
        // With no inline data left, the bytes can come only from the file under blobs that is
        // named by the digest in hex.
        record.items[0][0].data.reset();
        return record;
    };
    const Case cases[] = {
        {"FIFO as clips.jsonl",
         [](PackageBuilder& package, const fs::path&) {
             package.manifest("1.2", 1);
             makeFIFO(package.path() / "clips.jsonl");
         },
         ArchiveError::corrupt("clips.jsonl", ArchiveRefusal::Reason::fifo)},
        {"folder as clips.jsonl",
         [](PackageBuilder& package, const fs::path&) {
             package.manifest("1.2", 0);
             // The manifest announces no clips, yet the folder is refused: a count of 0 does not
             // excuse an entry of the wrong type.
             fs::create_directory(package.path() / "clips.jsonl");
         },
         ArchiveError::corrupt("clips.jsonl", ArchiveRefusal::Reason::folder)},
        {"link as clips.jsonl",
         [](PackageBuilder& package, const fs::path& outside) {
             package.manifest("1.2", 1);
             // The target is a well-formed file with the one clip announced, so the link itself is
             // the sole ground for refusal.
             writeContents(outside / "clips.jsonl", clipLines({textRecord(numberedUUID(2), "outside")}));
             fs::create_symlink(outside / "clips.jsonl", package.path() / "clips.jsonl");
         },
         ArchiveError::corrupt("clips.jsonl", ArchiveRefusal::Reason::link)},
        {"clips.jsonl linked to /dev/zero",
         [](PackageBuilder& package, const fs::path&) {
             package.manifest("1.2", 1);
             fs::create_symlink("/dev/zero", package.path() / "clips.jsonl");
         },
         ArchiveError::corrupt("clips.jsonl", ArchiveRefusal::Reason::link)},
        {"clips.jsonl missing while the manifest announces clips",
         [](PackageBuilder& package, const fs::path&) { package.manifest("1.2", 1); },
         ArchiveError::corrupt("clips.jsonl", ArchiveRefusal::Reason::missing)},
        {"FIFO as pinboards.json",
         [](PackageBuilder& package, const fs::path&) {
             // mkfifo fails when the name is taken, so the file written by the loop below has to
             // go first.
             fs::remove(package.path() / "pinboards.json");
             makeFIFO(package.path() / "pinboards.json");
             package.manifest();
         },
         ArchiveError::corrupt("pinboards.json", ArchiveRefusal::Reason::fifo)},
        {"linked manifest",
         [](PackageBuilder& package, const fs::path& outside) {
             // The manifest behind the link is valid. A manifest that is a link or a FIFO gives
             // notAnArchive, whereas one that is too large or has a malformed version is corrupt.
             writeContents(outside / "manifest.json", manifestText());
             fs::create_symlink(outside / "manifest.json", package.path() / "manifest.json");
         },
         ArchiveError::notAnArchive(ArchiveRefusal::Reason::link)},
        {"FIFO as manifest", [](PackageBuilder& package, const fs::path&) { makeFIFO(package.path() / "manifest.json"); },
         ArchiveError::notAnArchive(ArchiveRefusal::Reason::fifo)},
        {"manifest over its bound",
         [](PackageBuilder& package, const fs::path&) {
             package.file("manifest.json", manifestText() + std::string(ArchivePackage::manifestLimit, ' '));
         },
         ArchiveError::corrupt("manifest.json", ArchiveRefusal::Reason::tooLarge)},
        {"version 2.0", [](PackageBuilder& package, const fs::path&) { package.manifest("2.0"); },
         ArchiveError::unsupportedVersion("2.0", 1)},
        {"version 1..2", [](PackageBuilder& package, const fs::path&) { package.manifest("1..2"); },
         ArchiveError::corrupt("manifest.json")},
        {"blob linked to /dev/zero",
         [&](PackageBuilder& package, const fs::path&) {
             badRecord(package, blobRecord("zeros"));
             fs::create_symlink("/dev/zero", package.path() / "blobs" / Digest::sha256("zeros").hexString());
         },
         std::nullopt},
        {"FIFO as a blob",
         [&](PackageBuilder& package, const fs::path&) {
             badRecord(package, blobRecord("piped"));
             makeFIFO(package.path() / "blobs" / Digest::sha256("piped").hexString());
         },
         std::nullopt},
        {"blobs folder linked outside",
         [&](PackageBuilder& package, const fs::path& outside) {
             badRecord(package, blobRecord("elsewhere"));
             // fs::remove deletes a folder only while it is empty, so no blob may have been placed
             // there yet. The folder outside then holds the right bytes under the right name: if
             // the link were followed, the record would import and the report would differ.
             fs::remove(package.path() / "blobs");
             fs::create_directory(outside / "blobs");
             writeContents(outside / "blobs" / Digest::sha256("elsewhere").hexString(), "elsewhere");
             fs::create_directory_symlink(outside / "blobs", package.path() / "blobs");
         },
         std::nullopt},
        {"blob over its bound",
         [&](PackageBuilder& package, const fs::path&) {
             // Zeros that match their digest: only the bound refuses them.
             const std::string zeros(ArchivePackage::representationLimit + 1, '\0');
             const std::string name = Digest::sha256(zeros).hexString();
             ClipRecord record = textRecord(numberedUUID(2), "big");
             record.items[0][0] = ClipRecord::Representation{"public.data", 0, name, std::nullopt};
             badRecord(package, record);
             // resize_file needs an existing file. Growing it fills the new part with zero bytes,
             // so it reads exactly like zeros without their being written out.
             writeContents(package.path() / "blobs" / name, "");
             fs::resize_file(package.path() / "blobs" / name, zeros.size());
         },
         std::nullopt},
        {"one blob named until the clip exceeds its bound",
         [&](PackageBuilder& package, const fs::path&) {
             // Four readings of a 64 MiB blob fill a clip's 256 MiB; the fifth would pass it.
             const std::string zeros(ArchivePackage::representationLimit, '\0');
             package.blob(zeros);
             // The blob is exactly at the bound for one representation, so each of the five is
             // acceptable by itself and only their sum, 5 × 64 = 320 MiB, is too much.
             ClipRecord record = textRecord(numberedUUID(2), "many");
             record.items = {std::vector<ClipRecord::Representation>(
                 5, ClipRecord::Representation{"public.data", 0, Digest::sha256(zeros).hexString(), std::nullopt})};
             badRecord(package, record);
         },
         std::nullopt},
        {"digest that does not match the bytes",
         [&](PackageBuilder& package, const fs::path&) {
             ClipRecord record = textRecord(numberedUUID(2), "claimed");
             record.items[0][0].data = bytes("delivered");
             badRecord(package, record);
         },
         std::nullopt},
        {"line over its bound",
         [&](PackageBuilder& package, const fs::path&) {
             ClipRecord record = textRecord(numberedUUID(2), "huge");
             // The title alone has jsonFileLimit characters, and the rest of the record makes its
             // line longer still.
             record.title = std::string(ArchivePackage::jsonFileLimit, 't');
             badRecord(package, record);
         },
         std::nullopt},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ArchiveLibrary library;
        // A clip from before the import, so that harm to what the library already held can show.
        syncWait(library.clips->importArchivedClip(textClip(numberedUUID(9), "already there")));
        TemporaryDirectory folder;
        fs::create_directory(folder / "outside");
        PackageBuilder package(folder / "package");
        // Had anything been written before the refusal, this tag would show it.
        package.file("pinboards.json", R"({"pinboards":[],"tags":[{"id":"00000000-0000-4000-8000-000000000007","name":"Tag"}]})");
        // This runs after pinboards.json is written, so a case can replace it, and before the
        // library's contents are noted for comparison.
        testCase.make(package, folder / "outside");
        const std::vector<std::string> before = library.contents();

        const Outcome outcome = importWithinTimeLimit(library, package.path());
        if (testCase.error) {
            EXPECT_EQ(outcome.error, testCase.error);
            EXPECT_EQ(library.contents(), before);
        } else {
            EXPECT_EQ(outcome.error, std::nullopt);
            // The two ones are the good clip and the failed record: a bad record is counted, not
            // raised as an error.
            EXPECT_EQ(outcome.report, (ImportReport{1, 0, 1}));
            std::vector<UUID> live;
            for (const ClipID& id : syncWait(library.clips->archivableClipIDs()))
                live.push_back(id.uuid());
            // The comparison is ordered: the clip that was already there, then the good one.
            // Number 2, the failed record, must not appear.
            EXPECT_EQ(live, (std::vector<UUID>{numberedUUID(9), numberedUUID(1)}));
        }
    }
}

} // namespace
} // namespace tavlo::testing
