// Text recognition in the helper, on the desktop's engine (Tesseract) and zbar.
//
// A picture to recognise is decoded once, from the first image of its bytes, upright (EXIF
// orientation applied) and with its longer side at most 4096 pixels, so one request costs the
// same whatever the size of the source; a picture past the decoders' pixel budget does not decode.
// One engine stays warm between requests and is loaded again only for other languages.
#pragma once

#include "Platform/MediaProtocol/MediaAnswer.h"
#include "Platform/Recognition/TextRecognitionEngine.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace tavlo {

class TextRecognition {
public:
    static constexpr int largestSide = 4096;

    explicit TextRecognition(std::filesystem::path dataFolder);

    // The recognised lines, joined by line feeds. Throws MediaWorkError: undecodableImage for
    // bytes that give no picture, recognitionFailed when the engine fails (its description names
    // the failure, never text from the picture).
    std::string recognizeText(std::span<const std::uint8_t> imageData, const std::string& languages);
    // The lines and words the engine believes and the codes zbar reads, with where they lie.
    PictureLayout analyze(const RGBABitmap& picture, const std::string& languages);

    // The picture recognition works on; throws MediaWorkError (undecodableImage).
    static RGBABitmap recognitionPicture(std::span<const std::uint8_t> imageData);

private:
    TextRecognitionEngine& engine(const std::string& languages);

    std::filesystem::path dataFolder_;
    std::unique_ptr<TextRecognitionEngine> engine_;
};

} // namespace tavlo
