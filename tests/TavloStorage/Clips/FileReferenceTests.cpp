// Copied files followed through their bookmarks: a rename in place updates the clip when it is
// next read; a file that left its folder, went to the trash or was deleted leaves the clip as is.
#include "ClipTesting.h"

#include "Platform/Text/Characters.h"
#include "Platform/Text/FileURL.h"

#include <filesystem>
#include <fstream>

namespace tavlo::testing {
namespace {

class FileReferenceTest : public ClipRepositoryTest {
protected:
    std::filesystem::path makeFile(const std::filesystem::path& path)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "content of " << path.filename().string();
        return path;
    }
    // A copy of files the way capture makes it: one item per file holding its URL.
    CapturedClip filesCopy(const std::vector<std::filesystem::path>& paths, ContentKind kind = ContentKind::file,
                           Sensitivity sensitivity = Sensitivity::none)
    {
        std::vector<PasteboardItemSnapshot> items;
        std::vector<URL> urls;
        for (const std::filesystem::path& path : paths) {
            urls.push_back(FileURL::fromPath(path, false));
            items.push_back(PasteboardItemSnapshot{{{"public.file-url", bytes(urls.back().text())}}});
        }
        CapturedClip copy = itemsCopy(std::move(items), kind);
        copy.fileURLs = std::move(urls);
        copy.classification.sensitivity = sensitivity;
        return copy;
    }
    std::vector<std::string> referencedNames(const ClipID& clip)
    {
        std::vector<std::string> names;
        const std::optional<ClipDetail> detail = syncWait(repository->detail(clip));
        for (const FileReference& reference : detail->fileReferences)
            names.push_back(FileURL::lastPathComponent(reference.url));
        return names;
    }
    // Files of a folder that does not exist, as a large copy names them without any being read.
    std::vector<std::filesystem::path> missingFiles(int count)
    {
        std::vector<std::filesystem::path> paths;
        for (int file = 0; file < count; ++file)
            paths.push_back(folder / "missing" / ("photo " + std::to_string(file) + ".jpg"));
        return paths;
    }
    TemporaryDirectory folder;
};

// A file manager's copy of a large folder: every file is stored, in order, and reads back as copied.
TEST_F(FileReferenceTest, ALargeFileListIsStoredWholeAndReadsBackAsCopied)
{
    const std::vector<std::filesystem::path> paths = missingFiles(20'000);
    const CapturedClip copy = filesCopy(paths);
    const IngestResult stored = ingest(copy);
    const ClipID clip = stored.summary.id;

    EXPECT_EQ(syncWait(repository->snapshot(clip)).items, copy.snapshot.items);
    // The preview is the start of the files' names, one a line, though not every name is read for it.
    std::string names;
    for (const std::filesystem::path& path : paths)
        names.append(names.empty() ? "" : "\n").append(path.filename().string());
    EXPECT_EQ(stored.summary.previewText, characterPrefix(names, ClipSummary::previewLimit));
    const std::optional<ClipDetail> detail = syncWait(repository->detail(clip));
    ASSERT_EQ(detail->fileReferences.size(), paths.size());
    for (std::size_t file = 0; file < paths.size(); ++file)
        ASSERT_EQ(detail->fileReferences[file].url, copy.fileURLs[file]) << file;
}

// Each reference records what its file is when the copy is stored; a file that does not exist
// records nothing, whatever exists before or after it in the list.
TEST_F(FileReferenceTest, EachReferenceRecordsTheFactsOfItsOwnFile)
{
    const std::filesystem::path file = makeFile(folder / "notes.txt");
    const std::filesystem::path subfolder = folder / "photos";
    std::filesystem::create_directories(subfolder);
    const std::filesystem::path missing = folder / "gone.txt";
    const ClipID clip = ingest(filesCopy({missing, file, subfolder, missing.parent_path() / "also gone.txt"})).summary.id;

    struct Row {
        std::optional<std::string> contentType;
        std::optional<std::int64_t> byteSize;
        bool hasBookmark = false;
        bool operator==(const Row&) const = default;
    };
    const std::vector<Row> rows = library.read([&](Connection& connection) {
        std::vector<Row> found;
        Statement row = connection.query("SELECT content_type, byte_size, bookmark IS NOT NULL FROM file_ref"
                                         " WHERE clip_id = (SELECT id FROM clip WHERE uuid = ?) ORDER BY item_index",
                                         clip.uuid().bytes());
        while (row.step())
            found.push_back({row.optionalText(0), row.optionalInt64(1), row.int64(2) != 0});
        return found;
    });
    const std::int64_t fileSize = static_cast<std::int64_t>(std::filesystem::file_size(file));
    EXPECT_EQ(rows,
              (std::vector<Row>{{std::nullopt, std::nullopt, false},
                                {"public.data", fileSize, true},
                                {"public.folder", std::nullopt, true},
                                {std::nullopt, std::nullopt, false}}));
}

// The pages a copied folder dirties are written out as the writer's cache fills rather than held
// to the limit that keeps a small copy's commit free of early writes; that limit is back after it.
TEST_F(FileReferenceTest, ALargeFileListIsWrittenOutAsTheWritersCacheFills)
{
    const auto onWriter = [&](auto work) { return syncWait(library.database->writer().writeWithoutTransaction(work)); };
    const auto spillLimit = [&] {
        return onWriter([](Connection& writer) {
            Statement limit = writer.query("PRAGMA cache_spill");
            return limit.step() ? limit.int64(0) : std::int64_t(-1);
        });
    };
    const auto spilledByLastWrite = [&] { return onWriter([](Connection& writer) { return writer.lastCommitCost().spilledPages; }); };
    const std::int64_t ordinaryLimit = spillLimit();

    ingest(filesCopy(missingFiles(50'000)));
    EXPECT_GT(spilledByLastWrite(), 0);
    EXPECT_EQ(spillLimit(), ordinaryLimit);

    ingest(filesCopy({makeFile(folder / "notes.txt")}));
    EXPECT_EQ(spilledByLastWrite(), 0);
}

// What a thumbnail is drawn from is read without the clip's whole detail: the first image by item
// and order, and the first file that exists, past more missing ones than one read takes and
// followed where it was renamed.
TEST_F(FileReferenceTest, AThumbnailIsDrawnFromTheFirstImageAndTheFirstFileThatExists)
{
    std::vector<std::filesystem::path> paths = missingFiles(600);
    const std::filesystem::path renamed = makeFile(folder / "draft.png");
    paths.push_back(renamed);
    paths.push_back(makeFile(folder / "later.png"));
    const ClipID files = ingest(filesCopy(paths)).summary.id;
    std::filesystem::rename(renamed, folder / "final.png");

    const std::optional<ThumbnailSource> ofFiles = syncWait(repository->thumbnailSource(files));
    ASSERT_TRUE(ofFiles);
    EXPECT_EQ(ofFiles->reachableFile, FileURL::fromPath(folder / "final.png", false));
    EXPECT_FALSE(ofFiles->image);
    EXPECT_FALSE(syncWait(repository->thumbnailSource(ingest(filesCopy(missingFiles(300))).summary.id))->reachableFile);

    const ClipID image =
        ingest(itemsCopy({PasteboardItemSnapshot{{{"public.utf8-plain-text", bytes("caption")}}},
                          PasteboardItemSnapshot{
                              {{"public.html", bytes("<img>")}, {"public.tiff", bytes("tiff")}, {"public.png", bytes("png")}}}},
                         ContentKind::image))
            .summary.id;
    const std::optional<ThumbnailSource> ofImage = syncWait(repository->thumbnailSource(image));
    ASSERT_TRUE(ofImage && ofImage->image);
    EXPECT_EQ(*ofImage->image, (RepresentationRef{image, 1, "public.tiff", 4}));
    EXPECT_FALSE(ofImage->reachableFile);

    EXPECT_FALSE(syncWait(repository->thumbnailSource(ClipID(UUID::random()))).has_value());
}

TEST_F(FileReferenceTest, FileRenamedInPlaceIsFollowedOnTheNextRead)
{
    const std::filesystem::path first = makeFile(folder / "notes.txt");
    const std::filesystem::path second = makeFile(folder / "draft.txt");
    const ClipID clip = ingest(filesCopy({first, second})).summary.id;
    std::filesystem::rename(second, folder / "final version.txt");
    publishedChanges();

    EXPECT_EQ(referencedNames(clip), (std::vector<std::string>{"notes.txt", "final version.txt"}));
    const std::vector<ClipChange> changes = publishedChanges();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(std::get<ClipChange::Updated>(changes[0].change).summary.previewText, "notes.txt\nfinal version.txt");

    const PasteboardPayload payload = syncWait(repository->snapshot(clip));
    EXPECT_EQ(payload.items.at(1).representations.at(0).data, bytes(FileURL::fromPath(folder / "final version.txt", false).text()));
    EXPECT_EQ(payload.items.at(0).representations.at(0).data, bytes(FileURL::fromPath(first, false).text()));
    EXPECT_EQ(searchMatches("final"), std::vector<ClipID>{clip});
    EXPECT_TRUE(publishedChanges().empty()) << "once the stored URL matches, reading changes nothing";
}

TEST_F(FileReferenceTest, FilesThatLeftTheirFolderAreNotFollowed)
{
    const std::filesystem::path trash = folder / ".local/share/Trash/files";
    struct Case {
        const char* name;
        std::filesystem::path file;
        std::function<void(const std::filesystem::path&)> change;
    };
    const std::vector<Case> cases{
        {"moved to another folder", folder / "a/moved.txt",
         [&](const std::filesystem::path& file) {
             std::filesystem::create_directories(folder / "b");
             std::filesystem::rename(file, folder / "b/moved.txt");
         }},
        {"renamed inside the trash", trash / "trashed.txt",
         [&](const std::filesystem::path& file) { std::filesystem::rename(file, trash / "trashed.2.txt"); }},
        {"deleted", folder / "deleted.txt", [](const std::filesystem::path& file) { std::filesystem::remove(file); }},
        {"replaced by another file", folder / "replaced.txt",
         [&](const std::filesystem::path& file) {
             std::filesystem::remove(file);
             makeFile(file.parent_path() / "other.txt");
             makeFile(file);
         }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const ClipID clip = ingest(filesCopy({makeFile(testCase.file)})).summary.id;
        testCase.change(testCase.file);
        publishedChanges();
        EXPECT_EQ(referencedNames(clip), std::vector<std::string>{testCase.file.filename().string()});
        EXPECT_TRUE(publishedChanges().empty());
    }
}

TEST_F(FileReferenceTest, SealedFileURLAndOtherKindsKeepTheirContent)
{
    const std::filesystem::path secret = makeFile(folder / "passwords.kdbx");
    const ClipID sealed = ingest(filesCopy({secret}, ContentKind::file, Sensitivity::sensitive)).summary.id;
    const std::filesystem::path listed = makeFile(folder / "listed.txt");
    const ClipID text = ingest(filesCopy({listed}, ContentKind::text)).summary.id;
    apply(ClipMutation::Rename{"Listing"}, text);
    const std::string textPreview = *clipText(text, "preview_text");

    std::filesystem::rename(secret, folder / "vault.kdbx");
    std::filesystem::rename(listed, folder / "renamed.txt");

    EXPECT_EQ(referencedNames(sealed), std::vector<std::string>{"vault.kdbx"});
    EXPECT_EQ(count("SELECT count(*) FROM representation WHERE is_sealed = 1"), 1);
    EXPECT_EQ(syncWait(repository->snapshot(sealed)).items.at(0).representations.at(0).data, bytes(FileURL::fromPath(secret, false).text()))
        << "sealed content is never rewritten";
    EXPECT_EQ(clipText(sealed, "preview_text"), "");

    EXPECT_EQ(referencedNames(text), std::vector<std::string>{"renamed.txt"});
    EXPECT_EQ(clipText(text, "preview_text"), textPreview) << "only a file clip's preview lists file names";
}

} // namespace
} // namespace tavlo::testing
