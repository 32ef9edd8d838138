// The synthesis, normalisation and WAV writing of SystemSoundPlayer: pure functions of the sound.
#include "TavloPanelUI/Sounds/SystemSoundPlayer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace tavlo {
namespace {

constexpr double twoPi = 2 * std::numbers::pi;

// The shared 2 ms linear attack.
double attack(double t)
{
    // The ramp starts at 0, so a tone scaled by it begins without a step: sample 48 (1 ms) gives
    // 0.5, and sample 96 onwards gives 1.
    return std::min(t / 0.002, 1.0);
}

double advanceValue(int slot, double t)
{
    // Two semitones per slot: slot 0 is 523.25 Hz, slot 1 about 587.33 Hz, slot 6 exactly an
    // octave up at 1046.5 Hz. The 2.0 keeps the division in floating point; in integers, slots 0
    // to 5 would share one pitch.
    const double f = 523.25 * std::pow(2.0, 2.0 * slot / 12.0);
    return attack(t) * (std::sin(twoPi * f * t) + 0.2 * std::sin(twoPi * 2 * f * t)) * std::exp(-t / 0.018);
}

double captureValue(double t, SystemSoundPlayer::Generator& generator)
{
    const double tone =
        attack(t) * (std::exp(-t / 0.012) * std::sin(twoPi * 880 * t) + 0.45 * std::exp(-t / 0.006) * std::sin(twoPi * 2428.8 * t));
    // From sample 48 on, the generator is no longer stepped.
    if (t >= 0.001)
        return tone;
    // The click is added outside the attack, so it is at its loudest at t = 0, where the tone is
    // still 0.
    return tone + (1 - t / 0.001) * generator.nextNoise() * 0.6;
}

double pasteValue(double t, SystemSoundPlayer::Generator& generator)
{
    // The filter has memory, so it must be stepped once per sample in time order. Its weights add
    // up to 1, which keeps lowPass within the range of the noise.
    const double n = generator.nextNoise();
    generator.lowPass = 0.6 * generator.lowPass + 0.4 * n;
    return attack(t) * (std::exp(-t / 0.022) * std::sin(twoPi * 220 * t) + 0.3 * std::exp(-t / 0.012) * std::sin(twoPi * 440 * t))
        + 0.18 * generator.lowPass * std::exp(-t / 0.035);
}

double doneValue(double t)
{
    if (t < 0.06)
        return std::sin(twoPi * 392 * t) * std::min(t / 0.004, 1.0) * std::exp(-t / 0.03);
    // The second note runs on its own clock from sample 2880, so it starts at phase 0 and level 0
    // whatever the first note was doing.
    const double u = t - 0.06;
    return std::sin(twoPi * 523.25 * u) * std::min(u / 0.004, 1.0) * std::exp(-u / 0.035);
}

void putLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    // Shifting gives the same bytes on any host: 48000 (0xBB80) in four bytes goes out as 80 BB 00
    // 00.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5])
{
    // The array length of 5 counts the literal's closing null, which is not copied; a tag that
    // isn't four characters long doesn't compile.
    out.insert(out.end(), tag, tag + 4);
}

std::int16_t pcm16(double v)
{
    // Clamping comes before the conversion, as a larger product would not fit 16 bits. Both ends
    // stop at 32767 in size, so -32768 is never produced; 0.5 becomes 16384.
    if (v < -1)
        return -32767;
    return static_cast<std::int16_t>(std::lround(std::min(v, 1.0) * 32767));
}

} // namespace

double SystemSoundPlayer::Generator::nextNoise()
{
    // Unsigned arithmetic wraps modulo 2^64, which the sequence relies on. The signed shift then
    // keeps the top 53 bits, an integer in [-2^52, 2^52) that a double holds exactly, and the
    // factor scales it to [-1, 1).
    noise = noise * 0x5851F42D4C957F2DULL + 0x14057B7EF767814FULL;
    return static_cast<double>(static_cast<std::int64_t>(noise) >> 11) * 0x1p-52;
}

