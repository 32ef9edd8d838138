// Line breaking over ICU's break opportunities, with a shortcut for the many texts that are one
// line.
#include "Platform/UI/Text/LineBreaker.h"

#include "Platform/Text/Characters.h"
#include "Platform/Text/LineBreaks.h"
#include "Platform/UI/Text/TextParagraphs.h"

namespace tavlo::ui {

std::vector<LineSpan> LineBreaker::run()
{
    // Most texts are one short line: those need no search for break opportunities.
    std::string_view visible = withoutTrailingSpace(text_);
    if (fitsOnOneLine(visible))
        return {{0, visible.size()}};
    // Any other text with room for one line is cut short, and its line shows the text from the
    // start cut to fit: where it would have broken does not matter. The second span only says
    // that more follows.
    if (limit_ == 1 && !visible.empty()) {
        std::size_t firstEnd = withoutTrailingSpace(firstParagraph(visible)).size();
        return {{0, firstEnd}, {firstEnd, firstEnd}};
    }
    LineBreakIterator breaks(text_);
    std::size_t segmentBegin = 0;
    while (!full()) {
        auto lineBreak = breaks.next();
        if (!lineBreak)
            break;
        addSegment(segmentBegin, lineBreak->offset);
        if (lineBreak->mandatory && !full())
            closeLine(lineBreak->offset);
        segmentBegin = lineBreak->offset;
    }
    if (lineHasContent_ && !full())
        closeLine(text_.size());
    return std::move(lines_);
}

bool LineBreaker::fitsOnOneLine(std::string_view visible) const
{
    if (visible.empty() || firstParagraph(visible).size() != visible.size())
        return false;
    // A long text is measured by its start first, which is enough to see that it does not fit,
    // without shaping megabytes.
    std::string_view start = visible.substr(0, 4096);
    if (start.size() < visible.size() && !fits(setter_.width(start)))
        return false;
    return fits(setter_.width(visible));
}

// A segment runs from one break opportunity to the next: a word and the space after it.
void LineBreaker::addSegment(std::size_t begin, std::size_t end)
{
    std::string_view segment = text_.substr(begin, end - begin);
    std::string_view word = withoutTrailingSpace(segment);
    std::string_view spaced = withoutTrailingBreaks(segment);
    double wordWidth = setter_.width(word);
    double spaceWidth = spaced.size() == word.size() ? 0 : setter_.width(spaced) - wordWidth;
    if (!word.empty()) {
        if (lineHasWord() && !fits(lineWidth_ + wordWidth))
            closeLine(begin);
        if (!lineHasWord() && !fits(lineWidth_ + wordWidth))
            cutWord(begin, word);
        else
            lineWidth_ += wordWidth;
        line_.end = begin + word.size();
    }
    lineWidth_ += spaceWidth;
    lineHasContent_ = true;
}

// A word too wide for a line of its own goes on as many lines as it needs, cut between
// characters; the last piece stays on the open line.
void LineBreaker::cutWord(std::size_t begin, std::string_view word)
{
    double pieceWidth = lineWidth_;
    CharacterIterator characters(word);
    while (auto character = characters.next()) {
        double characterWidth = setter_.width(*character);
        std::size_t offset = begin + static_cast<std::size_t>(character->data() - word.data());
        if (pieceWidth > 0 && !fits(pieceWidth + characterWidth)) {
            line_.end = offset;
            closeLine(offset);
            if (full())
                return;
            pieceWidth = 0;
        }
        pieceWidth += characterWidth;
    }
    lineWidth_ = pieceWidth;
}

void LineBreaker::closeLine(std::size_t nextBegin)
{
    lines_.push_back(line_);
    line_ = {nextBegin, nextBegin};
    lineWidth_ = 0;
    lineHasContent_ = false;
}

} // namespace tavlo::ui
