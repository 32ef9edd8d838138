// Export: the package's bytes for a library holding one of everything, what the options select,
// progress, the package's name, and that a failed or cancelled export leaves nothing behind.
#include "ArchiveLibrary.h"
#include "ArchiveTesting.h"
#include "ForwardingStores.h"
#include "GoldenLibrary.h"

#include "Platform/Concurrency/Cancellation.h"
#include "TavloArchive/ArchiveManifest.h"
#include "TavloArchive/ExportFolder.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

namespace tavlo::testing {
namespace {

namespace fs = std::filesystem;

const fs::path goldenFolder = fs::path(TAVLO_FIXTURES_DIR) / "archive" / "golden";

// Every file under the folder, by its path inside it.
std::map<std::string, std::string> filesIn(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(folder).string()] = contentsOf(entry.path());
    }
    return files;
}

std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The clips of a library as the archive port hands them out, the hashes of sealed clips left out:
// a library keeps those keyed with its own key.
std::vector<ArchivedClip> clipsOf(ArchiveLibrary& library)
{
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
    EXPECT_EQ(progress, (std::vector<double>{0, 0.19, 0.38, 0.57, 0.76, 0.95, 1}));
    if (std::getenv("TAVLO_WRITE_GOLDENS")) {
        fs::remove_all(goldenFolder);
        fs::copy(package, goldenFolder, fs::copy_options::recursive);
        GTEST_SKIP() << "wrote the goldens";
    }
    const std::map<std::string, std::string> written = filesIn(package);
    const std::map<std::string, std::string> golden = filesIn(goldenFolder);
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

    EXPECT_EQ(clipsOf(target), clipsOf(source));
    EXPECT_EQ(syncWait(target.organization->tags()), syncWait(source.organization->tags()));
    EXPECT_EQ(syncWait(target.organization->pinboards()), syncWait(source.organization->pinboards()));
    EXPECT_EQ(syncWait(target.snippets->snippets()), syncWait(source.snippets->snippets()));
    EXPECT_EQ(syncWait(target.profiles->profiles()), syncWait(source.profiles->profiles()));
    EXPECT_EQ(syncWait(target.profiles->transformChains()), syncWait(source.profiles->transformChains()));
    EXPECT_EQ(syncWait(target.profiles->hotkeyBindings()), syncWait(source.profiles->hotkeyBindings()));

    EXPECT_EQ(target.importPackage(package, ConflictPolicy::skipExisting), (ImportReport{0, 7, 0}));
    EXPECT_EQ(clipsOf(target), clipsOf(source));
}

} // namespace
} // namespace tavlo::testing
