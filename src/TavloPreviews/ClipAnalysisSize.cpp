/*
 * Estimates an analysis's heap use by walking the fields that are present. Two helpers price a
 * string and a vector's own buffer, the walkers for lines, JSON, tables and styled text build on
 * them, and the last function sums the results. A vector's buffer already covers the element
 * objects inside it, so a walker adds just what the elements own beyond themselves. Nothing is
 * remembered between calls, so the cost of a call grows with the analysis.
 */
#include "TavloPreviews/ClipAnalysisSize.h"

#include "TavloPreviews/ClipAnalysis.h"

namespace tavlo {
namespace {

// Short strings live inside the string object itself.
constexpr std::size_t inlineStringCapacity = 15;
// A shared payload: its control block with the variant it holds.
constexpr std::int64_t jsonPayloadBytes = 64;

// A capacity of 15 or less counts as 0; above that the terminating null adds one, so a capacity of
// 30 counts as 31.
std::int64_t stringBytes(const std::string& text)
{
    return text.capacity() > inlineStringCapacity ? static_cast<std::int64_t>(text.capacity() + 1) : 0;
}

// Spare slots take memory too, hence capacity and not size.
template <typename Element> std::int64_t vectorBytes(const std::vector<Element>& elements)
{
    return static_cast<std::int64_t>(elements.capacity() * sizeof(Element));
}

std::int64_t linesBytes(const std::vector<SyntaxRun::Line>& lines)
{
    std::int64_t bytes = vectorBytes(lines);
    for (const SyntaxRun::Line& line : lines) {
        bytes += vectorBytes(line);
        for (const SyntaxRun& run : line)
            bytes += stringBytes(run.text);
    }
    return bytes;
}

// Recurses once per nesting level, so stack use follows the depth of the JSON. An array of two
// short numbers counts 64, plus its buffer, plus 64 for each number.
std::int64_t nodeBytes(const previews::JSONNode& node)
{
    using Kind = previews::JSONNode::Kind;
    switch (node.kind()) {
    case Kind::object: {
        std::int64_t bytes = jsonPayloadBytes + vectorBytes(node.members());
        for (const previews::JSONMember& member : node.members())
            bytes += stringBytes(member.key) + nodeBytes(member.value);
        return bytes;
    }
    case Kind::array: {
        std::int64_t bytes = jsonPayloadBytes + vectorBytes(node.elements());
        for (const previews::JSONNode& element : node.elements())
            bytes += nodeBytes(element);
        return bytes;
    }
    case Kind::string:
    case Kind::number:
        return jsonPayloadBytes + stringBytes(node.text());
    case Kind::bool_:
    case Kind::null:
        // These own nothing beyond the slot that their parent's buffer already counts.
        return 0;
    }
    return 0;
}

std::int64_t tableBytes(const CSVTable& table)
{
    std::int64_t bytes = vectorBytes(table.rows);
    for (const std::vector<std::string>& row : table.rows) {
        bytes += vectorBytes(row);
        for (const std::string& field : row)
            bytes += stringBytes(field);
    }
    return bytes;
}

std::int64_t attributedBytes(const ui::AttributedText& text)
{
    std::int64_t bytes = stringBytes(text.text) + vectorBytes(text.runs);
    for (const ui::AttributedText::Run& run : text.runs)
        if (run.attributes.link)
            bytes += stringBytes(*run.attributes.link);
    return bytes;
}

} // namespace

std::int64_t approximateHeapBytes(const ClipAnalysis& analysis)
{
    std::int64_t bytes = 0;
    // The list holds addresses because a braced list of the optionals themselves would copy the
    // line vectors.
    for (const auto* lines : {&analysis.code, &analysis.jwtHeader, &analysis.jwtPayload})
        if (*lines)
            bytes += linesBytes(**lines);
    // The root is read only after a valid parse; a failed one adds nothing.
    if (analysis.json && analysis.json->isValid())
        bytes += nodeBytes(analysis.json->root());
    if (analysis.csv)
        bytes += tableBytes(*analysis.csv);
    if (analysis.markdown)
        bytes += attributedBytes(*analysis.markdown);
    if (analysis.jwt) {
        bytes += nodeBytes(analysis.jwt->header) + nodeBytes(analysis.jwt->payload);
        for (const auto* claim : {&analysis.jwt->algorithm, &analysis.jwt->subject, &analysis.jwt->issuer})
            if (*claim)
                bytes += stringBytes(**claim);
    }
    return bytes;
}

} // namespace tavlo
