// Thumbnail keys: which keys are accepted, and what a file's key is made of.
#include "MediaFixtures/MediaFixtures.h"
#include "Platform/Text/FileURL.h"
#include "TavloDomain/MediaError.h"
#include "TavloMedia/ThumbnailKey.h"
#include "TavloSupport/Digest.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace tavlo {
namespace {

using namespace testing;

// Sets the file's modification (and access) time.
void pinModificationTime(const std::filesystem::path& file, std::int64_t secondsSince1970, long nanoseconds)
{
    // utimensat takes the access time first and the modification time second. Both get the same
    // value here, and the nanoseconds travel beside the seconds so a fraction of a second can be
    // set exactly.
    const timespec times[2] = {{secondsSince1970, nanoseconds}, {secondsSince1970, nanoseconds}};
    // ASSERT_EQ leaves only this helper, which must return void for it to compile. The calling
    // test runs on after a failure here.
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// Returns the case of the error that ofFile throws. When a key is made after all, the failure is
// recorded and writeFailed comes back, which differs from the case the tests below expect.
MediaError::Case failureOf(const URL& url)
{
    try {
        ThumbnailKey::ofFile(url);
    } catch (const MediaError& error) {
        return error.errorCase();
    }
    ADD_FAILURE() << "a key was made for " << url.text();
    return MediaError::Case::writeFailed;
}

TEST(ThumbnailKey, AcceptsOnlyShortLowerCaseHexadecimalText)
{
    const struct {
        std::string key;
        bool valid;
    } cases[] = {
        {"", false},
        {std::string(128, 'f'), true},
        {std::string(129, 'f'), false},
        {"ab12", true},
        {"AB12", false},
        {"ab12g", false},
        {"../x", false},
        {"ab 12", false},
        {Digest::sha256(std::string_view("x")).hexString(), true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.key);
        EXPECT_EQ(ThumbnailKey::isValid(each.key), each.valid);
    }
}

TEST(ThumbnailKey, EqualBytesGiveTheEqualKey)
{
    const Bytes picture = markedPicture(20, 20, ".png");
    EXPECT_EQ(ThumbnailKey::ofData(picture), Digest::sha256(picture).hexString());
    EXPECT_EQ(ThumbnailKey::ofData(picture).size(), 64u);
}

TEST(ThumbnailKey, AFileIsNamedByItsResolvedPathSizeAndModificationTime)
{
    // The text is the decimal value of a double's bits, counted in seconds from the start of 2001:
    // 1.5 seconds is 0x3FF8000000000000, which is 4609434218613702656, and zero seconds is 0.
    EXPECT_EQ(ThumbnailKey::modificationTimeText(978'307'200 + 1, 500'000'000), "4609434218613702656");
    EXPECT_EQ(ThumbnailKey::modificationTimeText(978'307'200, 0), "0");

    const TemporaryDirectory folder;
    // The temporary folder may itself be reached through a link. The key holds the resolved path,
    // so the expected text has to start from the canonical one.
    const std::filesystem::path real = std::filesystem::canonical(folder.path()) / "photo one.jpg";
    writeFile(real, Bytes(1234, 7));
    pinModificationTime(real, 978'307'200 + 1, 500'000'000);
    // The NUL separators are added as characters, since a "\0" literal would append nothing.
    // "1234" is the size of the file written above.
    const std::string expected =
        Digest::sha256(std::string("file") + '\0' + real.string() + '\0' + "1234" + '\0' + "4609434218613702656").hexString();
    EXPECT_EQ(ThumbnailKey::ofFile(FileURL::fromPath(real, false)), expected);

    std::filesystem::create_symlink(real, folder / "link.jpg");
    EXPECT_EQ(ThumbnailKey::ofFile(FileURL::fromPath(folder / "link.jpg", false)), expected);
    // No folder named "sub" was made, so the ".." has to be resolved even though "sub" does not
    // exist.
    EXPECT_EQ(ThumbnailKey::ofFile(FileURL::fromPath(folder.path() / "sub" / ".." / "photo one.jpg", false)), expected);

    // Path and size stay the same, so the changed time alone must give another key.
    pinModificationTime(real, 978'307'200 + 2, 0);
    EXPECT_NE(ThumbnailKey::ofFile(FileURL::fromPath(real, false)), expected);
}

TEST(ThumbnailKey, FilesThatCannotBeFoundHaveNoKey)
{
    const TemporaryDirectory folder;
    // A link can be created without its target. This one exists as an entry in the folder, yet
    // resolving it fails.
    std::filesystem::create_symlink(folder / "gone.jpg", folder / "dangling.jpg");
    EXPECT_EQ(failureOf(FileURL::fromPath(folder / "missing.jpg", false)), MediaError::Case::fileUnavailable);
    EXPECT_EQ(failureOf(FileURL::fromPath(folder / "dangling.jpg", false)), MediaError::Case::fileUnavailable);
    EXPECT_EQ(failureOf(*URL::parse("https://example.com/photo.jpg")), MediaError::Case::fileUnavailable);
}

} // namespace
} // namespace tavlo
