#include "TavloMedia/LiveTextAnalyzer.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Recognition/CodeScanner.h"
#include "Platform/Recognition/RecognitionData.h"
#include "Platform/Recognition/RecognitionWorkers.h"

namespace tavlo {
namespace {

std::string joinedLanguages(const std::vector<std::string>& languages)
{
    std::string joined;
    for (const std::string& language : languages)
        joined += (joined.empty() ? "" : "+") + language;
    return joined;
}

ImageAnalysis::Text text(RecognisedText recognised)
{
    return {std::move(recognised.text), {recognised.x, recognised.y, recognised.width, recognised.height}};
}

} // namespace

LiveTextAnalyzer::LiveTextAnalyzer() : LiveTextAnalyzer(RecognitionWorkers::shared())
{
}

LiveTextAnalyzer::LiveTextAnalyzer(RecognitionWorkers& workers) : workers_(workers)
{
}

bool LiveTextAnalyzer::isSupported() const
{
    return !RecognitionData::installedLanguages(workers_.dataFolder()).empty();
}

Task<ImageAnalysis> LiveTextAnalyzer::analyze(CGImageBox image)
{
    co_return co_await run(&workers_, std::move(image));
}

Task<ImageAnalysis> LiveTextAnalyzer::run(RecognitionWorkers* workers, CGImageBox image)
{
    co_await workers->executor().schedule();
    co_await checkCancellation();
    ImageAnalysis analysis;
    if (!image.image || image.image->width < 1 || image.image->height < 1)
        co_return analysis;
    const std::stop_token token = co_await currentStopToken();
    const std::string languages = joinedLanguages(RecognitionData::installedLanguages(workers->dataFolder()));
    TextRecognitionEngine::Layout layout = workers->recognizeLayout(*image.image, languages, token);
    if (layout.cancelled)
        throw CancellationError();
    for (RecognisedText& line : layout.lines)
        analysis.lines.push_back(text(std::move(line)));
    for (RecognisedText& word : layout.words)
        analysis.words.push_back(text(std::move(word)));
    co_await checkCancellation();
    for (CodeScanner::Code& code : CodeScanner::scan(*image.image))
        analysis.codes.push_back({std::move(code.payload), {code.x, code.y, code.width, code.height}});
    co_return analysis;
}

} // namespace tavlo
