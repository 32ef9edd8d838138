// An image clip at full size for the zoomable image: which stored representation is decoded, and
// when the stored preview thumbnail is shown instead (no image, unreadable bytes, a sensitive clip,
// and a header that declares more pixels than the budget allows). The media helper's work is done
// in process here; its sandbox is the subject of its own suites.
#include "PanelCommandTesting.h"

#include "DomainFakes/FakeThumbnailProvider.h"
#include "MediaFixtures/InProcessMediaWork.h"
#include "MediaFixtures/MediaFixtures.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloPanelUI/Clips/ClipImageLoader.h"

namespace tavlo::testing {
namespace {

using Representations = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;

// Exercises ClipImageLoader in two ways: preferredImageData as a plain function over hand-built
// pasteboard items, and load from start to finish against fakes. For load, the fixture stores a
// clip with its representations, starts the coroutine on the main executor and drains the main and
// background executors in turn until a result is written. The result is then reduced to decoded,
// thumbnail or nothing. Each load reads app->panel, so the fixture's constructor has to put its
// own PanelModel there first.
PasteboardItemSnapshot item(const Representations& representations)
{
    PasteboardItemSnapshot snapshot;
    for (const auto& [type, data] : representations)
        snapshot.representations.push_back(PasteboardRepresentation{type, data});
    return snapshot;
}

TEST(ClipImageDataTest, TheMostPreferredTypeWinsAcrossItemsAndTheEarliestAmongEqualTypes)
{
    // One-byte vectors only tell the representations apart. None needs to be decodable, because
    // the choice rests on type names and order alone.
    const std::vector<std::uint8_t> png{1}, tiff{2}, jpeg{3}, gif{4}, image{5}, otherPng{6};
    struct Case {
        const char* name;
        std::vector<PasteboardItemSnapshot> items;
        std::optional<std::vector<std::uint8_t>> chosen;
    };
    // Type outranks position: in the first row the PNG wins although it sits in the second item.
    // Position decides only between equal types, as in the second row, where {1} is chosen over
    // {6}.
    const Case cases[] = {
        {"a PNG in the last item beats a TIFF in the first", {item({{"public.tiff", tiff}}), item({{"public.png", png}})}, png},
        {"the first of two PNGs", {item({{"public.png", png}}), item({{"public.png", otherPng}})}, png},
        {"JPEG before GIF", {item({{"com.compuserve.gif", gif}, {"public.jpeg", jpeg}})}, jpeg},
        {"any image last", {item({{"public.image", image}, {"public.utf8-plain-text", png}})}, image},
        {"no image type, whatever the bytes", {item({{"public.webp", png}, {"image/png", png}})}, std::nullopt},
        {"nothing", {}, std::nullopt},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(ClipImageLoader::preferredImageData(testCase.items), testCase.chosen);
    }
}

class ClipImageLoaderTest : public PanelCommandTest {
protected:
    ClipImageLoaderTest()
    {
        // The services are adjusted before the model is made from them, so the replacement panel
        // looks up thumbnails in the fake provider. The members' default initialisers have run by
        // now, so thumbnails already exists.
        PanelServices withThumbnails = services();
        withThumbnails.thumbnails = thumbnails;
        app->panel = PanelModel::make(std::move(withThumbnails), app->preferences, {}, std::nullopt, main, clock,
                                      PanelModel::Links{.appLock = app->appLock, .organizationModel = app->organization});
        // The peek model holds its own pointer to the panel and would otherwise keep the one
        // replaced above.
        app->peek->panel = app->panel;
        main.runUntilIdle();
        thumbnails->store("thumb");
    }

    // Summary and content go to the clip store separately. Without a thumbnail the key is not set
    // here, which leaves the loader no preview to fall back on.
    ClipSummary imageClip(std::uint32_t number, const Representations& content, bool hasThumbnail = true,
                          Sensitivity sensitivity = Sensitivity::none)
    {
        ClipSummary clip = summary(number, "image");
        clip.kind = ContentKind::image;
        clip.sensitivity = sensitivity;
        if (hasThumbnail)
            clip.thumbnailKey = "thumb";
        clips->add(clip);
        clips->setContent(clip.id, content);
        return clip;
    }

