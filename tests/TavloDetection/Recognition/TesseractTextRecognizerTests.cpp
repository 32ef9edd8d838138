// Text recognition on the installed engine, in the sandboxed media helper: text drawn at test time
// is read back, upright or tagged sideways, from pictures of any size, the headers of
// decompression bombs included; failures and cancellation end as they must, and the "OCR"
// interval ends once on every way out.
#include "MediaFixtures/MediaFixtures.h"
#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/MediaHelper/MediaDecoding.h"
#include "Platform/MediaProtocol/RecognitionData.h"
#include "TavloDetection/DetectionError.h"
#include "TavloDetection/RecognitionLanguages.h"
#include "TavloDetection/TesseractTextRecognizer.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/TemporaryDirectory.h"

#include <fstream>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using namespace testing;

const std::string english = "The quick brown fox jumps over the lazy dog";
const std::string turkish = "Çağrı ışığı söndürdü, güzel şarkılar söyledi";

// How many "OCR" intervals began and ended.
std::pair<int, int> ocrIntervals(const CapturedLog& log)
{
    int begun = 0;
    int ended = 0;
    for (const LogEntry& entry : log.entries("detection")) {
        if (entry.signpost && entry.signpost->name == "OCR")
            (entry.signpost->phase == SignpostPhase::begin ? begun : ended) += 1;
    }
    return {begun, ended};
}

// Whether the detection log holds nothing but the intervals: no error, and no recognised text.
bool onlyIntervals(const CapturedLog& log)
{
    const std::vector<LogEntry> entries = log.entries("detection");
    return std::all_of(entries.begin(), entries.end(), [](const LogEntry& entry) { return entry.signpost.has_value(); });
}

std::string recognized(const Bytes& picture, std::vector<std::string> languages = {})
{
    TesseractTextRecognizer recognizer;
    return syncWait(recognizer.recognizeText(picture, std::move(languages)));
}

TEST(TesseractTextRecognizer, ReadsEnglishAndTurkishTextUprightOrTaggedSideways)
{
    const CapturedLog log;
    const struct {
        const char* name;
        Bytes picture;
        std::string expected;
    } cases[] = {
        {"English in a PNG", textPicture(english, 40, ".png"), english},
        {"Turkish in a PNG", textPicture(turkish, 40, ".png"), turkish},
        {"two lines in a JPEG", textPicture(english + "\n" + turkish, 40, ".jpg"), english + "\n" + turkish},
        {"English stored sideways, EXIF orientation 6", textPictureTaggedSideways(english, 40), english},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(recognized(each.picture), each.expected);
    }
    EXPECT_EQ(ocrIntervals(log), std::make_pair(4, 4));
    EXPECT_TRUE(onlyIntervals(log));
}

TEST(TesseractTextRecognizer, RecognisesALargePicture)
{
    EXPECT_EQ(recognized(textPictureOfSize("Panorama", 300, 10'000, 2'000, ".png")), "Panorama");
}

TEST(TesseractTextRecognizer, APictureWithoutTextGivesNothing)
{
    EXPECT_EQ(recognized(noisePicture(1200, 800, ".jpg")), "");
    EXPECT_EQ(recognized(encoded(solidBitmap(300, 200, Colour{255, 255, 255}), ".png")), "");
}

TEST(TesseractTextRecognizer, DataThatIsNoPictureIsUndecodable)
{
    const CapturedLog log;
    const std::string text = "not a picture";
    for (const Bytes& data : {Bytes(text.begin(), text.end()), Bytes{}, pngHeaderClaiming(30'000, 30'000),
                              pngHeaderClaiming(100'000, 100'000), truncated(noisePicture(600, 400, ".png"))}) {
        try {
            recognized(data);
            ADD_FAILURE() << "recognised";
        } catch (const DetectionError& error) {
            EXPECT_EQ(error.errorCase(), DetectionError::Case::undecodableImage);
        }
    }
    EXPECT_EQ(ocrIntervals(log), std::make_pair(5, 5));
    EXPECT_TRUE(onlyIntervals(log));
}

TEST(TesseractTextRecognizer, ACancelledCallEndsInCancellationAndLogsNothing)
{
    const CapturedLog log;
    std::stop_source stop;
    stop.request_stop();
    TesseractTextRecognizer recognizer;
    EXPECT_THROW(syncWait(recognizer.recognizeText(textPicture(english, 40, ".png"), {}), stop.get_token()), CancellationError);
    EXPECT_EQ(ocrIntervals(log), std::make_pair(1, 1));
    EXPECT_TRUE(onlyIntervals(log));
}

// A language installed where this process looks but not where the helper does: the engine fails.
TEST(TesseractTextRecognizer, AnEngineFailureIsLoggedWithoutTheText)
{
    const CapturedLog log;
    const TemporaryDirectory otherData;
    std::ofstream(otherData / "deu.traineddata") << "not recognition data";
    TesseractTextRecognizer recognizer(MediaDecoding::shared(), otherData.path());
    try {
        syncWait(recognizer.recognizeText(textPicture("Secret words", 40, ".png"), {"de-DE"}));
        ADD_FAILURE() << "recognised";
    } catch (const DetectionError& error) {
        EXPECT_EQ(error.errorCase(), DetectionError::Case::recognitionFailed);
    }
    const std::vector<std::string> messages = log.messages("detection");
    ASSERT_FALSE(messages.empty());
    const auto failure = std::find_if(messages.begin(), messages.end(),
                                      [](const std::string& message) { return message.starts_with("Text recognition failed: "); });
    ASSERT_NE(failure, messages.end());
    EXPECT_NE(failure->find("deu"), std::string::npos) << *failure;
    EXPECT_EQ(failure->find("Secret"), std::string::npos);
    EXPECT_EQ(ocrIntervals(log), std::make_pair(1, 1));
}

TEST(RecognitionLanguages, PreferencesSelectInstalledLanguagesOnce)
{
    const std::vector<std::string> installed{"aze", "aze_cyrl", "chi_sim", "chi_tra", "deu", "eng", "srp", "srp_latn", "tur"};
    const struct {
        std::vector<std::string> preferred;
        std::vector<std::string> expected;
    } cases[] = {
        {{}, {"eng", "tur"}},
        {{"ja-JP", "ko"}, {"eng", "tur"}},
        {{"de-DE", "de-AT"}, {"deu"}},
        {{"tr-TR", "en-GB", "en-US"}, {"tur", "eng"}},
        {{"sr-Latn-RS"}, {"srp_latn"}},
        {{"sr-RS"}, {"srp"}},
        {{"az-Cyrl"}, {"aze_cyrl"}},
        {{"zh-TW"}, {"chi_tra"}},
        {{"zh-Hans", "zh-Hant"}, {"chi_sim"}},
        {{"tr_TR"}, {"tur"}},
        {{"", "xx-invalid-tag-"}, {"eng", "tur"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(::testing::PrintToString(each.preferred));
        EXPECT_EQ(resolveRecognitionLanguages(each.preferred, installed), each.expected);
    }
    EXPECT_EQ(RecognitionData::installedLanguages(RecognitionData::standardFolder()), (std::vector<std::string>{"eng", "tur"}));
}

} // namespace
} // namespace tavlo
