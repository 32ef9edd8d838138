/*
 * Drives one Tesseract instance: the constructor loads the language data, and each picture then
 * goes through run(), which flattens it to RGB and leaves the results inside the instance. Both
 * recognising methods read those results through an iterator, copy out what they need and then
 * call Clear. They share one rule for believing a line: its text is not blank and its confidence
 * is at least confidenceFloor. As the results live in the instance, two threads must not use one
 * engine at once.
 */
#include "Platform/Recognition/TextRecognitionEngine.h"

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <omp.h>

#include <algorithm>

namespace tavlo {
namespace {

// Three bytes per pixel, premultiplied colour laid over white: the engine reads no alpha.
std::vector<std::uint8_t> opaqueRGB(const RGBABitmap& picture)
{
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(picture.width) * 3 * static_cast<std::size_t>(picture.height));
    std::uint8_t* target = rgb.data();
    for (std::int32_t row = 0; row < picture.height; ++row) {
        const std::uint8_t* source = picture.pixels.data() + static_cast<std::size_t>(row) * picture.bytesPerRow;
        for (std::int32_t column = 0; column < picture.width; ++column, source += 4) {
            // Each premultiplied channel gains what alpha leaves uncovered: 100 at alpha 200
            // becomes 155, and a fully transparent pixel becomes white.
            const int uncovered = 255 - source[3];
            for (int channel = 0; channel < 3; ++channel)
                *target++ = static_cast<std::uint8_t>(std::min(255, source[channel] + uncovered));
        }
    }
    return rgb;
}

bool isBlank(const std::string& text)
{
    // The unsigned type matters: where char is signed, UTF-8 bytes from 0x80 up would be negative
    // and count as blank. Empty text is blank.
    return std::all_of(text.begin(), text.end(), [](unsigned char character) { return character <= ' '; });
}

// Cuts blanks and control characters, such as the line end Tesseract appends, from the back, but
// only spaces and tabs from the front: "  Total 12\n" gives "Total 12".
std::string trimmedLine(std::string text)
{
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.pop_back();
    const std::size_t start = text.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : text.substr(start);
}

} // namespace

TextRecognitionEngine::TextRecognitionEngine(std::string languages, const std::filesystem::path& dataFolder)
    : languages_(std::move(languages)), api_(std::make_unique<tesseract::TessBaseAPI>())
{
    // The engine's own diagnostics would go to standard error; failures are reported by results.
    api_->SetVariable("debug_file", "/dev/null");
    // A throw here skips the destructor, but the members already built are still destroyed, so
    // api_ is freed.
    if (api_->Init(dataFolder.c_str(), languages_.c_str(), tesseract::OEM_LSTM_ONLY) != 0) {
        throw TextRecognitionError("The recognition data for \"" + languages_ + "\" could not be loaded from " + dataFolder.string());
    }
    api_->SetPageSegMode(tesseract::PSM_AUTO);
}

TextRecognitionEngine::~TextRecognitionEngine()
{
    api_->End();
}

// On success the results stay in api_ until the caller clears them; when recognition fails, they
// are cleared here before the throw. The OpenMP setting is made on each run because it belongs to
// the calling thread, which may differ from picture to picture.
void TextRecognitionEngine::run(const RGBABitmap& picture)
{
    if (picture.width < 1 || picture.height < 1)
        throw TextRecognitionError("The picture to recognise has no pixels");
    // The engine's network layers ask OpenMP for several threads each. On a busy machine those
    // threads spin against each other and a line that takes a tenth of a second takes a minute;
    // dynamic teams give each region only the cores that are idle.
    omp_set_dynamic(1);
    const std::vector<std::uint8_t> rgb = opaqueRGB(picture);
    api_->SetImage(rgb.data(), picture.width, picture.height, 3, picture.width * 3);
    // Screenshots and photos carry no trustworthy resolution; the engine's text-size heuristics
    // work from this one.
    api_->SetSourceResolution(96);
    const int status = api_->Recognize(nullptr);
    if (status != 0) {
        api_->Clear();
        throw TextRecognitionError("The engine could not recognise the picture (status " + std::to_string(status) + ")");
    }
}

std::vector<TextObservation> TextRecognitionEngine::recognize(const RGBABitmap& picture)
{
    run(picture);
    std::vector<TextObservation> observations;
    const std::unique_ptr<tesseract::ResultIterator> line(api_->GetIterator());
    if (line) {
        do {
            const std::unique_ptr<char[]> text(line->GetUTF8Text(tesseract::RIL_TEXTLINE));
            TextObservation observation;
            if (text && !isBlank(text.get()) && line->Confidence(tesseract::RIL_TEXTLINE) >= confidenceFloor)
                observation.bestCandidate = trimmedLine(text.get());
            // Pushed even without a candidate, so a doubtful line still counts as an observation.
            observations.push_back(std::move(observation));
        } while (line->Next(tesseract::RIL_TEXTLINE));
    }
    api_->Clear();
    return observations;
}

TextRecognitionEngine::Layout TextRecognitionEngine::recognizeLayout(const RGBABitmap& picture)
{
    run(picture);
    Layout layout;
    const std::unique_ptr<tesseract::ResultIterator> iterator(api_->GetIterator());
    // Tesseract gives edges, the result holds sizes: left 10 and right 50 make x 10 and width 40.
    const auto boxed = [&](tesseract::PageIteratorLevel level, std::string text) {
        int left = 0, top = 0, right = 0, bottom = 0;
        iterator->BoundingBox(level, &left, &top, &right, &bottom);
        return RecognisedText{std::move(text), left, top, right - left, bottom - top};
    };
    bool lineBelieved = false;
    if (iterator) {
        do {
            // The walk goes word by word; a line is judged once, at its first word, and
            // lineBelieved then holds for the rest of its words. Words have no floor of their own:
            // one of confidence 40 in a line of 75 is kept.
            if (iterator->IsAtBeginningOf(tesseract::RIL_TEXTLINE)) {
                const std::unique_ptr<char[]> text(iterator->GetUTF8Text(tesseract::RIL_TEXTLINE));
                lineBelieved = text && !isBlank(text.get()) && iterator->Confidence(tesseract::RIL_TEXTLINE) >= confidenceFloor;
                if (lineBelieved)
                    layout.lines.push_back(boxed(tesseract::RIL_TEXTLINE, trimmedLine(text.get())));
            }
            const std::unique_ptr<char[]> word(iterator->GetUTF8Text(tesseract::RIL_WORD));
            if (lineBelieved && word && !isBlank(word.get()))
                layout.words.push_back(boxed(tesseract::RIL_WORD, trimmedLine(word.get())));
        } while (iterator->Next(tesseract::RIL_WORD));
    }
    api_->Clear();
    return layout;
}

} // namespace tavlo
