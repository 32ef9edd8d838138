// The synthesised sounds: cache keys and pitches, the WAV images against files written from the
// formulas by a separate script (tests/fixtures/sounds/make_sounds.py), the level and fade rules,
// the 16-bit conversion, and the cache over a recording output that can be made to fail.
#include "TavloPanelUI/Sounds/SystemSoundPlayer.h"

#include "Platform/Audio/SoundOutput.h"
#include "Platform/Audio/WavImage.h"
#include "TestSupport/SourceTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace tavlo {
namespace {

// A file that cannot be opened gives an empty vector, not an error, so a caller has to check for
// emptiness before it compares.
std::vector<std::uint8_t> fixture(const std::string& name)
{
    std::ifstream file(testing::fixturesFolder() / "sounds" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::int16_t sampleAt(const std::vector<std::uint8_t>& wav, std::size_t index)
{
    // Samples start after the 44-byte header, two bytes each with the low byte first: index 1
    // reads bytes 46 and 47. The cast to 16 bits restores the sign, so 0xC000 becomes -16384.
    return static_cast<std::int16_t>(wav[44 + 2 * index] | wav[45 + 2 * index] << 8);
}

TEST(PanelSoundTest, QueueStepsShareEightPitchSlots)
{
    // Positions 0 and 1 both take slot 0, and from 1 on the slot is the position less one, modulo
    // eight: 8 gives slot 7 and 9 is back at slot 0.
    struct Case {
        std::int64_t position;
        std::string key;
        double frequency;
    };
    const std::vector<Case> cases{
        {0, "advance0", 523.25}, {1, "advance0", 523.25}, {2, "advance1", 587.33}, {8, "advance7", 1174.66}, {9, "advance0", 523.25}};
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.position);
        const PanelSound sound = PanelSound::queueAdvance(testCase.position);
        EXPECT_EQ(sound.cacheKey(), testCase.key);
        // Each slot lies two semitones above the one before. Slot 1 gives 523.25 * 2^(2/12) =
        // 587.33 and slot 7 gives 523.25 * 2^(14/12) = 1174.66, so a wrong slot misses the
        // tolerance by far.
        EXPECT_NEAR(523.25 * std::pow(2.0, 2.0 * sound.pitchSlot() / 12.0), testCase.frequency, 0.01);
    }
    EXPECT_EQ(PanelSound::capture().cacheKey(), "capture");
    EXPECT_EQ(PanelSound::paste().cacheKey(), "paste");
    EXPECT_EQ(PanelSound::queueDone().cacheKey(), "done");
}

TEST(SystemSoundPlayerTest, WritesEachSoundAsTheFormulasGive)
{
    const std::vector<std::pair<PanelSound, std::string>> sounds{{PanelSound::queueAdvance(4), "advance3.wav"},
                                                                 {PanelSound::capture(), "capture.wav"},
                                                                 {PanelSound::paste(), "paste.wav"},
                                                                 {PanelSound::queueDone(), "done.wav"}};
    for (const auto& [sound, name] : sounds) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> expected = fixture(name);
        // Without this stop a missing fixture would show up only as a long byte-by-byte mismatch.
        ASSERT_FALSE(expected.empty());
        const std::vector<std::uint8_t> written = SystemSoundPlayer::wavData(SystemSoundPlayer::samples(sound));
        EXPECT_EQ(written, expected);
        EXPECT_EQ(sampleAt(written, SystemSoundPlayer::sampleCount(sound) - 1), 0) << "the fade ends in silence";
    }
}

TEST(SystemSoundPlayerTest, HeaderStatesTheSizesAndTheFormat)
{
    const std::vector<std::uint8_t> wav = SystemSoundPlayer::wavData(SystemSoundPlayer::samples(PanelSound::queueAdvance(1)));
    // 3840 samples of two bytes make 7680 bytes of data, which at 48000 samples a second last 80
    // ms; the 44 header bytes bring the file to 7724.
    ASSERT_EQ(wav.size(), 7724U);
    const auto little32 = [&](std::size_t at) { return wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | wav[at + 3] << 24; };
    // The size at byte 4 leaves out the first eight bytes of the file (7724 - 8), while the one at
    // byte 40 counts the sample data alone.
    EXPECT_EQ(little32(4), 7716);
    EXPECT_EQ(little32(40), 7680);
    const std::optional<audio::WavImage> read = audio::WavImage::read(wav);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->sampleRate, 48000U);
    EXPECT_EQ(read->channels, 1);
    EXPECT_EQ(read->bitsPerSample, 16);
    EXPECT_EQ(read->samples.size(), 7680U);
    // The header still promises 7680 bytes of data but only 56 follow it, so the reader has to
    // refuse the image instead of returning a short one.
    EXPECT_FALSE(audio::WavImage::read(std::span(wav).first(100))) << "data cut short";
}

TEST(SystemSoundPlayerTest, CaptureClickLastsExactlyTheFirstMillisecond)
{
    // The returned sample values are ignored here. What counts is the generator's state, which
    // moves on only when a sample draws noise.
    SystemSoundPlayer::Generator generator;
    for (int i = 0; i < 48; ++i)
        SystemSoundPlayer::sampleValue(PanelSound::capture(), i / 48000.0, generator);
    SystemSoundPlayer::Generator fresh;
    for (int i = 0; i < 48; ++i)
        fresh.nextNoise();
    EXPECT_EQ(generator.noise, fresh.noise) << "one noise step per sample of the click";
    // Sample 48 falls on 1 ms exactly, so the click's end is exclusive: the last noisy sample is
    // number 47, at about 0.98 ms.
    SystemSoundPlayer::sampleValue(PanelSound::capture(), 48 / 48000.0, generator);
    EXPECT_EQ(generator.noise, fresh.noise) << "no noise from the 49th sample on";
}

