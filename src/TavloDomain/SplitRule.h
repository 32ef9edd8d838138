// How one text is cut into several parts (the split operation of the transforms applies it).
#pragma once

#include "TavloDomain/HashCombiner.h"

#include <cassert>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace tavlo {

class SplitRule {
public:
    enum class Case {
        lines, // at line breaks
        nonEmptyLines, // at line breaks, dropping parts that are empty or only white space
        separator, // at each occurrence of the given text
        csvColumns, // into the fields of comma-separated values
    };

    // Any case but `separator`, which needs its text.
    explicit SplitRule(Case ruleCase) : case_(ruleCase) { assert(ruleCase != Case::separator); }
    static SplitRule separator(std::string text) { return SplitRule(Case::separator, std::move(text)); }

    Case ruleCase() const { return case_; }
    // The text of a `separator` rule; empty for the others.
    const std::string& separatorText() const { return text_; }

    bool operator==(const SplitRule&) const = default;

private:
    SplitRule(Case ruleCase, std::string text) : case_(ruleCase), text_(std::move(text)) { }

    Case case_;
    std::string text_;
};

} // namespace tavlo

template <> struct std::hash<tavlo::SplitRule> {
    std::size_t operator()(const tavlo::SplitRule& rule) const noexcept
    {
        return tavlo::HashCombiner().add(rule.ruleCase()).add(rule.separatorText()).value();
    }
};
