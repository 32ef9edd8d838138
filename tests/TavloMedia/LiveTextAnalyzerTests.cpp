// Live Text on a picture made at test time: DejaVu text beside a committed QR code. The words come
// back with boxes over the text, the code's payload with a box over the code, and a cancelled
// analysis gives nothing.
#include "TavloMedia/LiveTextAnalyzer.h"

#include "MediaFixtures/MediaFixtures.h"
#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Imaging/ImageSource.h"
#include "TestSupport/SourceTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stop_token>

namespace tavlo {
namespace {

// Throws when the bytes give no bitmap, so a broken fixture ends the test here and is not mistaken
// for a failed analysis.
RGBABitmap decoded(const testing::Bytes& bytes)
{
    const std::optional<ImageSource> source = ImageSource::fromBytes(bytes);
    std::optional<RGBABitmap> bitmap = source ? source->decode() : std::nullopt;
    if (!bitmap)
        throw std::runtime_error("the fixture does not decode");
    return std::move(*bitmap);
}

// The text on the left, the code on the right, on white.
SharedBitmap textBesideCode()
{
    const RGBABitmap text = decoded(testing::textPicture("Harbour lights", 32, ".png"));
    const RGBABitmap code = decoded(testing::readFile(testing::fixturesFolder() / "live-text" / "code.png"));
    // As wide as both parts together and as high as the taller one. Below the shorter part the
    // canvas stays white.
    RGBABitmap canvas = testing::solidBitmap(text.width + code.width, std::max(text.height, code.height), {255, 255, 255});
    // Copies row by row, because the canvas and the part may have different row lengths in memory.
    // The offset is given in pixels of four bytes: a left of 300 starts at byte 1200 of each row.
    // Nothing is clipped, so a part has to fit the canvas, which is sized from both.
    const auto paste = [&](const RGBABitmap& part, std::int32_t left) {
        for (std::int32_t row = 0; row < part.height; ++row)
            std::memcpy(canvas.pixels.data() + static_cast<std::size_t>(row) * canvas.bytesPerRow + static_cast<std::size_t>(left) * 4,
                        part.pixels.data() + static_cast<std::size_t>(row) * part.bytesPerRow, static_cast<std::size_t>(part.width) * 4);
    };
    paste(text, 0);
    paste(code, text.width);
    return SharedBitmap{std::make_shared<const RGBABitmap>(std::move(canvas))};
}

TEST(LiveTextAnalyzerTest, FindsTheWordsAndTheCodesPayloadWithTheirBoxes)
{
    LiveTextAnalyzer analyzer;
    ASSERT_TRUE(analyzer.isSupported());
    const SharedBitmap picture = textBesideCode();
    const ImageAnalysis analysis = syncWait(analyzer.analyze(picture));

    const auto harbour =
        std::find_if(analysis.words.begin(), analysis.words.end(), [](const auto& word) { return word.text == "Harbour"; });
    // Has to stop the test when the word is missing, as the iterator is used below.
    ASSERT_NE(harbour, analysis.words.end()) << analysis.words.size() << " words";
    EXPECT_GT(harbour->box.width, 20);
    // A loose bound in pixels: the two parts need not be equally wide, so the word may reach up to
    // 100 past the middle.
    EXPECT_LT(harbour->box.x + harbour->box.width, picture.image->width / 2 + 100) << "on the text's side";
    ASSERT_FALSE(analysis.lines.empty());
    EXPECT_EQ(analysis.lines.front().text, "Harbour lights");

    // Exactly one code: the text beside it must not be taken for a second one.
    ASSERT_EQ(analysis.codes.size(), 1U);
    EXPECT_EQ(analysis.codes.front().payload, "https://example.org/tavlo-live-text");
    // The code's box has to start to the right of where the word's box ends, which also shows that
    // both use the same coordinates.
    EXPECT_GT(analysis.codes.front().box.x, harbour->box.x + harbour->box.width) << "on the code's side";
    EXPECT_GT(analysis.codes.front().box.width, 40);
}

TEST(LiveTextAnalyzerTest, ACancelledAnalysisEndsWithoutAResult)
{
    LiveTextAnalyzer analyzer;
    std::stop_source stop;
    // Requested before the analysis starts, so the outcome does not depend on how fast it runs.
    stop.request_stop();
    EXPECT_THROW(syncWait(analyzer.analyze(textBesideCode()), stop.get_token()), CancellationError);
}

} // namespace
} // namespace tavlo
