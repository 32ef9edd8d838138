// The thumbnail folder: HEIC files written whole or not at all, read back through the media
// helper (no larger than their variant may be, never through a link), listed and removed.
#include "MediaFixtures/MediaFixtures.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/MediaHelper/MediaDecoding.h"
#include "TavloDomain/MediaError.h"
#include "TavloMedia/ThumbnailFileStore.h"
#include "TavloMedia/ThumbnailFiles.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tavlo {
namespace {

using namespace testing;

ThumbnailFileStore storeIn(const std::filesystem::path& folder)
{
    return ThumbnailFileStore(folder, MediaDecoding::shared());
}

// The order of a directory listing is unspecified, so the names are sorted before they are
// compared. Hidden files are included, so a leftover temporary file would be seen.
std::vector<std::string> namesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ThumbnailFileStore, AFirstWriteMakesAPrivateTaggedFolder)
{
    const TemporaryDirectory root;
    // Two levels are missing, so the write has to create the parent folder too.
    const ThumbnailFileStore store = storeIn(root / "Caches" / "Thumbnails");
    store.write(heicFile(solidBitmap(30, 20, Colour{200, 10, 10})), "ab12", ThumbnailSize::card);

    EXPECT_EQ(namesIn(store.directory()), (std::vector<std::string>{"CACHEDIR.TAG", "ab12-card.heic"}));
    EXPECT_TRUE(readFile(store.directory() / "CACHEDIR.TAG").size() > 43);
    // The word struct is needed because a function has the same name.
    struct stat status { };
    ASSERT_EQ(stat(store.directory().c_str(), &status), 0);
    // The mask removes the file type from st_mode and leaves the permissions: only the owner may
    // enter the folder or, below, read the file.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    ASSERT_EQ(stat(store.fileURL("ab12", ThumbnailSize::card).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(ThumbnailFileStore, AWriteReplacesTheVariantAndReadsBackDecoded)
{
    const TemporaryDirectory root;
    const ThumbnailFileStore store = storeIn(root.path());
    store.write(heicFile(solidBitmap(30, 20, Colour{200, 10, 10})), "ab12", ThumbnailSize::row);
    // Differs in size and colour from the first picture, so the checks can tell which write is in
    // place.
    store.write(heicFile(solidBitmap(64, 48, Colour{10, 10, 200, 128})), "ab12", ThumbnailSize::row);

    const std::optional<SharedBitmap> read = syncWait(store.read("ab12", ThumbnailSize::row));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->image->width, 64);
    EXPECT_EQ(read->image->height, 48);
    // The pixel in the middle, row 24 and column 32 of 64 by 48, at four bytes a pixel.
    const std::uint8_t* pixel = read->image->pixels.data() + 24 * read->image->bytesPerRow + 32 * 4;
    EXPECT_NEAR(pixel[3], 128, 3); // alpha survives
    // Colours are stored multiplied by alpha: 200 * 128 / 255 is about 100, and the red of 10
    // becomes about 5. HEIC is lossy, hence the tolerances.
    EXPECT_NEAR(pixel[2], 100, 8); // premultiplied blue
    EXPECT_LT(pixel[0], 20);
    // No temporary file is left.
    EXPECT_EQ(namesIn(root.path()), (std::vector<std::string>{"ab12-row.heic"}));
    // The card of the same key was not written, and a missing file reads as nothing instead of
    // throwing.
    EXPECT_FALSE(syncWait(store.read("ab12", ThumbnailSize::card)).has_value());
}

