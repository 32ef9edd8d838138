// The dispatcher, the JSON branch and the scan window.
#include "TavloDetection/StructuredShape.h"

#include "Platform/Text/UTF8.h"
#include "TavloDetection/JSONScanner.h"

#include <algorithm>

namespace tavlo {

namespace {

constexpr std::size_t quickTestWindow = 64;
constexpr std::string_view quickTestValueStarts = "\"{[0123456789-tfn]";
constexpr std::size_t keyQuoteProbe = 4096;
constexpr std::size_t scanWindowBytes = 8192;

} // namespace

std::optional<StructuredShape> StructuredShape::detect(std::string_view text, std::int64_t limit)
{
    if (text.empty())
        return std::nullopt;
    // The first and last bytes are taken as they stand, so a brace after a leading space does not
    // frame the text. A framed text that its branch does not recognise falls through to the window
    // tests.
    const char first = text.front();
    const char last = text.back();
    if (first == '<') {
        if (last == '>') {
            if (std::optional<StructuredShape> markup = detectMarkup(text, limit))
                return markup;
        }
    } else if ((first == '[' && last == ']') || (first == '{' && last == '}')) {
        if (std::optional<StructuredShape> json = detectJSON(text, limit))
            return json;
    }

    const std::string window = scanWindow(text);
    // YAML goes first, so a text that would pass both tests is reported as YAML.
    if (looksLikeYAML(window))
        return StructuredShape{YAML{}};
    if (std::optional<std::string> delimiter = csvDelimiter(window))
        return StructuredShape{CSV{std::move(*delimiter)}};
    return std::nullopt;
}

std::optional<StructuredShape> StructuredShape::detectJSON(std::string_view text, std::int64_t limit)
{
    if (text.empty())
        return std::nullopt;
    // Anything but "{" counts as an array, which relies on the caller having checked the framing.
    const std::string root = text.front() == '{' ? "object" : "array";
    if (exceeds(text, limit)) {
        // Too long to validate: a value must start within the first bytes after the opening one.
        const std::string_view look = text.substr(1, quickTestWindow);
        // Skips spaces and the control bytes from tab to carriage return: "[  12, ..." stops at
        // "1" and passes, "[draft ..." stops at "d" and does not.
        const auto value = std::ranges::find_if(look, [](char byte) { return byte != ' ' && (byte < '\t' || byte > '\r'); });
        if (value != look.end() && quickTestValueStarts.find(*value) != std::string_view::npos)
            return StructuredShape{JSON{root}};
        return std::nullopt;
    }
    if (JSONScanner::isValid(text))
        return StructuredShape{JSON{root}};
    // Tells broken JSON from other bracketed text: {"a": 1,} holds a key's closing quote and
    // colon, while "[see notes]" does not and goes on to the window tests in detect.
    const std::string_view probe = text.substr(0, keyQuoteProbe);
    if (probe.find("\":") != std::string_view::npos || probe.find("\" :") != std::string_view::npos)
        return StructuredShape{InvalidJSON{}};
    return std::nullopt;
}

std::string StructuredShape::scanWindow(std::string_view text)
{
    if (text.size() > scanWindowBytes) {
        // The cut can fall inside a line or a character. Going back to the last line feed drops
        // the partial row, which could upset the table test's equal counts; without a feed the
        // whole window stays and the repair handles a split character.
        text = text.substr(0, scanWindowBytes);
        if (const std::size_t lastFeed = text.rfind('\n'); lastFeed != std::string_view::npos)
            text = text.substr(0, lastFeed);
    }
    return repairedUTF8(text);
}

// The views point into window, which must outlive them. The limit counts kept lines only, and a
// line of spaces is kept.
std::vector<std::string_view> StructuredShape::windowLines(std::string_view window, std::size_t most)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < window.size() && lines.size() < most) {
        const std::size_t end = std::min(window.find('\n', start), window.size());
        std::string_view line = window.substr(start, end - start);
        start = end + 1;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

} // namespace tavlo
