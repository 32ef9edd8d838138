// Text recognition in images, on the desktop's OCR engine (Tesseract): given an image's bytes and
// the user's preferred languages, the text found in the picture, one line per recognised line.
//
// The media helper decodes the picture once, from the first image of the data, upright (EXIF
// orientation applied) and with its longer side at most 4096 pixels, so one call costs the same
// whatever the size of the source; a picture past the decoders' pixel budget does not decode.
// Recognition runs there, with a warm engine, never on the caller's executor, and its result is
// handed back there. The languages are the installed ones that the preferences select
// (RecognitionLanguages). Each call is an "OCR" signpost interval of the detection log category,
// ended once on every way out.
//
// Errors: DetectionError.undecodableImage for data that gives no picture; CancellationError when
// the calling task is cancelled, before the picture is sent, while it is recognised (the helper
// is stopped) or after, with nothing logged; DetectionError.recognitionFailed for anything the
// engine reports, or a helper that broke down over the picture, logged as "Text recognition
// failed: <description>" at error level. The description names the failure, never text from the
// picture.
#pragma once

#include "TavloDomain/TextRecognizing.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tavlo {

class MediaDecoding;

class TesseractTextRecognizer final : public TextRecognizing {
public:
    // Over the process's media helpers and the standard recognition data.
    TesseractTextRecognizer();
    TesseractTextRecognizer(std::shared_ptr<MediaDecoding> decoding, std::filesystem::path recognitionData);

    Task<std::string> recognizeText(std::vector<std::uint8_t> imageData, std::vector<std::string> languages) override;

private:
    std::shared_ptr<MediaDecoding> decoding_;
    std::filesystem::path recognitionData_;
};

} // namespace tavlo
