// How several clips are merged into one text: what goes between the items, and in which order.
//
// Every caller states both; there is no default. The exact text each separator produces belongs to
// the merge operation of the transforms.
#pragma once

#include "TavloDomain/HashCombiner.h"

#include <cassert>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace tavlo {

struct MergeOptions {
    class Separator {
    public:
        enum class Case {
            newline, // lines
            blankLine, // paragraphs
            comma,
            space,
            tab,
            bulletList,
            numberedList,
            markdownTableRow,
            jsonArray,
            custom, // the given text between items
        };

        // Any case but `custom`, which needs its text.
        explicit Separator(Case separatorCase) : case_(separatorCase) { assert(separatorCase != Case::custom); }
        // The text may be empty: still a separator of its own, unlike every named one.
        static Separator custom(std::string text) { return Separator(Case::custom, std::move(text)); }

        Case separatorCase() const { return case_; }
        // The text of a `custom` separator; empty for the others.
        const std::string& customText() const { return text_; }

        bool operator==(const Separator&) const = default;

    private:
        Separator(Case separatorCase, std::string text) : case_(separatorCase), text_(std::move(text)) { }

        Case case_;
        std::string text_;
    };

    enum class Order {
        selection, // in the order the clips were selected
        chronological, // oldest first
        reverseChronological, // newest first
    };

    Separator separator;
    Order order;

    bool operator==(const MergeOptions&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::MergeOptions::Separator> {
    std::size_t operator()(const tavlo::MergeOptions::Separator& separator) const noexcept
    {
        return tavlo::HashCombiner().add(separator.separatorCase()).add(separator.customText()).value();
    }
};

template <> struct std::hash<tavlo::MergeOptions> {
    std::size_t operator()(const tavlo::MergeOptions& options) const noexcept
    {
        return tavlo::HashCombiner().add(options.separator).add(options.order).value();
    }
};
