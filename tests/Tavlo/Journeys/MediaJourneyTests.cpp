// A picture of words, round after round: a person copies a picture from an image viewer (xclip
// offering image/png), and the media helper thumbnails it and reads its words; the person opens
// the panel, finds the picture by a word that only its text holds, and copies it back with
// Ctrl+C. What the clipboard then holds is the picture's PNG, byte for byte.
#include "AppSession/JourneyRounds.h"
#include "Tavlo/Journeys/JourneySession.h"

#include "MediaFixtures/MediaFixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace tavlo::testing {
namespace {

using namespace std::chrono_literals;

const int pictureRounds = journeyRounds();

using PictureJourney = JourneySession;

// Words the recognition engine reads without a doubt, one a round.
constexpr std::array<const char*, 20> words{"lantern", "meadow",  "harbour", "copper",  "violet", "thunder", "marble",
                                            "orchard", "saddle",  "canvas",  "pepper",  "timber", "velvet",  "walnut",
                                            "falcon",  "glacier", "hazel",   "juniper", "mosaic", "nutmeg"};

TEST_F(PictureJourney, APictureFoundByItsWordsCopiesBackItsExactBytes)
{
    ASSERT_TRUE(launch(Layout::shelf));
    int copiedBack = 0;
    for (int round = 0; round < pictureRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        closePanel();
        const std::string word = words[static_cast<std::size_t>(round) % words.size()] + std::string(round < 20 ? "" : "s");
        const Bytes picture = textPicture("Notes on " + word, 40, ".png");
        const std::filesystem::path file = folder / ("picture-" + std::to_string(round) + ".png");
        writeFile(file, picture);
        ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-t", "image/png", "-i", file.string()}).exitCode, 0);
        ASSERT_TRUE(waitUntil(
            [&] {
                return query("SELECT count(*) FROM clip WHERE thumbnail_key IS NOT NULL AND ocr_text = 'Notes on " + word + "';") == "1\n";
            },
            60s))
            << query("SELECT kind, thumbnail_key, ocr_text FROM clip ORDER BY recency_seq DESC LIMIT 1;") << logTail();

        // Another copy comes after, so that the picture is found by its words, not by being newest.
        ASSERT_TRUE(copyNew("a note after the picture " + std::to_string(round))) << app->errorOutput();
        ASSERT_TRUE(openPanel()) << app->errorOutput();
        typeLikeAPerson(word, 60ms, 300ms);
        glance();
        keys({"ctrl+c"});
        std::string held;
        const bool arrived = waitUntil(
            [&] {
                held = server.runClient({"xclip", "-o", "-selection", "clipboard", "-t", "image/png"}).output;
                return held == std::string(picture.begin(), picture.end());
            },
            30s);
        EXPECT_TRUE(arrived) << held.size() << " bytes on the clipboard, " << picture.size() << " expected\n" << logTail();
        copiedBack += arrived ? 1 : 0;
    }
    EXPECT_EQ(copiedBack, pictureRounds);
}

} // namespace
} // namespace tavlo::testing
