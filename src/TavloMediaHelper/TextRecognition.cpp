/*
 * Reads text and codes from pictures: one path decodes the bytes itself, the other takes a picture
 * already decoded. Both share the engine kept for the languages last asked for, so their calls
 * must not overlap: a change of languages destroys the engine an earlier call may still be using.
 */
#include "TavloMediaHelper/TextRecognition.h"

#include "Platform/Imaging/ImageSource.h"
#include "Platform/Recognition/CodeScanner.h"
#include "TavloMediaHelper/MediaWorkError.h"

namespace tavlo {
namespace {

PictureLayout::Found found(RecognisedText recognised)
{
    return {std::move(recognised.text), recognised.x, recognised.y, recognised.width, recognised.height};
}

} // namespace

TextRecognition::TextRecognition(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder))
{
}

RGBABitmap TextRecognition::recognitionPicture(std::span<const std::uint8_t> imageData)
{
    const std::optional<ImageSource> source = ImageSource::fromBytes(imageData);
    std::optional<RGBABitmap> picture = source ? source->thumbnail(largestSide) : std::nullopt;
    if (!picture)
        throw MediaWorkError(MediaFailure::undecodableImage);
    return std::move(*picture);
}

TextRecognitionEngine& TextRecognition::engine(const std::string& languages)
{
    if (!engine_ || engine_->languages() != languages) {
        // The old engine goes before the new one loads, so two are never held at once. If loading
        // throws, the pointer stays null and the next call tries again. A reference returned
        // earlier ends here.
        engine_.reset();
        engine_ = std::make_unique<TextRecognitionEngine>(languages, dataFolder_);
    }
    return *engine_;
}

std::string TextRecognition::recognizeText(std::span<const std::uint8_t> imageData, const std::string& languages)
{
    const RGBABitmap picture = recognitionPicture(imageData);
    std::string text;
    try {
        for (TextObservation& observation : engine(languages).recognize(picture)) {
            if (!observation.bestCandidate)
                continue;
            // The separator depends on the text so far, not on the position: "A", an observation
            // without a candidate and "B" give two lines with no blank one between.
            if (!text.empty())
                text += '\n';
            text += *observation.bestCandidate;
        }
    } catch (const TextRecognitionError& error) {
        throw MediaWorkError(MediaFailure::recognitionFailed, error.what());
    }
    return text;
}

PictureLayout TextRecognition::analyze(const RGBABitmap& picture, const std::string& languages)
{
    PictureLayout layout;
    try {
        TextRecognitionEngine::Layout recognised = engine(languages).recognizeLayout(picture);
        for (RecognisedText& line : recognised.lines)
            layout.lines.push_back(found(std::move(line)));
        for (RecognisedText& word : recognised.words)
            layout.words.push_back(found(std::move(word)));
    } catch (const TextRecognitionError& error) {
        throw MediaWorkError(MediaFailure::recognitionFailed, error.what());
    }
    // Codes are looked for only after recognition has succeeded, so an engine failure gives no
    // layout at all, not one with codes alone.
    for (CodeScanner::Code& code : CodeScanner::scan(picture))
        layout.codes.push_back({std::move(code.payload), code.x, code.y, code.width, code.height});
    return layout;
}

} // namespace tavlo
