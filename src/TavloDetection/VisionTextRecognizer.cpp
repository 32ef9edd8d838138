#include "TavloDetection/VisionTextRecognizer.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Imaging/ImageSource.h"
#include "Platform/Recognition/RecognitionData.h"
#include "TavloDetection/DetectionError.h"
#include "TavloDetection/RecognitionLanguages.h"
#include "TavloSupport/Log.h"

namespace tavlo {
namespace {

std::string joined(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty())
            text += separator;
        text += part;
    }
    return text;
}

} // namespace

VisionTextRecognizer::VisionTextRecognizer() : VisionTextRecognizer(RecognitionWorkers::shared())
{
}

VisionTextRecognizer::VisionTextRecognizer(RecognitionWorkers& workers) : workers_(workers)
{
}

Task<std::string> VisionTextRecognizer::recognizeText(std::vector<std::uint8_t> imageData, std::vector<std::string> languages)
{
    std::string text = co_await recognize(&workers_, std::move(imageData), std::move(languages));
    co_return text;
}

RGBABitmap VisionTextRecognizer::recognitionPicture(std::span<const std::uint8_t> imageData)
{
    const std::optional<ImageSource> source = ImageSource::fromBytes(imageData);
    std::optional<RGBABitmap> picture = source ? source->thumbnail(largestSide) : std::nullopt;
    if (!picture)
        throw DetectionError(DetectionError::Case::undecodableImage);
    return std::move(*picture);
}

Task<std::string> VisionTextRecognizer::recognize(RecognitionWorkers* workers, std::vector<std::uint8_t> imageData,
                                                  std::vector<std::string> languages)
{
    co_await workers->executor().schedule();
    SignpostInterval interval = Log::signposter(Log::Category::detection).beginInterval("OCR");
    co_await checkCancellation();

    const RGBABitmap picture = recognitionPicture(imageData);
    const std::string engineLanguages =
        joined(resolveRecognitionLanguages(languages, RecognitionData::installedLanguages(workers->dataFolder())), "+");
    const std::stop_token token = co_await currentStopToken();
    TextRecognitionEngine::Result result;
    try {
        result = workers->recognize(picture, engineLanguages, token);
    } catch (const TextRecognitionError& error) {
        Log::logger(Log::Category::detection).error("Text recognition failed: {}", publicValue(error.what()));
        throw DetectionError(DetectionError::Case::recognitionFailed);
    }
    if (result.cancelled)
        throw CancellationError();
    co_await checkCancellation();

    std::vector<std::string> lines;
    for (TextObservation& observation : result.observations) {
        if (observation.bestCandidate)
            lines.push_back(std::move(*observation.bestCandidate));
    }
    co_return joined(lines, "\n");
}

} // namespace tavlo
