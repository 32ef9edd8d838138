// One placeholder of a snippet body drawn as a small capsule in place of its brace syntax: the
// kind's symbol and a label, on the accent tint. The label is the placeholder's own name for a
// field, a choice or an inserted snippet (the first non-empty part of its argument split at "|",
// the whole argument when no part is left), else a word for its kind ("Date", "Time",
// "Clipboard", "Cursor", "Field"); arguments of the other kinds, such as a date format, are not
// shown.
//
// | kind      | symbol                            | kind      | symbol                 |
// |-----------|-----------------------------------|-----------|------------------------|
// | date      | calendar                          | cursor    | character.cursor.ibeam |
// | time      | clock                             | input     | rectangle.and.pencil.and.ellipsis |
// | dateTime  | calendar.badge.clock              | choice    | list.bullet            |
// | clipboard | doc.on.clipboard                  | snippet   | text.insert            |
// | clip      | doc.on.doc                        |           |                        |
//
// Full size (the detail) uses the control type and 20 points of height, the card the meta type
// and 16 points; 6 points of padding inside the capsule and 2 outside it are the only gap to its
// neighbours.
#pragma once

#include "TavloPreviews/TemplatePiece.h"

#include "Platform/UI/View.h"

#include <string_view>

namespace tavlo {

struct Pill {
    TemplatePiece::Placeholder placeholder;
    bool isFull = false;

    static std::string_view symbolName(TemplatePiece::Placeholder::Kind kind);

    ui::View body(ui::Context& context) const;

    bool operator==(const Pill&) const = default;
};

} // namespace tavlo
