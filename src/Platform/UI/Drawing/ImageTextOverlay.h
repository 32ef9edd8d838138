// Live Text over a picture: the words and machine-readable codes found in it, with their boxes in
// the picture's pixels, and the user's selection of words.
//
// - A press on a code picks it; released without leaving its box, the code's payload is copied.
//   Codes come before words: what a code's box holds is the code.
// - A press on a word starts a selection there; dragging extends it in reading order to the word
//   under the pointer, or the nearest one, backwards too. Any other press clears it.
// - Selected words copy as plain text: a space between the words of a line, a line break between
//   lines.
#pragma once

#include "Platform/UI/Layout/Geometry.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::ui {

struct ImageText {
    struct Word {
        std::string text;
        Rect box;
        // Words of one line share it.
        int line = 0;
        bool operator==(const Word&) const = default;
    };
    struct Code {
        std::string payload;
        Rect box;
        bool operator==(const Code&) const = default;
    };

    // In reading order.
    std::vector<Word> words;
    std::vector<Code> codes;

    bool operator==(const ImageText&) const = default;
};

class ImageTextOverlay {
public:
    struct Selection {
        std::size_t first = 0;
        std::size_t last = 0;
        bool operator==(const Selection&) const = default;
    };

    // Other text than the one held clears the selection.
    void setText(ImageText text);
    const ImageText& text() const { return text_; }

    // True when the press lands on a code or a word: the overlay takes it (no panning).
    bool press(Point point);
    void drag(Point point);
    // The payload of the code the press picked, when it ends on that code.
    std::optional<std::string> release(Point point);
    void clearSelection();

    std::optional<Selection> selection() const;
    std::string selectedText() const;
    bool isOnCode(Point point) const { return codeAt(point).has_value(); }
    bool isOnWord(Point point) const { return wordAt(point).has_value(); }

private:
    std::optional<std::size_t> codeAt(Point point) const;
    std::optional<std::size_t> wordAt(Point point) const;
    std::size_t nearestWord(Point point) const;

    ImageText text_;
    std::optional<std::size_t> anchor_;
    std::optional<std::size_t> focus_;
    std::optional<std::size_t> pickedCode_;
};

} // namespace tavlo::ui
