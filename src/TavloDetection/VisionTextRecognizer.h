// Text recognition in images, on the desktop's OCR engine (Tesseract): given an image's bytes and
// the user's preferred languages, the text found in the picture, one line per recognised line.
//
// The picture is decoded once, from the first image of the data, upright (EXIF orientation
// applied) and with its longer side at most 4096 pixels, so one call costs the same whatever the
// size of the source; a picture past the decoders' pixel budget does not decode. Recognition runs
// on the recognition workers' own threads (at most two, each with a warm engine), never on the
// caller's executor, and hands its result back there. The languages are the installed ones that
// the preferences select (RecognitionLanguages). Each call is an "OCR" signpost interval of the
// detection log category, ended once on every way out.
//
// Errors: DetectionError.undecodableImage for data that gives no picture; CancellationError when
// the calling task is cancelled, before decoding, during recognition (the engine stops at its
// next word) or after it, with nothing logged; DetectionError.recognitionFailed for anything the
// engine reports, logged as "Text recognition failed: <description>" at error level. The
// description names the failure, never text from the picture.
#pragma once

#include "Platform/Imaging/RGBABitmap.h"
#include "Platform/Recognition/RecognitionWorkers.h"
#include "TavloDomain/TextRecognizing.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavlo {

class VisionTextRecognizer final : public TextRecognizing {
public:
    static constexpr int largestSide = 4096;

    // On the process-wide recognition workers.
    VisionTextRecognizer();
    explicit VisionTextRecognizer(RecognitionWorkers& workers);

    Task<std::string> recognizeText(std::vector<std::uint8_t> imageData, std::vector<std::string> languages) override;

    // The picture recognition works on; throws DetectionError.undecodableImage.
    static RGBABitmap recognitionPicture(std::span<const std::uint8_t> imageData);

private:
    static Task<std::string> recognize(RecognitionWorkers* workers, std::vector<std::uint8_t> imageData,
                                       std::vector<std::string> languages);

    RecognitionWorkers& workers_;
};

} // namespace tavlo
