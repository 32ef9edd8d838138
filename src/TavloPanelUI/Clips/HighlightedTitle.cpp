/*
 * Marks the query's matches in a title by copying the text into attributed runs, plain and
 * highlighted in turn. Without a match the title stays plain text, and both kinds get the same
 * font, colour and one-line limit.
 */
#include "TavloPanelUI/Clips/HighlightedTitle.h"

#include "Platform/UI/Text/AttributedText.h"
#include "Platform/UI/Text/StyledText.h"
#include "Platform/UI/Text/Text.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironmentTraits.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPreviews/MatchRanges.h"

namespace tavlo {

ui::View HighlightedTitle::body(ui::Context& context) const
{
    const std::vector<MatchRange> ranges = MatchRanges::ranges(MatchRanges::terms(query), text);
    ui::View title;
    if (ranges.empty()) {
        title = ui::Text(text);
    } else {
        ui::AttributedText marked;
        ui::AttributedText::Attributes highlight;
        highlight.background = TavloColor::highlightMatch().resolve(context);
        highlight.intents.strong = TavloEnvironmentTraits(context).isIncreasedContrast();
        std::size_t written = 0;
        for (const MatchRange& range : ranges) {
            // `written` is the end of what has been copied. A range starting before it would
            // repeat text and make the length below wrap around: after 0 to 3, a range 2 to 5 is
            // skipped. Empty ranges and those past the end are skipped too.
            if (range.begin < written || range.end > text.size() || range.begin >= range.end)
                continue;
            marked.append(std::string_view(text).substr(written, range.begin - written));
            marked.append(std::string_view(text).substr(range.begin, range.end - range.begin), highlight);
            written = range.end;
        }
        marked.append(std::string_view(text).substr(written));
        title = ui::Text(std::move(marked));
    }
    return title.modifier(tavloFont(style)).foregroundStyle(color).lineLimit(1).truncationMode(truncation);
}

} // namespace tavlo
