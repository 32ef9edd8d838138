/*
 * Runs refreshClipThumbnail against a fake store and a fake thumbnail provider. The refresh reads
 * a clip's content from the store, has the provider draw one source, and writes the resulting key
 * back if it is new. The tests compare the returned key with the stored one and count renders and
 * writes, so needless work shows as well as a wrong result.
 */
#include "DomainFakes/FakeClipStore.h"
#include "DomainFakes/FakeThumbnailProvider.h"
#include "DomainFakes/SampleSummaries.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "TavloAppCore/ClipThumbnailRefresh.h"
#include "TavloSupport/Digest.h"
#include "TestSupport/PendingTask.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Representations = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;

const std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G'};
const std::vector<std::uint8_t> pdf{'%', 'P', 'D', 'F'};

// The URL is dereferenced unchecked, so the texts passed in must parse.
FileReference file(std::string url, bool reachable)
{
    return FileReference{*URL::parse(std::move(url)), std::nullopt, std::nullopt, std::nullopt, false, reachable};
}

// An image's key is the digest of its bytes, so equal pictures share one key.
std::string keyOf(const std::vector<std::uint8_t>& bytes)
{
    return Digest::sha256(bytes).hexString();
}
// A file's key is the digest of its URL text, not of the file's content; the files named here need
// not exist.
std::string keyOf(std::string_view url)
{
    return Digest::sha256(url).hexString();
}

TEST(ClipThumbnailRefreshTest, DrawsFromTheFirstImageElseTheFirstReachableFileAndStoresTheKey)
{
    struct Case {
        const char* name;
        Representations representations;
        std::vector<FileReference> files;
        bool providerFails;
        bool bytesUnreadable;
        std::optional<std::string> key;
        // Counts attempts, including failed ones: the row with the failing provider expects 1 and
        // no key.
        int renders;
    };
    // The choice falls on the first drawable source. Plain text ahead of the PNG is skipped, and
    // so is an unreachable file. A file replaces an image only if the image's bytes cannot be
    // read; a failed drawing ends the refresh.
    const std::vector<Case> cases{
        {"image before file",
         {{"public.utf8-plain-text", {'a'}}, {"public.png", png}},
         {file("file:///a.txt", true)},
         false,
         false,
         keyOf(png),
         1},
        {"PDF alone", {{"com.adobe.pdf", pdf}}, {}, false, false, keyOf(pdf), 1},
        {"first reachable file",
         {},
         {file("file:///gone.png", false), file("file:///here.png", true)},
         false,
         false,
         keyOf("file:///here.png"),
         1},
        {"no reachable file", {}, {file("file:///gone.png", false)}, false, false, std::nullopt, 0},
        {"provider fails on the image: no file tried", {{"public.jpeg", png}}, {file("file:///a.png", true)}, true, false, std::nullopt, 1},
        {"unreadable image bytes: the file instead",
         {{"public.png", png}},
         {file("file:///a.png", true)},
         false,
         true,
         keyOf("file:///a.png"),
         1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ManualExecutor main;
        auto store = std::make_shared<testing::FakeClipStore>();
        auto thumbnails = std::make_shared<testing::FakeThumbnailProvider>();
        thumbnails->setFailing(row.providerFails);
        store->setRepresentationsUnreadable(row.bytesUnreadable);
        ClipSummary clip = testing::summary(1);
        // The kind is file in each row, even those with an image, so the choice has to follow the
        // content and not the kind.
        clip.kind = ContentKind::file;
        store->add(clip);
        store->setContent(clip.id, row.representations, row.files);

        EXPECT_EQ(testing::runToEnd(main, refreshClipThumbnail(clip, store, thumbnails)), row.key);
        EXPECT_EQ(store->live().at(0).thumbnailKey, row.key);
        EXPECT_EQ(thumbnails->renderCount(), row.renders);
    }
}

TEST(ClipThumbnailRefreshTest, TheKeyIsStoredOnlyWhenItDiffersFromTheSummarys)
{
    ManualExecutor main;
    auto store = std::make_shared<testing::FakeClipStore>();
    auto thumbnails = std::make_shared<testing::FakeThumbnailProvider>();
    ClipSummary clip = testing::summary(1);
    store->add(clip);
    store->setContent(clip.id, {{"public.png", png}});

    EXPECT_EQ(testing::runToEnd(main, refreshClipThumbnail(clip, store, thumbnails)), keyOf(png));
    EXPECT_EQ(store->thumbnailKeyWrites(), 1u);
    // Updates only the caller's summary; the store has held this key since the first run. Now that
    // both agree, the second run writes nothing.
    clip.thumbnailKey = keyOf(png);
    EXPECT_EQ(testing::runToEnd(main, refreshClipThumbnail(clip, store, thumbnails)), keyOf(png));
    EXPECT_EQ(store->thumbnailKeyWrites(), 1u);
    // The comparison is with the summary passed in, not with the store: the outdated key there
    // causes a write although the store is already right.
    clip.thumbnailKey = "an older key";
    EXPECT_EQ(testing::runToEnd(main, refreshClipThumbnail(clip, store, thumbnails)), keyOf(png));
    EXPECT_EQ(store->thumbnailKeyWrites(), 2u);
}

TEST(ClipThumbnailRefreshTest, AGoneClipOrACancelledCallerGetsNoneAndStoresNothing)
{
    ManualExecutor main;
    auto store = std::make_shared<testing::FakeClipStore>();
    auto thumbnails = std::make_shared<testing::FakeThumbnailProvider>();
    const ClipSummary clip = testing::summary(1);
    // The clip was never added, so the refresh finds no content and ends without a key instead of
    // throwing.
    EXPECT_EQ(testing::runToEnd(main, refreshClipThumbnail(clip, store, thumbnails)), std::nullopt);

    store->add(clip);
    store->setContent(clip.id, {{"public.png", png}});
    testing::Pending<std::optional<std::string>> cancelled(main, refreshClipThumbnail(clip, store, thumbnails));
    // Cancelled before the executor is run to its end. The caller gets an empty result, not an
    // exception, and the image that is present leaves no key behind.
    cancelled.cancel();
    main.runUntilIdle();
    EXPECT_EQ(cancelled.result(), std::nullopt);
    EXPECT_EQ(store->live().at(0).thumbnailKey, std::nullopt);
}

} // namespace
} // namespace tavlo
