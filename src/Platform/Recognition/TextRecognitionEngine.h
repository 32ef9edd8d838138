// One loaded instance of the text recognition engine (Tesseract 5): its language data read once,
// then any number of pictures recognised one after another.
//
// Recognition uses the LSTM engine with its dictionaries (the language correction), automatic page
// segmentation, and reports one observation per text line in reading order. A line gets a
// candidate only when it holds more than blanks and the engine's confidence in it reaches
// `confidenceFloor`: the engine finds "lines" in the texture of a photograph too, and those come
// with low confidence, so a picture without text gives no candidate at all. Loading takes a good
// part of a second; keep an engine warm and reuse it. An engine serves one thread at a time.
#pragma once

#include "Platform/Imaging/RGBABitmap.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tesseract {
class TessBaseAPI;
} // namespace tesseract

namespace tavlo {

// What went wrong inside the engine; its text names the failure and never holds recognised text.
class TextRecognitionError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TextObservation {
    std::optional<std::string> bestCandidate; // none for a blank or doubtful line
};

// A recognised word or line and where it lies in the picture, in pixels from the top left.
struct RecognisedText {
    std::string text;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const RecognisedText&) const = default;
};

class TextRecognitionEngine {
public:
    // Confidence (0 to 100) below which a line is not believed.
    static constexpr float confidenceFloor = 60.0F;

    // Loads the languages ("eng+tur") from the data folder; throws TextRecognitionError when the
    // data is missing or damaged.
    TextRecognitionEngine(std::string languages, const std::filesystem::path& dataFolder);
    ~TextRecognitionEngine();
    TextRecognitionEngine(const TextRecognitionEngine&) = delete;
    TextRecognitionEngine& operator=(const TextRecognitionEngine&) = delete;

    const std::string& languages() const { return languages_; }

    // Recognises the picture (transparent parts read as white). Throws TextRecognitionError when
    // recognition fails.
    std::vector<TextObservation> recognize(const RGBABitmap& picture);

    struct Layout {
        // Believed lines (as `recognize` believes them) and their words, in reading order.
        std::vector<RecognisedText> lines;
        std::vector<RecognisedText> words;
    };
    // The same recognition, with where each line and word lies.
    Layout recognizeLayout(const RGBABitmap& picture);

private:
    void run(const RGBABitmap& picture);

    std::string languages_;
    std::unique_ptr<tesseract::TessBaseAPI> api_;
};

} // namespace tavlo