TEST(ThumbnailFileStore, AFileLargerThanItsVariantALinkOrAFIFOReadsAsNothing)
{
    const TemporaryDirectory root;
    const ThumbnailFileStore store = storeIn(root.path());
    // Written past the store, which lets the test place a picture the row should not hold. At 300
    // pixels it is over the row's 256 but within the card's 512, so the same picture is refused as
    // one and accepted as the other.
    writeFile(store.fileURL("ab12", ThumbnailSize::row), heicFile(solidBitmap(300, 20, Colour{1, 2, 3})));
    writeFile(store.fileURL("ab12", ThumbnailSize::card), heicFile(solidBitmap(300, 20, Colour{1, 2, 3})));
    EXPECT_FALSE(syncWait(store.read("ab12", ThumbnailSize::row)).has_value()) << "wider than a row";
    EXPECT_TRUE(syncWait(store.read("ab12", ThumbnailSize::card)).has_value());

    // The target has just been read successfully, so only the link can be the reason for the
    // refusal.
    std::filesystem::create_symlink(store.fileURL("ab12", ThumbnailSize::card), store.fileURL("cd34", ThumbnailSize::card));
    EXPECT_FALSE(syncWait(store.read("cd34", ThumbnailSize::card)).has_value());
    // A plain open for reading would wait for a writer that does not exist here, and the test
    // would hang.
    ASSERT_EQ(::mkfifo(store.fileURL("ef56", ThumbnailSize::card).c_str(), 0600), 0);
    EXPECT_FALSE(syncWait(store.read("ef56", ThumbnailSize::card)).has_value());
}

TEST(ThumbnailFileStore, AFolderThatCannotBeMadeFailsTheWrite)
{
    const TemporaryDirectory root;
    writeFile(root / "occupied", Bytes{1, 2, 3});
    // The first path is a regular file where the folder should be. The second lies below that
    // file, so its parent is no folder either.
    for (const std::filesystem::path& folder : {root / "occupied", root / "occupied" / "below"}) {
        const ThumbnailFileStore store = storeIn(folder);
        try {
            store.write(Bytes{1, 2, 3}, "ab12", ThumbnailSize::row);
            ADD_FAILURE() << "written into " << folder;
        } catch (const MediaError& error) {
            EXPECT_EQ(error.errorCase(), MediaError::Case::writeFailed);
        }
    }
    // The failed writes must leave the file in the way untouched.
    EXPECT_EQ(readFile(root / "occupied"), (Bytes{1, 2, 3}));
}

TEST(ThumbnailFileStore, ListsOnlyWellNamedKeys)
{
    const TemporaryDirectory root;
    // A key may have up to 128 characters, so one name sits on the limit and the next just past
    // it.
    const std::string longest(128, 'a');
    const std::string tooLong(129, 'a');
    for (const std::string& name : std::vector<std::string>{"ab12-row.heic", "ab12-card.heic", "AB12-row.heic", "-row.heic", "ab12.heic",
                                                            "x-ab12-row.heic", ".0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0.tmp", "cd34-row.png",
                                                            longest + "-preview.heic", tooLong + "-preview.heic"})
        writeFile(root / name, Bytes{0});
    // Two variants of ab12 give one key. Capitals, an empty key, a missing variant, an extra
    // hyphen, a temporary file and another extension are passed over. The files hold a single
    // byte, so the listing goes by names alone.
    EXPECT_EQ(storeIn(root.path()).storedKeys(), (std::set<std::string>{"ab12", longest}));
    // A folder that does not exist yet counts as empty and is not an error.
    EXPECT_TRUE(storeIn(root / "missing").storedKeys().empty());
}

TEST(ThumbnailFileStore, RemovesEveryVariantOfTheKeysAndIgnoresWhatIsMissing)
{
    const TemporaryDirectory root;
    for (const std::string& name : std::vector<std::string>{"ab12-row.heic", "ab12-card.heic", "ab12-preview.heic", "cd34-row.heic"})
        writeFile(root / name, Bytes{0});
    // ef56 has no files, which must not keep ab12 from being removed. cd34 is not named and stays.
    storeIn(root.path()).remove({"ab12", "ef56"});
    EXPECT_EQ(namesIn(root.path()), (std::vector<std::string>{"cd34-row.heic"}));
}

} // namespace
} // namespace tavlo