TEST(SystemSoundPlayerTest, LevelsToTheTargetRMSUnlessThePeakWouldPassItsLimit)
{
    // The faded tail is left out because it would pull the mean down. The input must be longer
    // than the fade, or the unsigned subtraction wraps round.
    const auto rmsBeforeFade = [](const std::vector<double>& out) {
        double sum = 0;
        const std::size_t steady = out.size() - SystemSoundPlayer::fadeLength;
        for (std::size_t i = 0; i < steady; ++i)
            sum += out[i] * out[i];
        return std::sqrt(sum / static_cast<double>(steady));
    };
    // A constant 0.5 has an RMS of 0.5, so a gain of 0.2 brings it to the target of 0.1 with the
    // peak far below its limit.
    const std::vector<double> steady = SystemSoundPlayer::normalized(std::vector<double>(2000, 0.5));
    EXPECT_NEAR(rmsBeforeFade(steady), 0.1, 1e-12);
    EXPECT_EQ(steady.back(), 0);
    // This sample lies 120 places before the last one, which is the zero end of the fade, so it
    // keeps 120/240 of its level: 0.05.
    EXPECT_NEAR(steady[steady.size() - 121], 0.1 * 120 / 240, 1e-12) << "a linear fade over 240 samples";

    // The RMS of this input is sqrt(1.25 / 2000) = 0.025. Reaching 0.1 would take a gain of 4 and
    // push the peak to 4.0, so the peak limit decides and the gain is 0.98. Both samples lie well
    // before the fade.
    std::vector<double> spike(2000, 0.0);
    spike[10] = 1.0;
    spike[11] = -0.5;
    const std::vector<double> limited = SystemSoundPlayer::normalized(spike);
    EXPECT_DOUBLE_EQ(limited[10], 0.98);
    EXPECT_DOUBLE_EQ(limited[11], -0.49);

    EXPECT_TRUE(SystemSoundPlayer::normalized({}).empty());
    // Silence has an RMS of zero. A gain computed by dividing by it would turn the samples into
    // NaN, which compares unequal even to itself.
    EXPECT_EQ(SystemSoundPlayer::normalized(std::vector<double>(300, 0.0)), std::vector<double>(300, 0.0));
}

TEST(SystemSoundPlayerTest, ClampsTo16BitsWithLowestMinus32767)
{
    // The scale is 32767 on both sides, so -32768 is not produced. 0.5 scales to 16383.5 and has
    // to round to 16384, where truncation would give 16383; the last value scales to 0.25 and
    // rounds to 0.
    const std::vector<std::uint8_t> wav = SystemSoundPlayer::wavData(std::vector<double>{-2.0, -1.0, 1.5, 0.5, -0.5, 0.25 / 32767});
    const std::vector<std::int16_t> expected{-32767, -32767, 32767, 16384, -16384, 0};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(sampleAt(wav, i), expected[i]) << i;
}

// Records what is prepared and every stop and play; fails while `failing` is set.
class RecordingOutput final : public audio::SoundOutput {
public:
    // Writes into the log of the output that made it, by reference, so the sound must not be used
    // after that output is gone.
    struct Sound final : audio::PreparedSound {
        Sound(std::vector<std::string>& log, std::size_t index) : log(log), index(index) { }
        void stop() override { log.push_back("stop " + std::to_string(index)); }
        void play() override { log.push_back("play " + std::to_string(index)); }
        std::vector<std::string>& log;
        std::size_t index;
    };

    std::shared_ptr<audio::PreparedSound> prepare(std::span<const std::uint8_t> wav) override
    {
        // Logged before the failure check, so that failed attempts show in the log too.
        log.push_back("prepare " + std::to_string(wav.size()));
        if (failing)
            return nullptr;
        // Only a successful call uses up an index, so the first sound made after a failure is
        // still number 0.
        return std::make_shared<Sound>(log, prepared++);
    }

    bool failing = false;
    std::size_t prepared = 0;
    std::vector<std::string> log;
};

TEST(SystemSoundPlayerTest, KeepsEachKeyOnceAndRestartsIt)
{
    const auto output = std::make_shared<RecordingOutput>();
    SystemSoundPlayer player(output);
    player.play(PanelSound::queueAdvance(2));
    // Position 10 falls in the same slot as position 2, so the sound already prepared is used
    // again. It is stopped before it is played, which restarts it if it is still sounding.
    player.play(PanelSound::queueAdvance(10));
    player.play(PanelSound::paste());
    EXPECT_EQ(output->log,
              (std::vector<std::string>{"prepare 7724", "stop 0", "play 0", "stop 0", "play 0", "prepare 8684", "stop 1", "play 1"}));
}

TEST(SystemSoundPlayerTest, AFailingOutputCachesNothingAndIsTriedAgain)
{
    const auto output = std::make_shared<RecordingOutput>();
    output->failing = true;
    SystemSoundPlayer player(output);
    player.play(PanelSound::queueDone());
    output->failing = false;
    // The first attempt got no sound and so logged neither a stop nor a play. The second must call
    // the output again, which shows that the null result was not kept under the key.
    player.play(PanelSound::queueDone());
    EXPECT_EQ(output->log, (std::vector<std::string>{"prepare 13484", "prepare 13484", "stop 0", "play 0"}));
}

} // namespace
} // namespace tavlo
