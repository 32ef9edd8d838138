// The helper's answers to each request, in process: the bounds it keeps itself (a stored
// thumbnail larger than its variant, a picture past the pixel budget), rows that do not match the
// picture they claim, and inputs that name a fault, which only a helper started for tests obeys.
#include "MediaFixtures/MediaFixtures.h"
#include "Platform/MediaProtocol/RecognitionData.h"
#include "TavloMediaHelper/MediaWork.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using namespace testing;

MediaWork work()
{
    return MediaWork(MediaWork::Options{RecognitionData::standardFolder(), false});
}

TEST(MediaWork, PicturesBeyondWhatTheRequestAllowsAreNothing)
{
    MediaWork helper = work();
    const Bytes card = encoded(solidBitmap(300, 200, Colour{1, 2, 3}), ".heic");
    EXPECT_TRUE(std::holds_alternative<DecodedPicture>(helper.perform(ReadThumbnail{300}, card)));
    EXPECT_TRUE(std::holds_alternative<NoFact>(helper.perform(ReadThumbnail{256}, card)));
    for (const std::uint32_t side : {30'000U, 100'000U}) {
        SCOPED_TRACE(side);
        EXPECT_TRUE(std::holds_alternative<NoFact>(helper.perform(DecodePicture{}, pngHeaderClaiming(side, side))));
    }
}

TEST(MediaWork, RowsThatAreNotThePictureTheyClaimFailTheAnalysis)
{
    MediaWork helper = work();
    const MediaAnswer answer = helper.perform(AnalyzeImage{"eng", 10, 10}, Bytes(10 * 10 * 4 - 1, 255));
    ASSERT_TRUE(std::holds_alternative<MediaFailed>(answer));
    EXPECT_EQ(std::get<MediaFailed>(answer).failure, MediaFailure::recognitionFailed);
}

TEST(MediaWork, AnInputNamingAFaultIsOnlyContentToAHelperThatTakesNoFaults)
{
    MediaWork helper = work();
    const std::string fault = "tavlo-media-helper-fault:abort";
    const MediaAnswer answer = helper.perform(RenderThumbnails{DeclaredContent::other}, Bytes(fault.begin(), fault.end()));
    ASSERT_TRUE(std::holds_alternative<MediaFailed>(answer));
    EXPECT_EQ(std::get<MediaFailed>(answer).failure, MediaFailure::unsupportedType);
}

} // namespace
} // namespace tavlo
