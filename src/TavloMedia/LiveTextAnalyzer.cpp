/*
 * Has the media helper find text and codes in a bitmap and repacks its layout as an ImageAnalysis.
 * The languages come from the recognition data folder, which is asked again for each analysis and
 * each support check, so no list is kept between calls.
 */
#include "TavloMedia/LiveTextAnalyzer.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/MediaHelper/MediaDecoding.h"
#include "Platform/MediaProtocol/RecognitionData.h"

namespace tavlo {
namespace {

std::string joinedLanguages(const std::vector<std::string>& languages)
{
    std::string joined;
    // The plus sign goes only between names: "eng" and "deu" give "eng+deu", and an empty list
    // gives an empty string.
    for (const std::string& language : languages)
        joined += (joined.empty() ? "" : "+") + language;
    return joined;
}

std::vector<ImageAnalysis::Text> texts(std::vector<PictureLayout::Found> found)
{
    std::vector<ImageAnalysis::Text> converted;
    converted.reserve(found.size());
    for (PictureLayout::Found& each : found)
        converted.push_back({std::move(each.text), {each.x, each.y, each.width, each.height}});
    return converted;
}

} // namespace

LiveTextAnalyzer::LiveTextAnalyzer() : LiveTextAnalyzer(MediaDecoding::shared(), RecognitionData::standardFolder())
{
}

LiveTextAnalyzer::LiveTextAnalyzer(std::shared_ptr<MediaDecoding> decoding, std::filesystem::path recognitionData)
    : decoding_(std::move(decoding)), recognitionData_(std::move(recognitionData))
{
}

bool LiveTextAnalyzer::isSupported() const
{
    return !RecognitionData::installedLanguages(recognitionData_).empty();
}

Task<ImageAnalysis> LiveTextAnalyzer::analyze(SharedBitmap image)
{
    co_await checkCancellation();
    ImageAnalysis analysis;
    // A missing or zero-sized picture is answered with an empty analysis, not an error, and the
    // helper is not called.
    if (!image.image || image.image->width < 1 || image.image->height < 1)
        co_return analysis;
    PictureLayout layout =
        co_await decoding_->analyzeImage(image.image, joinedLanguages(RecognitionData::installedLanguages(recognitionData_)));
    // Asked a second time because a cancellation may arrive while the helper is working.
    co_await checkCancellation();
    analysis.lines = texts(std::move(layout.lines));
    analysis.words = texts(std::move(layout.words));
    for (PictureLayout::Found& code : layout.codes)
        analysis.codes.push_back({std::move(code.text), {code.x, code.y, code.width, code.height}});
    co_return analysis;
}

} // namespace tavlo
