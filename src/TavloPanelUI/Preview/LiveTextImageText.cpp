/*
 * Turns the boxes of an image analysis into the words and codes of a text overlay, in the order
 * the analysis lists them.
 */
#include "TavloPanelUI/Preview/LiveTextImageText.h"

#include "TavloDomain/ImageAnalyzing.h"

namespace tavlo {
namespace {

ui::Rect rectOf(const ImageAnalysis::Box& box)
{
    return {{static_cast<double>(box.x), static_cast<double>(box.y)}, {static_cast<double>(box.width), static_cast<double>(box.height)}};
}

} // namespace

ui::ImageText liveTextImageText(const ImageAnalysis& analysis)
{
    ui::ImageText text;
    const int lineCount = static_cast<int>(analysis.lines.size());
    for (const ImageAnalysis::Text& word : analysis.words) {
        const ui::Rect box = rectOf(word.box);
        const ui::Point middle{box.minX() + box.width() / 2, box.minY() + box.height() / 2};
        // Starts as a number no real line has. With 3 lines and 4 words already pushed, a stray
        // word gets 3 + 4 = 7, and since the word count grows with each pass, no two stray words
        // share a line.
        int line = lineCount + static_cast<int>(text.words.size());
        for (int index = 0; index < lineCount; ++index) {
            // Where line boxes overlap, the first one listed wins.
            if (rectOf(analysis.lines[static_cast<std::size_t>(index)].box).contains(middle)) {
                line = index;
                break;
            }
        }
        text.words.push_back({word.text, box, line});
    }
    for (const ImageAnalysis::Code& code : analysis.codes)
        text.codes.push_back({code.payload, rectOf(code.box)});
    return text;
}

} // namespace tavlo
