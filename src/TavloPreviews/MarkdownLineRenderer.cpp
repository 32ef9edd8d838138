/*
 * Sorts a line by its first characters into heading, list item or plain text, and appends the
 * result to a text the caller builds up line by line. The inline content goes through the Markdown
 * parser, whose tree of elements is then walked recursively, each level handing its attributes
 * down. Text must have passed through preparedText before it is cut into lines for appendLine.
 */
#include "TavloPreviews/MarkdownLineRenderer.h"

#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/Normalization.h"
#include "TavloTransforms/CharacterView.h"
#include "TavloTransforms/MarkdownParser.h"
#include "TavloTransforms/RichInline.h"

namespace tavlo::MarkdownLineRenderer {

namespace {

using Attributes = ui::AttributedText::Attributes;

constexpr std::string_view bullet = "\u2022 ";

// Each element works on its own copy of the attributes, so strong inside emphasis carries both
// intents while the siblings after it carry neither.
void appendInlines(ui::AttributedText& rendered, const std::vector<RichInline>& inlines, const Attributes& attributes)
{
    for (const RichInline& element : inlines) {
        Attributes inner = attributes;
        switch (element.kind()) {
        case RichInline::Kind::text:
            rendered.append(element.string(), attributes);
            break;
        case RichInline::Kind::code:
            inner.intents.code = true;
            rendered.append(element.string(), inner);
            break;
        case RichInline::Kind::strong:
            inner.intents.strong = true;
            appendInlines(rendered, element.children(), inner);
            break;
        case RichInline::Kind::emphasis:
            inner.intents.emphasis = true;
            appendInlines(rendered, element.children(), inner);
            break;
        case RichInline::Kind::strike:
            inner.intents.strikethrough = true;
            appendInlines(rendered, element.children(), inner);
            break;
        case RichInline::Kind::link:
            inner.link = element.url();
            appendInlines(rendered, element.children(), inner);
            break;
        case RichInline::Kind::image:
            // The alt text takes the surrounding attributes, so an image inside strong text reads
            // as bold.
            rendered.append(element.alt(), attributes);
            break;
        case RichInline::Kind::lineBreak:
            rendered.append("\n", attributes);
            break;
        }
    }
}

ui::AttributedText inlineRendering(std::string_view content)
{
    const SegmentedText segmented(content);
    ui::AttributedText rendered;
    appendInlines(rendered, MarkdownParser::parseInlines(CharacterView(segmented), 0), Attributes{});
    return rendered;
}

} // namespace

std::string preparedText(std::string_view text)
{
    // ASCII is already composed and well formed, so it is copied without normalising.
    return ASCIIBytes::isASCII(text) ? std::string(text) : normalized(text, NormalizationForm::nfc);
}

void appendLine(ui::AttributedText& rendered, std::string_view line)
{
    // A line of spaces alone, or an empty one, finds nothing; the minimum turns that into the
    // line's size and leaves rest empty.
    const std::size_t indent = std::min(line.find_first_not_of(' '), line.size());
    const std::string_view rest = line.substr(indent);
    const std::size_t hashes = std::min(rest.find_first_not_of('#'), rest.size());
    // For "## Plan" hashes is 2 and the content starts at 3; "#Plan" and seven hashes fall through
    // as ordinary text. The size is tested before the byte after the hashes is read.
    if (hashes >= 1 && hashes <= 6 && rest.size() > hashes && rest[hashes] == ' ') {
        // A heading is bold as a whole, whatever intents its inline text had.
        Attributes heading;
        heading.intents.strong = true;
        rendered.append(inlineRendering(rest.substr(hashes + 1)).text, heading);
        return;
    }
    const bool isListItem = rest.size() >= 2 && (rest[0] == '-' || rest[0] == '*' || rest[0] == '+') && rest[1] == ' ';
    if (isListItem) {
        // The indent is kept, unlike a heading's, and the marker is swapped before parsing: "  -
        // milk" is parsed as two spaces, the bullet and "milk".
        std::string content(indent, ' ');
        content += bullet;
        content += rest.substr(2);
        rendered.append(inlineRendering(content));
        return;
    }
    rendered.append(inlineRendering(line));
}

} // namespace tavlo::MarkdownLineRenderer
