/*
 * Hands an image to the media decoder with a joined language string and turns the decoder's
 * failures into the two DetectionError cases. The decoder and the data folder are fixed at
 * construction, so the only state calls share is what those two lead to.
 */
#include "TavloDetection/TesseractTextRecognizer.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/MediaHelper/MediaDecoding.h"
#include "Platform/MediaProtocol/RecognitionData.h"
#include "Platform/Text/TextPieces.h"
#include "TavloDetection/DetectionError.h"
#include "TavloDetection/RecognitionLanguages.h"
#include "TavloSupport/Log.h"

namespace tavlo {

TesseractTextRecognizer::TesseractTextRecognizer() : TesseractTextRecognizer(MediaDecoding::shared(), RecognitionData::standardFolder())
{
}

TesseractTextRecognizer::TesseractTextRecognizer(std::shared_ptr<MediaDecoding> decoding, std::filesystem::path recognitionData)
    : decoding_(std::move(decoding)), recognitionData_(std::move(recognitionData))
{
}

Task<std::string> TesseractTextRecognizer::recognizeText(std::vector<std::uint8_t> imageData, std::vector<std::string> languages)
{
    SignpostInterval interval = Log::signposter(Log::Category::detection).beginInterval("OCR");
    co_await checkCancellation();
    // The installed languages are asked for on each call, and the chosen ones are joined with plus
    // signs: eng and deu become eng+deu.
    const std::string engineLanguages =
        joinedPieces(resolveRecognitionLanguages(languages, RecognitionData::installedLanguages(recognitionData_)), "+");
    std::string text;
    try {
        text = co_await decoding_->recognizeText(std::move(imageData), engineLanguages);
    } catch (const MediaDecodingError& error) {
        // Thrown ahead of the log line, so a bad picture leaves no error entry here. Exceptions of
        // other types pass through untranslated.
        if (error.failure() == MediaFailure::undecodableImage)
            throw DetectionError(DetectionError::Case::undecodableImage);
        Log::logger(Log::Category::detection).error("Text recognition failed: {}", publicValue(error.what()));
        throw DetectionError(DetectionError::Case::recognitionFailed);
    }
    co_await checkCancellation();
    co_return text;
}

} // namespace tavlo
