// The thumbnail folder: HEIC files written whole or not at all, read back, listed and removed.
#include "DomainFakes/ImageBoxes.h"
#include "MediaFixtures/MediaFixtures.h"
#include "TavloDomain/MediaError.h"
#include "TavloMedia/ThumbnailFileStore.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tavlo {
namespace {

using namespace testing;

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
    const ThumbnailFileStore store(root / "Caches" / "Thumbnails");
    store.write(boxed(solidBitmap(30, 20, Colour{200, 10, 10})), "ab12", ThumbnailSize::card);

    EXPECT_EQ(namesIn(store.directory()), (std::vector<std::string>{"CACHEDIR.TAG", "ab12-card.heic"}));
    EXPECT_TRUE(readFile(store.directory() / "CACHEDIR.TAG").size() > 43);
    struct stat status { };
    ASSERT_EQ(stat(store.directory().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    ASSERT_EQ(stat(store.fileURL("ab12", ThumbnailSize::card).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(ThumbnailFileStore, AWriteReplacesTheVariantAndReadsBackDecoded)
{
    const TemporaryDirectory root;
    const ThumbnailFileStore store(root.path());
    store.write(boxed(solidBitmap(30, 20, Colour{200, 10, 10})), "ab12", ThumbnailSize::row);
    store.write(boxed(solidBitmap(64, 48, Colour{10, 10, 200, 128})), "ab12", ThumbnailSize::row);

    const std::optional<CGImageBox> read = store.read("ab12", ThumbnailSize::row);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->image->width, 64);
    EXPECT_EQ(read->image->height, 48);
    const std::uint8_t* pixel = read->image->pixels.data() + 24 * read->image->bytesPerRow + 32 * 4;
    EXPECT_NEAR(pixel[3], 128, 3); // alpha survives
    EXPECT_NEAR(pixel[2], 100, 8); // premultiplied blue
    EXPECT_LT(pixel[0], 20);
    // No temporary file is left.
    EXPECT_EQ(namesIn(root.path()), (std::vector<std::string>{"ab12-row.heic"}));
    EXPECT_FALSE(store.read("ab12", ThumbnailSize::card).has_value());
}

TEST(ThumbnailFileStore, AFolderThatCannotBeMadeFailsTheWrite)
{
    const TemporaryDirectory root;
    writeFile(root / "occupied", Bytes{1, 2, 3});
    for (const std::filesystem::path& folder : {root / "occupied", root / "occupied" / "below"}) {
        const ThumbnailFileStore store(folder);
        try {
            store.write(boxed(solidBitmap(4, 4, Colour{0, 0, 0})), "ab12", ThumbnailSize::row);
            ADD_FAILURE() << "written into " << folder;
        } catch (const MediaError& error) {
            EXPECT_EQ(error.errorCase(), MediaError::Case::writeFailed);
        }
    }
    EXPECT_EQ(readFile(root / "occupied"), (Bytes{1, 2, 3}));
}

TEST(ThumbnailFileStore, ListsOnlyWellNamedKeys)
{
    const TemporaryDirectory root;
    const std::string longest(128, 'a');
    const std::string tooLong(129, 'a');
    for (const std::string& name : std::vector<std::string>{"ab12-row.heic", "ab12-card.heic", "AB12-row.heic", "-row.heic", "ab12.heic",
                                                            "x-ab12-row.heic", ".0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0.tmp", "cd34-row.png",
                                                            longest + "-preview.heic", tooLong + "-preview.heic"})
        writeFile(root / name, Bytes{0});
    const ThumbnailFileStore store(root.path());
    EXPECT_EQ(store.storedKeys(), (std::set<std::string>{"ab12", longest}));
    EXPECT_TRUE(ThumbnailFileStore(root / "missing").storedKeys().empty());
}

TEST(ThumbnailFileStore, RemovesEveryVariantOfTheKeysAndIgnoresWhatIsMissing)
{
    const TemporaryDirectory root;
    for (const std::string& name : std::vector<std::string>{"ab12-row.heic", "ab12-card.heic", "ab12-preview.heic", "cd34-row.heic"})
        writeFile(root / name, Bytes{0});
    ThumbnailFileStore(root.path()).remove({"ab12", "ef56"});
    EXPECT_EQ(namesIn(root.path()), (std::vector<std::string>{"cd34-row.heic"}));
}

} // namespace
} // namespace tavlo
