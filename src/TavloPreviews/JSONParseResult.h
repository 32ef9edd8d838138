// What the previews' JSON parser makes of a text: the tree of a valid document, or the 1-based
// line on which an invalid one stopped. There is no column and no message: the JSON card marks
// the line, nothing more.
#pragma once

#include "TavloPreviews/JSONNode.h"

#include <cassert>
#include <cstdint>
#include <optional>

namespace tavlo::previews {

class JSONParseResult {
public:
    static JSONParseResult valid(JSONNode root) { return JSONParseResult(std::move(root), 0); }
    static JSONParseResult invalid(std::int64_t line) { return JSONParseResult(std::nullopt, line); }

    bool isValid() const { return root_.has_value(); }
    const JSONNode& root() const
    {
        assert(isValid());
        return *root_;
    }
    // The line of the first error of an invalid document; 0 for a valid one.
    std::int64_t line() const { return line_; }

    bool operator==(const JSONParseResult&) const = default;

private:
    JSONParseResult(std::optional<JSONNode> root, std::int64_t line) : root_(std::move(root)), line_(line) { }

    std::optional<JSONNode> root_;
    std::int64_t line_;
};

} // namespace tavlo::previews

template <> struct std::hash<tavlo::previews::JSONParseResult> {
    std::size_t operator()(const tavlo::previews::JSONParseResult& result) const noexcept
    {
        return result.isValid() ? tavlo::previews::hashValue(result.root()) : std::hash<std::int64_t>{}(result.line());
    }
};
