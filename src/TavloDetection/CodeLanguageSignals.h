// The fixed table of textual signals a code-language guess scores: each a test over the analysed
// bytes and its lines, and the weights it adds to languages when it holds.
//
// Patterns are compared byte for byte and case-sensitively. The table is built once per process,
// on first use, and only read afterwards.
#pragma once

#include "TavloDetection/CodeLanguageGuesser.h"
#include "TavloDetection/CodeLineProfile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::CodeLanguageGuesser {

struct Test {
    enum class Kind {
        substring, // the pattern occurs anywhere in the bytes, across lines too
        prefix, // some line begins with the pattern
        equals, // some line is exactly the pattern
        suffix, // some line ends with the pattern
        all, // every member holds, each on whichever line it likes
    };

    Kind kind;
    std::string pattern; // all kinds but `all`
    std::vector<Test> members; // `all` only

    bool matches(std::string_view bytes, const std::vector<LineSpan>& lines) const;
};

struct Weight {
    Language language;
    std::int64_t weight; // positive
};

struct Signal {
    Test test;
    std::vector<Weight> weights;
};

const std::vector<Signal>& signals();

} // namespace tavlo::CodeLanguageGuesser
