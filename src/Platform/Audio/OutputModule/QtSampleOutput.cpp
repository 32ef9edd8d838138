// The sound output module: the desktop's output over Qt Multimedia. Each prepared sound is a
// QAudioSink on the default output device, reading the WAV image's samples from a buffer of its
// own in the image's format. Playing again stops the sink, rewinds the buffer and starts it anew.
// Without a default output device (no sound server runs) or with a format the device refuses,
// nothing is prepared.
#include "Platform/Audio/SampleOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QMediaDevices>

#include <optional>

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
    QByteArray samples_;
    QBuffer buffer_;
    QAudioSink sink_;
};

std::optional<QAudioFormat> formatOf(const WavImage& wav)
{
    if (wav.bitsPerSample != 16 || wav.channels == 0 || wav.sampleRate == 0)
        return std::nullopt;
    QAudioFormat format;
    format.setSampleRate(static_cast<int>(wav.sampleRate));
    format.setChannelCount(wav.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

class QtSampleOutput final : public SampleOutput {
public:
    std::shared_ptr<PreparedSound> prepare(const WavImage& wav) override
    {
        const std::optional<QAudioFormat> format = formatOf(wav);
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (!format || device.isNull() || !device.isFormatSupported(*format))
            return nullptr;
        QByteArray samples(reinterpret_cast<const char*>(wav.samples.data()), static_cast<qsizetype>(wav.samples.size()));
        return std::make_shared<SinkSound>(device, *format, std::move(samples));
    }
};

} // namespace
} // namespace tavlo::audio

extern "C" __attribute__((visibility("default"))) tavlo::audio::SampleOutput* tavlo_make_sample_output()
{
    return new tavlo::audio::QtSampleOutput();
}
