// Line splitting by bytes. Every line break is a whole character of its own (no combining mark
// can join a control or separator character), so finding them in the UTF-8 bytes cuts exactly
// where a walk over characters would.
#include "TavloTransforms/LineSplit.h"

namespace tavlo {

namespace {

constexpr std::string_view lineFeed = "\n";
constexpr std::string_view carriageReturnLineFeed = "\r\n";

// The byte length of the line break that starts at `offset`, or 0 when none does.
std::size_t lineBreakLength(std::string_view text, std::size_t offset)
{
    const auto byte = static_cast<unsigned char>(text[offset]);
    if (byte == '\n')
        return 1;
    if (byte == '\r')
        return offset + 1 < text.size() && text[offset + 1] == '\n' ? 2 : 1;
    const std::string_view rest = text.substr(offset);
    if (rest.starts_with("\xC2\x85"))
        return 2;
    if (rest.starts_with("\xE2\x80\xA8") || rest.starts_with("\xE2\x80\xA9"))
        return 3;
    return 0;
}

template <typename Line> std::string joined(const LineSplit& split, std::span<const Line> lines)
{
    std::size_t size = (lines.size() + 1) * split.separator.size();
    for (const Line& line : lines)
        size += line.size();
    std::string text;
    text.reserve(size);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (index > 0)
            text += split.separator;
        text += lines[index];
    }
    if (split.endsWithLineBreak)
        text += split.separator;
    return text;
}

} // namespace

std::string LineSplit::reassembled(std::span<const std::string_view> processed) const
{
    return joined(*this, processed);
}

std::string LineSplit::reassembled(std::span<const std::string> processed) const
{
    return joined(*this, processed);
}

LineSplit splitLines(std::string_view text)
{
    LineSplit split;
    split.separator = text.find(carriageReturnLineFeed) != std::string_view::npos ? carriageReturnLineFeed : lineFeed;
    std::size_t lineStart = 0;
    std::size_t offset = 0;
    while (offset < text.size()) {
        // Only these four lead bytes can start a line break; skipping the rest keeps the walk cheap.
        const char byte = text[offset];
        if (byte != '\n' && byte != '\r' && byte != '\xC2' && byte != '\xE2') {
            ++offset;
            continue;
        }
        const std::size_t length = lineBreakLength(text, offset);
        if (length == 0) {
            ++offset;
            continue;
        }
        split.lines.push_back(text.substr(lineStart, offset - lineStart));
        offset += length;
        lineStart = offset;
    }
    split.endsWithLineBreak = !text.empty() && lineStart == text.size();
    if (!split.endsWithLineBreak)
        split.lines.push_back(text.substr(lineStart));
    return split;
}

} // namespace tavlo
