/*
 * Makes a playable sound from a WAV image by parsing it, checking its format against the default
 * output device, and giving a copy of the samples to a sink. Each failed step returns null before
 * any sink exists.
 */
#include "Platform/Audio/QtSoundOutput.h"

#include "Platform/Audio/WavImage.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QMediaDevices>

namespace tavlo::audio {
namespace {

class SinkSound final : public PreparedSound {
public:
    SinkSound(const QAudioDevice& device, const QAudioFormat& format, QByteArray samples)
        : samples_(std::move(samples)), buffer_(&samples_), sink_(device, format)
    {
        buffer_.open(QIODevice::ReadOnly);
    }

    void stop() override { sink_.stop(); }

    void play() override
    {
        buffer_.seek(0);
        sink_.start(&buffer_);
    }

private:
    // Declaration order matters: buffer_ points at samples_ and sink_ reads from buffer_, so the
    // reverse order of destruction removes the sink first and the bytes last.
    QByteArray samples_;
    QBuffer buffer_;
    QAudioSink sink_;
};

std::optional<QAudioFormat> formatOf(const WavImage& wav)
{
    // Zero channels or a zero rate gets past WavImage::read, so both are refused here.
    if (wav.bitsPerSample != 16 || wav.channels == 0 || wav.sampleRate == 0)
        return std::nullopt;
    QAudioFormat format;
    format.setSampleRate(static_cast<int>(wav.sampleRate));
    format.setChannelCount(wav.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

} // namespace

std::shared_ptr<PreparedSound> QtSoundOutput::prepare(std::span<const std::uint8_t> image)
{
    const std::optional<WavImage> wav = WavImage::read(image);
    if (!wav)
        return nullptr;
    const std::optional<QAudioFormat> format = formatOf(*wav);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!format || device.isNull() || !device.isFormatSupported(*format))
        return nullptr;
    // Copies the bytes, since wav->samples only views the caller's image, which may be gone while
    // the sound still plays.
    QByteArray samples(reinterpret_cast<const char*>(wav->samples.data()), static_cast<qsizetype>(wav->samples.size()));
    return std::make_shared<SinkSound>(device, *format, std::move(samples));
}

} // namespace tavlo::audio
