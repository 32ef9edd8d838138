// The recognition work of the helper, in process: the picture it recognises and how it fails.
// What it reads is tested through the sandboxed helper (tests/TavloDetection/Recognition).
#include "MediaFixtures/MediaFixtures.h"
#include "Platform/MediaProtocol/RecognitionData.h"
#include "TavloMediaHelper/MediaWorkError.h"
#include "TavloMediaHelper/TextRecognition.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using namespace testing;

TEST(TextRecognition, ALargePictureIsRecognisedOnAPictureOfAtMost4096Pixels)
{
    const RGBABitmap picture = TextRecognition::recognitionPicture(textPictureOfSize("Panorama", 300, 10'000, 2'000, ".png"));
    EXPECT_EQ(picture.width, 4096);
    EXPECT_NEAR(picture.height, 819, 1);
}

TEST(TextRecognition, NoPictureIsUndecodableAndMissingLanguagesFailTheEngine)
{
    TextRecognition recognition(RecognitionData::standardFolder());
    const std::string text = "not a picture";
    try {
        recognition.recognizeText(Bytes(text.begin(), text.end()), "eng");
        ADD_FAILURE() << "recognised";
    } catch (const MediaWorkError& error) {
        EXPECT_EQ(error.failure(), MediaFailure::undecodableImage);
    }
    try {
        recognition.recognizeText(textPicture("Secret words", 40, ".png"), "zzz");
        ADD_FAILURE() << "recognised";
    } catch (const MediaWorkError& error) {
        EXPECT_EQ(error.failure(), MediaFailure::recognitionFailed);
        EXPECT_NE(error.description().find("zzz"), std::string::npos) << error.description();
        EXPECT_EQ(error.description().find("Secret"), std::string::npos);
    }
}

} // namespace
} // namespace tavlo
