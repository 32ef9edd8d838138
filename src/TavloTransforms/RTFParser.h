// Reads the RTF other programs put on the pasteboard into the rich text model: paragraphs with
// bold, italic and struck text, headings recognised by font size, lists from list markers,
// tables from rows and cells, and links from HYPERLINK fields.
//
// Everything else a document holds (font and colour tables, style sheets, pictures, headers,
// footnotes, ...) is read past and dropped. Reading never fails: any bytes give some list of
// blocks, possibly empty, and bytes without markup are one paragraph.
//
// The bytes come from other programs, so reading is one linear pass with bounded state: at most
// `maximumOpenGroups` groups are kept open; deeper groups are only counted, so that braces stay
// balanced, and everything inside them is dropped. A group shares its parent's link text rather
// than copying it, and each field's link target is found once, however often it is asked for.
//
// Usage: `Reader reader(bytes); reader.run(); blocks = reader.makeBlocks();`, once per reader.
#pragma once

#include "Platform/Text/CodePage.h"
#include "TavloTransforms/RichBlock.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::RTFParser {

inline constexpr std::size_t maximumOpenGroups = 1024;

enum class Destination { normal, skip, fieldInstruction, listText };

struct GroupState {
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool underline = false;
    std::int64_t fontSize = 24; // half-points
    Destination destination = Destination::normal;
    std::int64_t unicodeSkip = 1;
    std::shared_ptr<const std::string> link;
    std::optional<std::size_t> fieldIndex;
};

struct Run {
    std::string text;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    std::shared_ptr<const std::string> link;
    std::int64_t fontSize = 24;
    bool isBreak = false;
    // The rich text model has no underline; previews that show the document as styled text read it.
    bool underline = false;
};

struct Paragraph {
    std::vector<Run> runs;
    std::string listMarker;
    std::int64_t listLevel = 0;
    bool inTable = false;
};

// A finished paragraph, or a table row (cells of runs) when `isRow` holds.
struct Item {
    bool isRow = false;
    Paragraph paragraph;
    std::vector<std::vector<Run>> cells;
};

class Reader {
public:
    explicit Reader(std::string_view bytes);

    // Reads all bytes once.
    void run();
    // The blocks of the items read.
    std::vector<RichBlock> makeBlocks() const;
    // The paragraphs and table rows read, in order, with their styled runs.
    const std::vector<Item>& items() const { return items_; }

private:
    struct Field {
        std::string instruction;
        // The link target once asked for; cleared whenever the instruction grows.
        std::optional<std::shared_ptr<const std::string>> target;
    };

    GroupState& group() { return stack_.back(); }
    void openGroup();
    void closeGroup();
    void readPlainText();
    void readControl();
    void readHexadecimalByte();
    void handleControlWord(std::string_view word, std::optional<std::int64_t> parameter);
    void appendFallbackByte(char byte);
    void flushPendingBytes();
    void appendText(std::string_view text);
    void appendScalar(std::int64_t value);
    void appendLineBreak();
    void endParagraph();
    void endCell();
    void endRow();
    std::shared_ptr<const std::string> fieldTarget(std::size_t index);

    std::string_view bytes_;
    std::size_t index_ = 0;
    std::vector<GroupState> stack_;
    // Groups opened past `maximumOpenGroups` and not yet closed.
    std::size_t overflowDepth_ = 0;
    CodePage encoding_ = CodePage::windows1252();
    std::string pendingBytes_;
    std::int64_t skipCount_ = 0;
    std::vector<Field> fields_;
    Paragraph paragraph_;
    std::vector<Item> items_;
    std::vector<Run> cellRuns_;
    std::vector<std::vector<Run>> rowCells_;
    bool ignoreNextDestination_ = false;
    std::optional<std::uint32_t> pendingHighSurrogate_;
};

// The target of a field instruction "HYPERLINK ..." (quoted or the first word); none without one.
std::optional<std::string> hyperlinkTarget(std::string_view instruction);

// The blocks of an RTF document: a reader run once.
std::vector<RichBlock> blocks(std::string_view bytes);

} // namespace tavlo::RTFParser
