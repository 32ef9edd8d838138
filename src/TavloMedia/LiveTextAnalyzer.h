// Live Text on this desktop: words and lines with their boxes from the text recognition engine
// (Tesseract's layout) and codes with their payload and box from zbar, found by the media helper
// in the picture handed to it. Cancelling the task ends the helper's work on it. Supported when
// any recognition language is installed; the analysis reads every installed language.
#pragma once

#include "TavloDomain/ImageAnalyzing.h"

#include <filesystem>
#include <memory>

namespace tavlo {

class MediaDecoding;

class LiveTextAnalyzer final : public ImageAnalyzing {
public:
    // Over the process's media helpers and the standard recognition data.
    LiveTextAnalyzer();
    LiveTextAnalyzer(std::shared_ptr<MediaDecoding> decoding, std::filesystem::path recognitionData);

    bool isSupported() const override;
    Task<ImageAnalysis> analyze(SharedBitmap image) override;

private:
    std::shared_ptr<MediaDecoding> decoding_;
    std::filesystem::path recognitionData_;
};

} // namespace tavlo
