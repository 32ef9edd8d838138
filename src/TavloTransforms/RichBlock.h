// One block of a rich text document: paragraphs, headings, lists, quotes, code blocks, tables and
// rules, holding inline content (RichInline.h).
//
// The model holds only what the writers can express: no fonts, colours, alignment or header rows,
// and images only by reference. It lives while one conversion runs; nothing stores it. Like
// RichInline a value shares an immutable node, and equality is structural.
#pragma once

#include "TavloTransforms/RichInline.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class RichBlock {
public:
    enum class Kind { paragraph, heading, list, quote, code, table, rule };

    using Inlines = std::vector<RichInline>;
    // Each item of a list is a list of blocks, which may hold further lists.
    using ListItem = std::vector<RichBlock>;
    // A table is rows of cells; rows need not have the same number of cells.
    using TableRow = std::vector<Inlines>;

    static RichBlock paragraph(Inlines inlines);
    // The readers give levels 1 to 6; the writers force any other level into that range.
    static RichBlock heading(std::int64_t level, Inlines inlines);
    // `start` is the number of the first item (1 when the source names none; may be 0 or negative).
    static RichBlock list(bool ordered, std::int64_t start, std::vector<ListItem> items);
    static RichBlock quote(std::vector<RichBlock> blocks);
    // The text keeps its line breaks and indentation exactly; an absent language differs from an
    // empty one.
    static RichBlock code(std::string text, std::optional<std::string> language);
    static RichBlock table(std::vector<TableRow> rows);
    static RichBlock rule();

    Kind kind() const { return kind_; }

    // Of a paragraph or heading.
    const Inlines& inlines() const;
    std::int64_t level() const;
    bool ordered() const;
    std::int64_t start() const;
    const std::vector<ListItem>& items() const;
    // Of a quote.
    const std::vector<RichBlock>& blocks() const;
    // Of a code block.
    const std::string& codeText() const;
    const std::optional<std::string>& language() const;
    const std::vector<TableRow>& rows() const;

    friend bool operator==(const RichBlock& left, const RichBlock& right);

private:
    struct Node;

    RichBlock(Kind kind, std::shared_ptr<const Node> node) : kind_(kind), node_(std::move(node)) { }

    Kind kind_;
    std::shared_ptr<const Node> node_;
};

} // namespace tavlo
