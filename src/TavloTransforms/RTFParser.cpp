// The reading pass of the RTF reader: bytes to paragraphs and table rows of styled runs. The
// blocks are made from them in RTFParserBlocks.cpp.
#include "TavloTransforms/RTFParser.h"

#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/ASCIICase.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/UTF8.h"
#include "TavloSupport/DecimalInteger.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <unordered_set>

namespace tavlo::RTFParser {

namespace {

// Control words whose group is dropped with everything in it.
bool isSkippedDestination(std::string_view word)
{
    // Built once, on the first call. The views point at string literals, so they stay valid for
    // the whole run. Matching is exact, case included. A word missing here still drops its group
    // when "\*" comes before it, see the last branch of handleControlWord.
    static const std::unordered_set<std::string_view> words{
        "fonttbl",
        "colortbl",
        "stylesheet",
        "info",
        "pict",
        "header",
        "footer",
        "headerl",
        "headerr",
        "headerf",
        "footerl",
        "footerr",
        "footerf",
        "listtable",
        "listoverridetable",
        "expandedcolortbl",
        "themedata",
        "colorschememapping",
        "latentstyles",
        "datastore",
        "xmlnstbl",
        "generator",
        "rsidtbl",
        "mmathPr",
        "pgdsctbl",
        "filetbl",
        "revtbl",
        "object",
        "shp",
        "shpinst",
        "nonshppict",
        "footnote",
        "annotation",
        "bkmkstart",
        "bkmkend",
        "xe",
        "tc",
        "txe",
        "atnid",
        "atnauthor",
        "author",
        "operator",
        "title",
        "subject",
        "keywords",
        "comment",
        "doccomm",
        "fldtype",
        "picprop",
        "blipuid",
        "panose",
        "falt",
    };
    return words.contains(word);
}

// "\ul" and its pattern words (dotted, double, wave, thick, ...); "\ulc" only colours the line and
// "\ulnone" ends it.
bool isUnderlineWord(std::string_view word)
{
    static constexpr std::string_view patterns[] = {
        "ul",    "uld",      "uldash",    "uldashd",    "uldashdd",  "uldb",       "ulhwave", "ulldash", "ulth",
        "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw",     "ulwave",
    };
    for (const std::string_view pattern : patterns)
        if (word == pattern)
            return true;
    return false;
}

bool isLetter(char byte)
{
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

// The bytes that end a stretch of plain text. They must be the same ones run() has its own cases
// for: if a byte counted here reached readPlainText from the default case, the stretch would be
// empty, index_ would not move and the loop would never end.
bool isSpecial(char byte)
{
    return byte == '\\' || byte == '{' || byte == '}' || byte == '\n' || byte == '\r';
}

std::optional<int> hexadecimalDigit(char byte)
{
    if (ASCIIBytes::isDigit(byte))
        return byte - '0';
    if (byte >= 'a' && byte <= 'f')
        return byte - 'a' + 10;
    if (byte >= 'A' && byte <= 'F')
        return byte - 'A' + 10;
    return std::nullopt;
}

// Two characters read as a base-16 byte the way a general integer parser takes them: two digits,
// or a sign and one digit ("+f" is 15, "-0" is 0, "-1" is not a byte).
std::optional<unsigned char> hexadecimalByte(char first, char second)
{
    const std::optional<int> low = hexadecimalDigit(second);
    if (!low)
        return std::nullopt;
    if (first == '+')
        return static_cast<unsigned char>(*low);
    if (first == '-')
        return *low == 0 ? std::optional<unsigned char>(0) : std::nullopt;
    const std::optional<int> high = hexadecimalDigit(first);
    if (!high)
        return std::nullopt;
    // Two digits: "e9" gives 14 * 16 + 9 = 233.
    return static_cast<unsigned char>(*high * 16 + *low);
}

// The isBreak mark, not the text, is what counts later: endCell drops marked runs at the end of a
// cell, and the block pass turns them into line break elements.
Run lineBreakRun(std::int64_t fontSize)
{
    return Run{"\n", false, false, false, nullptr, fontSize, true};
}

} // namespace

// The keyword may stand anywhere in the instruction and in any case. `HYPERLINK "a b" \o "tip"`
// gives `a b`, and `HYPERLINK page more` gives `page`. Empty quotes give an empty target, which is
// not the same as none.
std::optional<std::string> hyperlinkTarget(std::string_view instruction)
{
    constexpr std::string_view keyword = "hyperlink";
    std::size_t found = std::string_view::npos;
    // The length is added on the left because subtracting it from the size would wrap around for
    // an instruction shorter than the keyword.
    for (std::size_t start = 0; start + keyword.size() <= instruction.size(); ++start) {
        if (startsWithIgnoringASCIICase(instruction.substr(start), keyword)) {
            found = start;
            break;
        }
    }
    if (found == std::string_view::npos)
        return std::nullopt;
    const std::string_view rest = trimmedWhiteSpace(instruction.substr(found + keyword.size()));
    if (rest.starts_with('"')) {
        const std::size_t closing = rest.find('"', 1);
        // An opening quote that is never closed gives no target, rather than the rest of the
        // instruction.
        if (closing == std::string_view::npos)
            return std::nullopt;
        return std::string(rest.substr(1, closing - 1));
    }
    const std::size_t wordStart = rest.find_first_not_of(' ');
    if (wordStart == std::string_view::npos)
        return std::nullopt;
    const std::size_t wordEnd = rest.find(' ', wordStart);
    return std::string(rest.substr(wordStart, wordEnd == std::string_view::npos ? wordEnd : wordEnd - wordStart));
}

// Only a view is kept, so the bytes must outlive run(). The state pushed here is that of text
// outside any group; closeGroup never pops it, so group() always has an element to return.
Reader::Reader(std::string_view bytes) : bytes_(bytes)
{
    stack_.emplace_back();
}

void Reader::run()
{
    while (index_ < bytes_.size()) {
        const char byte = bytes_[index_];
        if (overflowDepth_ > 0) {
            // Too deep to keep: only the braces are followed, escaped ones excepted.
            if (byte == '{')
                ++overflowDepth_;
            else if (byte == '}')
                --overflowDepth_;
            // A backslash takes the next byte with it, so "\{" and "\}" do not change the depth.
            // At the end of the input this can step one past the last byte; the line after the
            // loop puts the index back.
            index_ += byte == '\\' ? 2 : 1;
            continue;
        }
        switch (byte) {
        // Line ends in the source are not text. Pending bytes are not flushed here, so the bytes
        // of one character written in hexadecimal across two lines are still decoded together.
        case '\n':
        case '\r':
            ++index_;
            break;
        case '\\':
            readControl();
            break;
        case '{':
            openGroup();
            break;
        case '}':
            closeGroup();
            break;
        default:
            readPlainText();
        }
    }
    index_ = bytes_.size();
    // What is still pending becomes text first, then the last paragraph is closed, since input
    // need not end in "\par". If it does, the extra paragraph is empty and makeBlocks adds no
    // block for it.
    flushPendingBytes();
    endParagraph();
}

void Reader::openGroup()
{
    // Text read so far must be added with the outer group's formatting and destination, so it is
    // flushed before the stack changes; closeGroup does the same before it pops.
    flushPendingBytes();
    // The stack holds the outermost state and up to maximumOpenGroups more. Past that the depth
    // goes from 0 to 1 here, and run() does the counting until it is back at 0. A kept group
    // starts as a copy of its parent, so popping it restores the parent's formatting.
    if (stack_.size() > maximumOpenGroups)
        ++overflowDepth_;
    else
        stack_.push_back(stack_.back());
    ++index_;
}

void Reader::closeGroup()
{
    flushPendingBytes();
    // A "}" without a matching "{" is passed over.
    if (stack_.size() > 1)
        stack_.pop_back();
    ++index_;
}

void Reader::readPlainText()
{
    flushPendingBytes();
    const std::size_t start = index_;
    while (index_ < bytes_.size() && !isSpecial(bytes_[index_]))
        ++index_;
    std::string_view stretch = bytes_.substr(start, index_ - start);
    const auto dropped = static_cast<std::size_t>(std::min<std::int64_t>(skipCount_, static_cast<std::int64_t>(stretch.size())));
    skipCount_ -= static_cast<std::int64_t>(dropped);
    stretch.remove_prefix(dropped);
    pendingBytes_.append(stretch);
}

void Reader::readControl()
{
    ++index_;
    if (index_ >= bytes_.size())
        return;
    const char first = bytes_[index_];
    if (isLetter(first)) {
        const std::size_t wordStart = index_;
        while (index_ < bytes_.size() && isLetter(bytes_[index_]))
            ++index_;
        const std::string_view word = bytes_.substr(wordStart, index_ - wordStart);
        const std::size_t wordEnd = index_;
        // The parameter is an optional "-" and digits directly after the word: "\fs28 Hi" is the
        // word "fs", the parameter 28 and the text "Hi".
        if (index_ < bytes_.size() && bytes_[index_] == '-')
            ++index_;
        while (index_ < bytes_.size() && ASCIIBytes::isDigit(bytes_[index_]))
            ++index_;
        std::optional<std::int64_t> parameter;
        if (index_ > wordEnd) {
            // If the characters do not read as an integer, the index returns to the end of the
            // word: the word is handled without a parameter and the characters are read as text.
            parameter = decimalInteger(bytes_.substr(wordEnd, index_ - wordEnd));
            if (!parameter)
                index_ = wordEnd;
        }
        // One space ends a control word and belongs to it; a second one is text.
        if (index_ < bytes_.size() && bytes_[index_] == ' ')
            ++index_;
        handleControlWord(word, parameter);
        return;
    }
    ++index_;
    switch (first) {
    // A backslash before a line end acts as "\par". For CR LF the CR ends the paragraph here and
    // run() skips the LF.
    case '\n':
    case '\r':
        flushPendingBytes();
        endParagraph();
        break;
    case '\'':
        readHexadecimalByte();
        break;
    case '*':
        // Only noted here; the next control word uses it up, whatever that word is.
        ignoreNextDestination_ = true;
        break;
    case '-':
        break;
    case '_':
        // Pending bytes come earlier in the document, so they must become text before this
        // character is appended.
        flushPendingBytes();
        appendText("\u2011");
        break;
    case '~':
        flushPendingBytes();
        appendText("\u00A0");
        break;
    default:
        // Escaped backslashes and braces arrive here and stand for themselves, as does any symbol
        // without a case above.
        appendFallbackByte(first);
    }
}

void Reader::readHexadecimalByte()
{
    // With fewer than two characters left, or two that are no byte, nothing more is consumed and
    // they are read as ordinary input.
    if (bytes_.size() - index_ < 2)
        return;
    const std::optional<unsigned char> value = hexadecimalByte(bytes_[index_], bytes_[index_ + 1]);
    if (!value)
        return;
    index_ += 2;
    appendFallbackByte(static_cast<char>(*value));
}

// A byte of 8-bit text given by a control symbol or in hexadecimal: dropped while fallback
// characters of a Unicode character are still due.
void Reader::appendFallbackByte(char byte)
{
    if (skipCount_ > 0) {
        --skipCount_;
        return;
    }
    pendingBytes_.push_back(byte);
}

void Reader::handleControlWord(std::string_view word, std::optional<std::int64_t> parameter)
{
    const bool ignoreDestination = ignoreNextDestination_;
    ignoreNextDestination_ = false;
    // Earlier bytes must be decoded and styled before this word changes the encoding, the
    // formatting or the destination.
    flushPendingBytes();
    GroupState& state = group();
    // For switches such as "\b": no parameter or a nonzero one turns the style on, 0 turns it off.
    const bool on = !parameter || *parameter != 0;

    if (word == "ansicpg") {
        // An unknown code page leaves the current encoding in place. The encoding belongs to the
        // reader, not to the group, so closing a group does not restore it.
        if (parameter && *parameter >= 0 && *parameter <= 4'294'967'295)
            if (const std::optional<CodePage> page = CodePage::windows(*parameter))
                encoding_ = *page;
    } else if (word == "mac") {
        encoding_ = CodePage::macRoman();
    } else if (word == "fldinst") {
        // Groups nested inside inherit both the destination and the index, so their text goes to
        // the same instruction. This branch comes before the skipping one, so the usual "\*"
        // before "\fldinst" does not drop the instruction.
        state.destination = Destination::fieldInstruction;
        fields_.emplace_back();
        state.fieldIndex = fields_.size() - 1;
    } else if (word == "fldrslt") {
        // In `{\field{\*\fldinst ...}{\fldrslt ...}}` the index was set in a sibling group and
        // went away with it, so the result takes the field opened last. The group's own index wins
        // when it has one.
        std::optional<std::size_t> field = state.fieldIndex;
        if (!field && !fields_.empty())
            field = fields_.size() - 1;
        if (field)
            state.link = fieldTarget(*field);
        if (state.destination == Destination::fieldInstruction)
            state.destination = Destination::normal;
    } else if (word == "field") {
        // Forgets an index inherited from an enclosing field, so that this field's result does not
        // take the outer link.
        state.fieldIndex.reset();
    } else if (word == "listtext" || word == "pntext") {
        state.destination = Destination::listText;
        paragraph_.listMarker.clear();
    } else if (word == "par" || word == "sect" || word == "page") {
        endParagraph();
    } else if (word == "line") {
        appendLineBreak();
    } else if (word == "tab") {
        appendText("\t");
    } else if (word == "cell" || word == "nestcell") {
        endCell();
    } else if (word == "row" || word == "nestrow") {
        endRow();
    } else if (word == "intbl") {
        // Kept with the paragraph rather than the group: it outlasts "\par" and closing braces,
        // until "\pard" or the end of the row.
        paragraph_.inTable = true;
    } else if (word == "pard") {
        paragraph_.listLevel = 0;
        paragraph_.inTable = false;
    } else if (word == "ilvl" || word == "levelnfc") {
        paragraph_.listLevel = parameter.value_or(0);
    } else if (word == "plain") {
        state.bold = state.italic = state.strike = state.underline = false;
        state.fontSize = 24;
    } else if (word == "b") {
        state.bold = on;
    } else if (word == "i") {
        state.italic = on;
    } else if (word == "strike" || word == "striked") {
        state.strike = on;
    } else if (isUnderlineWord(word)) {
        state.underline = on;
    } else if (word == "ulnone") {
        state.underline = false;
    } else if (word == "fs") {
        state.fontSize = parameter.value_or(24);
    } else if (word == "uc") {
        state.unicodeSkip = parameter ? std::max<std::int64_t>(*parameter, 0) : 1;
    } else if (word == "u") {
        if (!parameter)
            return;
        std::int64_t value = *parameter;
        // Values above 32,767 are written as negative 16-bit numbers: -10179 is 65,536 - 10,179 =
        // 55,357, or 0xD83D.
        if (value < 0)
            value += 65'536;
        if (value < 0 || value > 4'294'967'295)
            return;
        appendScalar(value);
        // Set, not added to, so a count left from an earlier character is replaced. It is also set
        // when appendScalar only stores half of a surrogate pair, because each half has its own
        // fallback.
        skipCount_ = group().unicodeSkip;
    } else if (word == "emdash") {
        appendText("\u2014");
    } else if (word == "endash") {
        appendText("\u2013");
    } else if (word == "bullet") {
        appendText("\u2022");
    } else if (word == "lquote") {
        appendText("\u2018");
    } else if (word == "rquote") {
        appendText("\u2019");
    } else if (word == "ldblquote") {
        appendText("\u201C");
    } else if (word == "rdblquote") {
        appendText("\u201D");
    } else if (word == "emspace") {
        appendText("\u2003");
    } else if (word == "enspace") {
        // Reached only by words no branch above handles. Inside a field instruction such words are
        // passed over without dropping the group, which would lose the rest of the link target.
        appendText("\u2002");
    } else if ((ignoreDestination || isSkippedDestination(word)) && state.destination != Destination::fieldInstruction) {
        state.destination = Destination::skip;
    }
}

std::shared_ptr<const std::string> Reader::fieldTarget(std::size_t index)
{
    Field& field = fields_[index];
    // Two levels of "nothing": an empty optional means the target has not been looked for, a null
    // pointer inside it means the instruction holds no link. Without the difference, an
    // instruction with no link would be searched on every request.
    if (!field.target) {
        std::optional<std::string> target = hyperlinkTarget(field.instruction);
        field.target = target ? std::make_shared<const std::string>(std::move(*target)) : nullptr;
    }
    return *field.target;
}

void Reader::flushPendingBytes()
{
    // Returning early keeps flushes with nothing pending, which are frequent, from adding empty
    // runs.
    if (pendingBytes_.empty())
        return;
    std::optional<std::string> text = encoding_.decode(pendingBytes_);
    // Bytes the current encoding cannot decode are read as UTF-8 with repairs instead, so the text
    // is not lost as a whole.
    if (!text)
        text = repairedUTF8(pendingBytes_);
    pendingBytes_.clear();
    appendText(*text);
}

void Reader::appendScalar(std::int64_t value)
{
    const bool isLowSurrogate = value >= 0xDC00 && value <= 0xDFFF;
    if (isLowSurrogate && pendingHighSurrogate_) {
        const std::int64_t high = *pendingHighSurrogate_;
        pendingHighSurrogate_.reset();
        std::string text;
        appendUTF8(text, static_cast<char32_t>(0x10000 + (high - 0xD800) * 0x400 + (value - 0xDC00)));
        appendText(text);
        return;
    }
    if (value >= 0xD800 && value <= 0xDBFF) {
        pendingHighSurrogate_ = static_cast<std::uint32_t>(value);
        return;
    }
    // A stored high half not followed by a low one is dropped here, as are a low half on its own
    // and values past the last code point; none of them can be written as UTF-8.
    pendingHighSurrogate_.reset();
    if (isLowSurrogate || value > 0x10FFFF)
        return;
    std::string text;
    appendUTF8(text, static_cast<char32_t>(value));
    appendText(text);
}

void Reader::appendText(std::string_view text)
{
    GroupState& state = group();
    switch (state.destination) {
    case Destination::normal: {
        std::vector<Run>& runs = paragraph_.inTable ? cellRuns_ : paragraph_.runs;
        runs.push_back(Run{std::string(text), state.bold, state.italic, state.strike, state.link, state.fontSize, false, state.underline});
        break;
    }
    case Destination::skip:
        break;
    case Destination::fieldInstruction:
        if (state.fieldIndex) {
            Field& field = fields_[*state.fieldIndex];
            field.instruction.append(text);
            // A target found from the shorter instruction no longer holds, so fieldTarget must
            // search again.
            field.target.reset();
        }
        break;
    case Destination::listText:
        paragraph_.listMarker.append(text);
        break;
    }
}

void Reader::appendLineBreak()
{
    if (group().destination != Destination::normal)
        return;
    (paragraph_.inTable ? cellRuns_ : paragraph_.runs).push_back(lineBreakRun(group().fontSize));
}

void Reader::endParagraph()
{
    // Inside a table the end of a paragraph is only a line break in the current cell; the item is
    // made by endRow.
    if (paragraph_.inTable) {
        cellRuns_.push_back(lineBreakRun(24));
        return;
    }
    Item item;
    item.paragraph.runs = std::move(paragraph_.runs);
    item.paragraph.listMarker = std::move(paragraph_.listMarker);
    // The level is copied and not reset, so the following paragraphs keep it until "\pard" or
    // another level word.
    item.paragraph.listLevel = paragraph_.listLevel;
    items_.push_back(std::move(item));
    paragraph_.runs.clear();
    paragraph_.listMarker.clear();
}

void Reader::endCell()
{
    // Breaks left by "\par" just before the cell's end would show as blank lines. A cell left
    // empty is still added, so later cells keep their column.
    while (!cellRuns_.empty() && cellRuns_.back().isBreak)
        cellRuns_.pop_back();
    rowCells_.push_back(std::move(cellRuns_));
    cellRuns_.clear();
}

void Reader::endRow()
{
    // Takes in a last cell whose text was not closed by "\cell".
    if (!cellRuns_.empty())
        endCell();
    if (!rowCells_.empty()) {
        Item item;
        item.isRow = true;
        item.cells = std::move(rowCells_);
        items_.push_back(std::move(item));
    }
    rowCells_.clear();
    // Text after the row is outside the table until the next "\intbl".
    paragraph_.inTable = false;
}

std::vector<RichBlock> blocks(std::string_view bytes)
{
    Reader reader(bytes);
    reader.run();
    return reader.makeBlocks();
}

} // namespace tavlo::RTFParser
