// Regular expressions in ICU syntax, for patterns that come from users, rules and archives.
//
// Such patterns can take exponential time on some texts, so every search runs with a time limit
// and reports when it gave up; callers count that as no match. A compiled expression is
// immutable and may be searched from several threads at once.
#pragma once

#include "Platform/Concurrency/Duration.h"

#include <memory>
#include <string_view>

namespace tavlo {

struct RegularExpressionOptions {
    bool caseInsensitive = false;
};

enum class RegularExpressionSearch {
    matched,
    notMatched,
    // The time limit ran out, or backtracking exhausted its memory, before an answer.
    timedOut,
};

class RegularExpression {
public:
    // How long one search of a pattern from users, rules or archives may run before it counts
    // as no match: long enough for any sane pattern over a large text, short enough that a
    // runaway one cannot stall the caller.
    static constexpr Duration userPatternTimeLimit = Duration::milliseconds(50);

    // Compiles the pattern; throws TextError naming the position of a syntax error.
    explicit RegularExpression(std::string_view pattern, RegularExpressionOptions options = {});
    ~RegularExpression();
    RegularExpression(RegularExpression&&) noexcept;
    RegularExpression& operator=(RegularExpression&&) noexcept;

    // Looks for a match anywhere in the text, giving up after about `timeLimit` of matching work
    // (the engine counts steps of roughly a millisecond each, so the limit does not depend on
    // the load of the machine). The limit must be positive.
    RegularExpressionSearch search(std::string_view text, Duration timeLimit) const;

private:
    struct Implementation;
    std::unique_ptr<Implementation> implementation_;
};

} // namespace tavlo
