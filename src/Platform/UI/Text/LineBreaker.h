// Greedy line breaking: words go on a line while they fit, lines break where the Unicode rules
// allow and always at the text's own line breaks, and a word wider than a line is cut between
// characters. White space at the end of a line takes no room.
#pragma once

#include "Platform/UI/Text/TextSetter.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace tavlo::ui {

struct LineSpan {
    std::size_t begin;
    // The end of the line's last word: white space after it is not part of the line.
    std::size_t end;
};

class LineBreaker {
public:
    // Stops once there is one line more than `limit`, which tells the caller the text goes on.
    LineBreaker(std::string_view text, double maxWidth, std::size_t limit, const TextSetter& setter)
        : text_(text), maxWidth_(maxWidth), limit_(limit), setter_(setter)
    {
    }

    std::vector<LineSpan> run();

private:
    bool full() const { return lines_.size() > limit_; }
    bool fits(double width) const { return TextSetter::fits(width, maxWidth_); }
    bool lineHasWord() const { return line_.end > line_.begin; }
    bool fitsOnOneLine(std::string_view visible) const;
    void addSegment(std::size_t begin, std::size_t end);
    void cutWord(std::size_t begin, std::string_view word);
    void closeLine(std::size_t nextBegin);

    std::string_view text_;
    double maxWidth_;
    std::size_t limit_;
    const TextSetter& setter_;
    std::vector<LineSpan> lines_;
    LineSpan line_{0, 0};
    double lineWidth_ = 0;
    bool lineHasContent_ = false;
};

} // namespace tavlo::ui
