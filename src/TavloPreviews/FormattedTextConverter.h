// Rich-text clips (RTF and HTML) as the rich-text detail shows them: styled text reduced to what a
// preview needs (the words, bold and italic as intents, headings, underline, strikethrough and
// links), cut to 20,000 UTF-16 code units of the imported text.
//
// HTML goes through Qt's reader (HTMLTextImporter.h; it needs the Qt application), RTF through
// the program's RTF reader. A run whose point size is at least 1.6 times the size that covers
// the most text becomes a title 2 heading (17 points, semibold, default face); at least 1.2 times,
// a title 3 (15 points). Colours, faces, paragraph styles and attachments are dropped. Keeps no
// state; any thread may convert.
#pragma once

#include "Platform/UI/Text/AttributedText.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tavlo {

namespace ui {
struct ImportedRichText;
}

struct FormattedTextConverter {
    static constexpr std::int64_t lengthLimit = 20'000; // UTF-16 code units

    struct Result {
        ui::AttributedText text;
        bool isTruncated = false; // the source was longer than the limit and was cut
        std::int64_t sourceLength = 0; // of the whole imported text, in UTF-16 code units

        bool operator==(const Result&) const = default;
    };

    // `type` is "public.rtf" or "public.html"; any other type gives nothing.
    static std::optional<Result> convert(std::string_view type, std::string_view data);

    // The text without its trailing line breaks (U+000A to U+000D, U+0085, U+2028, U+2029).
    static ui::ImportedRichText trimmingTrailingNewlines(const ui::ImportedRichText& text);
    // The point size that covers the most UTF-16 code units; among equal totals the one met first;
    // 0 when no run has a size.
    static double dominantFontSize(const ui::ImportedRichText& text);
};

} // namespace tavlo