    // The outer optional says whether the load has ended, the inner one what it returned. The
    // arguments are taken by value, so the coroutine frame owns them across suspensions.
    static Task<void> loadInto(ClipSummary clip, std::shared_ptr<PanelModel> model, std::shared_ptr<MediaDecoding> decoding,
                               std::optional<std::optional<SharedBitmap>>* out)
    {
        *out = co_await ClipImageLoader::load(std::move(clip), std::move(model), std::move(decoding));
    }

    std::optional<SharedBitmap> load(const ClipSummary& clip)
    {
        std::optional<std::optional<SharedBitmap>> out;
        spawnDetached(main, loadInto(clip, app->panel, decoding, &out));
        // Work on one executor can queue work on the other, so a single pass may not be enough.
        // The limit of 100 rounds turns a load that never ends into a failed expectation instead
        // of a hang.
        for (int round = 0; round < 100 && !out; ++round) {
            main.runUntilIdle();
            background.runUntilIdle();
        }
        EXPECT_TRUE(out) << "the load never ended";
        return out.value_or(std::nullopt);
    }

    std::shared_ptr<FakeThumbnailProvider> thumbnails = std::make_shared<FakeThumbnailProvider>();
    // The helper's work, done on the test's background executor.
    std::shared_ptr<MediaDecoding> decoding = inProcessDecoding(background);
};

// The fake thumbnail provider hands out a box without a bitmap: a decoded image always has one.
enum class Shown { decoded, thumbnail, nothing };

Shown shown(const std::optional<SharedBitmap>& image)
{
    if (!image)
        return Shown::nothing;
    return image->image ? Shown::decoded : Shown::thumbnail;
}

TEST_F(ClipImageLoaderTest, TheStoredBytesAreDecodedAndAnythingUnusableFallsBackToTheThumbnail)
{
    const Bytes png = markedPicture(40, 30, ".png");
    struct Case {
        const char* name;
        Representations content;
        Shown expected;
    };
    const Case cases[] = {
        {"a PNG", {{"public.png", png}}, Shown::decoded},
        {"only public.image", {{"public.image", markedPicture(40, 30, ".jpg")}}, Shown::decoded},
        {"a GIF", {{"com.compuserve.gif", markedPicture(40, 30, ".gif")}}, Shown::decoded},
        {"JPEG bytes that are no image", {{"public.jpeg", {1, 2, 3, 4}}}, Shown::thumbnail},
        {"no image representation", {{"public.utf8-plain-text", {'h', 'i'}}}, Shown::thumbnail},
        {"a header of 60,000 x 60,000 pixels", {{"public.png", pngHeaderClaiming(60'000, 60'000)}}, Shown::thumbnail},
    };
    // Every row gets a clip number of its own, so no load can meet content stored for an earlier
    // row.
    std::uint32_t number = 1;
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(shown(load(imageClip(number++, testCase.content))), testCase.expected);
    }
    // The table tells only decoded from thumbnail. This load also checks that the 40 x 30 picture
    // comes back at its full size.
    const std::optional<SharedBitmap> decoded = load(imageClip(number++, {{"public.png", png}}));
    ASSERT_TRUE(decoded && decoded->image);
    EXPECT_EQ(decoded->image->width, 40);
    EXPECT_EQ(decoded->image->height, 30);
}

TEST_F(ClipImageLoaderTest, ASensitiveClipShowsItsThumbnailOrNothing)
{
    const Representations png{{"public.png", markedPicture(40, 30, ".png")}};
    // The same kind of PNG decodes in the test above, so a thumbnail here can only come from the
    // clip's sensitivity.
    EXPECT_EQ(shown(load(imageClip(1, png, true, Sensitivity::sensitive))), Shown::thumbnail);
    // With no thumbnail key the result is empty: the lack of a preview does not make the loader
    // decode a sensitive clip.
    EXPECT_EQ(shown(load(imageClip(2, png, false, Sensitivity::sensitive))), Shown::nothing);
}

} // namespace
} // namespace tavlo::testing