std::size_t SystemSoundPlayer::sampleCount(PanelSound sound)
{
    // At 48 kHz these last 60 ms for capture, 90 ms for paste, 140 ms for queueDone and 80 ms for
    // queueAdvance, which leaves the switch for the final return.
    switch (sound.kind) {
    case PanelSound::Kind::capture:
        return 2880;
    case PanelSound::Kind::paste:
        return 4320;
    case PanelSound::Kind::queueDone:
        return 6720;
    case PanelSound::Kind::queueAdvance:
        break;
    }
    return 3840;
}

double SystemSoundPlayer::sampleValue(PanelSound sound, double t, Generator& generator)
{
    switch (sound.kind) {
    case PanelSound::Kind::capture:
        return captureValue(t, generator);
    case PanelSound::Kind::paste:
        return pasteValue(t, generator);
    case PanelSound::Kind::queueDone:
        return doneValue(t);
    case PanelSound::Kind::queueAdvance:
        break;
    }
    return advanceValue(sound.pitchSlot(), t);
}

std::vector<double> SystemSoundPlayer::samples(PanelSound sound)
{
    const std::size_t count = sampleCount(sound);
    // One generator serves the whole loop, so the samples have to be computed in ascending order.
    Generator generator;
    std::vector<double> values(count);
    for (std::size_t i = 0; i < count; ++i)
        values[i] = sampleValue(sound, static_cast<double>(i) / sampleRate, generator);
    return normalized(std::move(values));
}

std::vector<double> SystemSoundPlayer::normalized(std::vector<double> samples)
{
    const std::size_t count = samples.size();
    if (count == 0)
        return samples;
    double sumOfSquares = 0;
    double peak = 0;
    for (const double x : samples) {
        sumOfSquares += x * x;
        peak = std::max(peak, std::abs(x));
    }
    const double meanSquare = sumOfSquares / static_cast<double>(count);
    // Silence keeps a gain of 1. Its peak of 0 then fails the test below, so neither division
    // meets a zero.
    double gain = meanSquare > 0 ? targetRMS / std::sqrt(meanSquare) : 1.0;
    // An RMS of 0.05 asks for a gain of 2; with a peak of 0.6 that would reach 1.2, so the gain
    // drops to 0.98 / 0.6, about 1.63.
    if (peak * gain > peakLimit)
        gain = peakLimit / peak;
    for (std::size_t i = 0; i < count; ++i) {
        // Counts the samples still to come: the last one is multiplied by 0, the one before it by
        // 1/240, and those with 240 or more after them keep full level.
        const std::size_t after = count - 1 - i;
        const double fade = after < fadeLength ? static_cast<double>(after) / fadeLength : 1.0;
        samples[i] *= gain * fade;
    }
    return samples;
}

std::vector<std::uint8_t> SystemSoundPlayer::wavData(std::span<const double> samples)
{
    // The four sounds stay far below the sizes a 32-bit RIFF field can state.
    assert(samples.size() <= (0xFFFF'FFFFULL - 36) / 2);
    const auto dataSize = static_cast<std::uint32_t>(2 * samples.size());
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 bytes of WAVE, 24 of the format chunk and
    // 8 of the data header make 36. For capture, 2880 samples give 5760 data bytes and 5796 here.
    putLittle(out, 36 + dataSize, 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    // The format chunk is 16 bytes long: PCM, one channel, the sample rate, 96,000 bytes per
    // second, 2 bytes per frame, 16 bits per sample. A change of channels or sample width has to
    // change the last three together.
    putLittle(out, 16, 4);
    putLittle(out, 1, 2);
    putLittle(out, 1, 2);
    putLittle(out, sampleRate, 4);
    putLittle(out, 2 * sampleRate, 4);
    putLittle(out, 2, 2);
    putLittle(out, 16, 2);
    putTag(out, "data");
    putLittle(out, dataSize, 4);
    for (const double v : samples)
        putLittle(out, static_cast<std::uint16_t>(pcm16(v)), 2);
    return out;
}

} // namespace tavlo
