// The inline parser: plain text, backslash escapes, code spans, autolinks, links, images,
// emphasis, strong emphasis and strikethrough, over the characters of one line's worth of text.
//
// Three scans would restart at every opener if written as they read: the search for the run that
// closes a code span, the bracket walk that finds the end of a link label, and the search for the
// delimiter that closes an emphasis span (so a line of "[" or of "*a " runs would cost the square
// of its length). The answers depend only on the position a scan starts from, and walks from
// different openers meet the same positions, so each parse keeps them: backtick runs are indexed
// by length once per line, and the bracket walk, the destination scan and the closer search
// memoise every position they pass with the answer found from it.
#include "TavloTransforms/MarkdownParser.h"

#include "Platform/Text/CharacterClasses.h"
#include "Platform/Text/GeneralCategories.h"
#include "TavloTransforms/MarkdownPatterns.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <optional>
#include <unordered_map>

namespace tavlo::MarkdownParser {

namespace {

// Room for the inlines of a typical line, kept from the start so the list seldom grows.
constexpr std::size_t typicalInlineCount = 8;
constexpr std::int32_t unknown = -2;
constexpr std::int32_t nowhere = -1;
// Walks keep no answers until those of one parse have taken as many steps as it has characters:
// on ordinary text every walk is short and a table would cost more than it saves, while on text
// built to make walks restart from every opener the table is in place after one pass's work.
constexpr std::size_t stepsPerCharacterBeforeMemoising = 1;

// The backtick runs of a whole line, by length, with positions counted in the line's text, so
// that the nested parses of labels and emphasised spans share them. A run never crosses the edge
// of a nested part: such parts end at "]" or at an emphasis delimiter.
class BacktickRuns {
public:
    explicit BacktickRuns(const CharacterView& line)
    {
        for (std::size_t index = 0; index < line.size();) {
            const std::size_t length = line.runLength(index, '`');
            if (length == 0) {
                ++index;
                continue;
            }
            startsByLength_[length].push_back(line.origin() + index);
            index += length;
        }
    }

    // The start of the first run of exactly `length` backticks that starts at `from` or later and
    // ends by `end`.
    std::optional<std::size_t> firstRun(std::size_t length, std::size_t from, std::size_t end) const
    {
        const auto runs = startsByLength_.find(length);
        if (runs == startsByLength_.end())
            return std::nullopt;
        const auto found = std::lower_bound(runs->second.begin(), runs->second.end(), from);
        if (found == runs->second.end() || *found + length > end)
            return std::nullopt;
        return *found;
    }

private:
    std::unordered_map<std::size_t, std::vector<std::size_t>> startsByLength_;
};

// What the parses of one line share.
struct LineContext {
    CharacterView line;
    std::optional<BacktickRuns> backtickRuns;

    const BacktickRuns& runs()
    {
        if (!backtickRuns)
            backtickRuns.emplace(line);
        return *backtickRuns;
    }
};

struct CodeSpan {
    std::string code;
    std::size_t end;
};

struct Link {
    std::vector<RichInline> label;
    std::string destination;
    std::size_t end;
};

struct Span {
    RichInline element;
    std::size_t end;
};

// One parse of a run of characters at one depth, into a sink that may already hold inlines.
class InlineParse {
public:
    InlineParse(const CharacterView& characters, int depth, LineContext& line, InlineSink& sink)
        : characters_(characters), depth_(depth), line_(line), sink_(sink), pending_(sink.pendingText)
    {
    }

    void run()
    {
        std::size_t position = 0;
        while (position < characters_.size())
            position = step(position);
    }

private:
    // Applies the first rule that fits at the position; gives the position after it.
    std::size_t step(std::size_t position)
    {
        const CharacterView& c = characters_;
        if (c.is(position, '\\')) {
            if (position + 1 < c.size() && isPunctuationOrSymbol(position + 1)) {
                pending_ += c[position + 1];
                return position + 2;
            }
            pending_ += '\\';
            return position + 1;
        }
        if (c.is(position, '`')) {
            if (std::optional<CodeSpan> span = codeSpan(position)) {
                append(RichInline::code(std::move(span->code)));
                return span->end;
            }
            return addRun(position, '`');
        }
        if (c.is(position, '<'))
            return autolinkOrText(position);
        if (c.is(position, '!') && c.is(position + 1, '[')) {
            if (std::optional<Link> found = link(position + 1)) {
                std::string alt;
                for (const RichInline& element : found->label)
                    appendPlainText(element, alt);
                append(RichInline::image(std::move(found->destination), std::move(alt)));
                return found->end;
            }
            pending_ += '!';
            return position + 1;
        }
        if (c.is(position, '[')) {
            if (std::optional<Link> found = link(position)) {
                append(RichInline::link(std::move(found->destination), std::move(found->label)));
                return found->end;
            }
            pending_ += '[';
            return position + 1;
        }
        for (const char delimiter : {'*', '_', '~'}) {
            if (!c.is(position, delimiter))
                continue;
            if (std::optional<Span> span = emphasis(position)) {
                append(std::move(span->element));
                return span->end;
            }
            // A failed run is consumed whole: "**" is not tried again as "*".
            return addRun(position, delimiter);
        }
        std::size_t end = position + 1;
        while (end < c.size() && !mayStartConstructAt(end))
            ++end;
        pending_ += c.bytes(position, end);
        return end;
    }

    bool mayStartConstructAt(std::size_t index) const
    {
        const std::string_view character = characters_[index];
        if (character.size() != 1)
            return false;
        switch (character.front()) {
        case '\\':
        case '`':
        case '<':
        case '!':
        case '[':
        case '*':
        case '_':
        case '~':
            return true;
        default:
            return false;
        }
    }

    std::size_t addRun(std::size_t position, char character)
    {
        const std::size_t end = position + characters_.runLength(position, character);
        pending_ += characters_.bytes(position, end);
        return end;
    }

    void append(RichInline element)
    {
        sink_.flush();
        sink_.inlines.push_back(std::move(element));
    }

    // The inlines of a part of these characters, parsed one level deeper.
    std::vector<RichInline> nestedInlines(const CharacterView& part)
    {
        InlineSink sink;
        sink.inlines.reserve(typicalInlineCount);
        InlineParse(part, depth_ + 1, line_, sink).run();
        sink.flush();
        return std::move(sink.inlines);
    }

    bool isPunctuationOrSymbol(std::size_t index) const
    {
        const char32_t codePoint = characters_.codePointAt(index);
        return isPunctuation(codePoint) || isSymbol(codePoint);
    }

    bool isWhiteSpaceAt(std::size_t index) const { return isWhiteSpaceCharacter(characters_[index]); }

    bool isLetterOrNumberAt(std::size_t index) const
    {
        const std::string_view character = characters_[index];
        return isLetterCharacter(character) || isNumberCharacter(character);
    }

    // A space after line feeds became spaces.
    bool isSpaceLikeAt(std::size_t index) const { return characters_.is(index, ' ') || characters_.is(index, '\n'); }

    std::optional<CodeSpan> codeSpan(std::size_t at)
    {
        const CharacterView& c = characters_;
        const std::size_t length = c.runLength(at, '`');
        const std::size_t contentStart = at + length;
        if (contentStart >= c.size())
            return std::nullopt;
        const std::optional<std::size_t> closing = line_.runs().firstRun(length, c.origin() + contentStart, c.origin() + c.size());
        if (!closing)
            return std::nullopt;
        const std::size_t contentEnd = *closing - c.origin();
        std::size_t from = contentStart;
        std::size_t to = contentEnd;
        const std::size_t count = to - from;
        if (count >= 2 && isSpaceLikeAt(from) && isSpaceLikeAt(to - 1)) {
            bool onlySpaces = true;
            for (std::size_t index = from; index < to && onlySpaces; ++index)
                onlySpaces = isSpaceLikeAt(index);
            if (!onlySpaces) {
                ++from;
                --to;
            }
        }
        std::string code(c.bytes(from, to));
        std::replace(code.begin(), code.end(), '\n', ' ');
        return CodeSpan{std::move(code), contentEnd + length};
    }

    std::size_t autolinkOrText(std::size_t at)
    {
        const CharacterView& c = characters_;
        std::size_t close = at + 1;
        while (close < c.size() && !c.is(close, '>')) {
            if (c.is(close, '<') || c.is(close, ' ')) {
                close = c.size();
                break;
            }
            ++close;
        }
        if (close < c.size()) {
            const std::string_view content = c.bytes(at + 1, close);
            if (MarkdownPatterns::isSchemeAutolink(content) || MarkdownPatterns::isAddressAutolink(content)) {
                const bool isAddress = content.find('@') != std::string_view::npos && content.find(':') == std::string_view::npos;
                std::string url = (isAddress ? "mailto:" : "") + std::string(content);
                append(RichInline::link(std::move(url), {RichInline::text(std::string(content))}));
                return close + 1;
            }
        }
        pending_ += '<';
        return at + 1;
    }

    // The table of answers for the walks of one kind, or none while the walks of this parse have
    // been short.
    template <typename Entry> std::vector<Entry>* memo(std::vector<Entry>& table) const
    {
        if (table.empty() && walkedSteps_ <= stepsPerCharacterBeforeMemoising * (characters_.size() + 1))
            return nullptr;
        if (table.empty())
            table.assign(characters_.size() + 1, unknown);
        return &table;
    }

    // Where a walk through characters stops: at its closing character, at a space, or at the end.
    enum class WalkStop : std::int64_t { closing, space, end };

    struct WalkEnd {
        std::size_t position;
        WalkStop stop;
    };

    // What a walk does at one position: stop there, go on at `next`, or first walk an inner run
    // that begins at `next` (after an opening character) and then go on after where it closed.
    struct WalkStep {
        enum class Action { stop, next, openInner } action;
        WalkEnd end;
        std::size_t next;
    };

    // A walk in which an opening character starts an inner run, walked to its own closing
    // character and jumped over; a run that ends otherwise ends every run around it. Every
    // position passed is kept with the answer found from it, so an inner run is walked once
    // however many walks reach it.
    template <typename Step> WalkEnd nestedWalk(std::size_t start, std::vector<std::int64_t>* answers, Step step)
    {
        const auto encode = [](WalkEnd end) { return static_cast<std::int64_t>(end.position * 3 + static_cast<std::size_t>(end.stop)); };
        const auto decode = [](std::int64_t code) { return WalkEnd{static_cast<std::size_t>(code) / 3, static_cast<WalkStop>(code % 3)}; };
        // Positions waiting for the answer of the run they belong to, and where each inner run
        // begins among them; the outermost run begins at 0.
        std::vector<std::size_t> path;
        std::vector<std::size_t> frames;
        std::size_t position = start;
        while (true) {
            ++walkedSteps_;
            WalkEnd answer;
            if (answers && position < characters_.size() && (*answers)[position] != unknown) {
                answer = decode((*answers)[position]);
            } else {
                const WalkStep walked = step(position);
                if (walked.action != WalkStep::Action::stop) {
                    if (answers)
                        path.push_back(position);
                    if (walked.action == WalkStep::Action::openInner)
                        frames.push_back(path.size());
                    position = walked.next;
                    continue;
                }
                answer = walked.end;
            }
            while (true) {
                const std::size_t frameStart = frames.empty() ? 0 : frames.back();
                for (std::size_t index = frameStart; index < path.size(); ++index)
                    (*answers)[path[index]] = encode(answer);
                path.resize(frameStart);
                if (frames.empty())
                    return answer;
                frames.pop_back();
                if (answer.stop == WalkStop::closing) {
                    position = answer.position + 1;
                    break;
                }
            }
        }
    }

    // The "]" that closes a label whose "[" stands just before `start`: the bracket walk, in
    // which a backslash skips the next character and a code span is skipped whole.
    std::optional<std::size_t> labelEnd(std::size_t start)
    {
        const CharacterView& c = characters_;
        const WalkEnd end = nestedWalk(start, memo(labelEnds_), [&](std::size_t position) {
            using Action = WalkStep::Action;
            if (position >= c.size())
                return WalkStep{Action::stop, {c.size(), WalkStop::end}, 0};
            if (c.is(position, ']'))
                return WalkStep{Action::stop, {position, WalkStop::closing}, 0};
            if (c.is(position, '\\'))
                return WalkStep{Action::next, {}, position + 2};
            if (c.is(position, '`')) {
                const std::optional<CodeSpan> span = codeSpan(position);
                return WalkStep{Action::next, {}, span ? span->end : position + 1};
            }
            if (c.is(position, '['))
                return WalkStep{Action::openInner, {}, position + 1};
            return WalkStep{Action::next, {}, position + 1};
        });
        return end.stop == WalkStop::closing ? std::optional(end.position) : std::nullopt;
    }

    // Where a destination read from `start` stops: at a space, at a ")" that no "(" read since
    // opened, or at the end; a backslash takes the next character along.
    WalkEnd destinationEnd(std::size_t start)
    {
        const CharacterView& c = characters_;
        return nestedWalk(start, memo(destinationEnds_), [&](std::size_t position) {
            using Action = WalkStep::Action;
            if (position >= c.size() || (c.is(position, '\\') && position + 1 >= c.size()))
                return WalkStep{Action::stop, {c.size(), WalkStop::end}, 0};
            if (c.is(position, ' '))
                return WalkStep{Action::stop, {position, WalkStop::space}, 0};
            if (c.is(position, ')'))
                return WalkStep{Action::stop, {position, WalkStop::closing}, 0};
            if (c.is(position, '\\'))
                return WalkStep{Action::next, {}, position + 2};
            if (c.is(position, '('))
                return WalkStep{Action::openInner, {}, position + 1};
            return WalkStep{Action::next, {}, position + 1};
        });
    }

    // The destination's text: a backslash followed by a character stands for that character.
    std::string destinationText(std::size_t from, std::size_t to) const
    {
        std::string text;
        for (std::size_t index = from; index < to; ++index) {
            if (characters_.is(index, '\\') && index + 1 < to)
                ++index;
            text += characters_[index];
        }
        return text;
    }

    // The first ">" at `from` or later. Searches start at rising positions within one parse, so
    // the last answer serves every search that starts before it.
    std::optional<std::size_t> nextClosingAngle(std::size_t from)
    {
        if (angleSearchFrom_ && *angleSearchFrom_ <= from && (!angleFound_ || *angleFound_ >= from))
            return angleFound_;
        std::size_t position = from;
        while (position < characters_.size() && !characters_.is(position, '>'))
            ++position;
        angleSearchFrom_ = from;
        angleFound_ = position < characters_.size() ? std::optional(position) : std::nullopt;
        return angleFound_;
    }

    std::size_t skipSpaces(std::size_t position) const { return position + characters_.runLength(position, ' '); }

    std::optional<Link> link(std::size_t at)
    {
        const CharacterView& c = characters_;
        const std::optional<std::size_t> labelClose = labelEnd(at + 1);
        if (!labelClose)
            return std::nullopt;
        const std::size_t close = *labelClose;
        if (!c.is(close + 1, '('))
            return std::nullopt;
        std::size_t position = skipSpaces(close + 2);
        std::string destination;
        if (c.is(position, '<')) {
            const std::optional<std::size_t> end = nextClosingAngle(position + 1);
            if (!end)
                return std::nullopt;
            destination = c.bytes(position + 1, *end);
            position = *end + 1;
        } else {
            const WalkEnd end = destinationEnd(position);
            destination = destinationText(position, end.position);
            position = end.position;
        }
        position = skipSpaces(position);
        if (c.is(position, '"') || c.is(position, '\'')) {
            const char quote = c[position].front();
            std::size_t end = position + 1;
            while (end < c.size() && !c.is(end, quote))
                ++end;
            if (end >= c.size())
                return std::nullopt;
            position = skipSpaces(end + 1);
        }
        if (!c.is(position, ')'))
            return std::nullopt;
        const CharacterView label = c.slice(at + 1, close);
        std::vector<RichInline> labelInlines;
        if (depth_ + 1 <= maximumInlineDepth)
            labelInlines = nestedInlines(label);
        else
            labelInlines = {RichInline::text(std::string(label.text()))};
        return Link{std::move(labelInlines), std::move(destination), position + 1};
    }

    // The memo of the closer search for one delimiter and width.
    std::vector<std::int32_t>* closerMemo(char delimiter, std::size_t width)
    {
        const std::size_t index = delimiter == '*' ? width - 1 : delimiter == '_' ? 1 + width : 4;
        return memo(closers_[index]);
    }

    // The first closing delimiter from `start` on: the delimiter written `width` times, after a
    // character that is not white space, and not followed by what would make it part of a word
    // or of a longer run.
    std::int32_t closer(std::size_t start, char delimiter, std::size_t width)
    {
        const CharacterView& c = characters_;
        std::vector<std::int32_t>* closers = closerMemo(delimiter, width);
        const std::string closing(width, delimiter);
        std::vector<std::size_t> path;
        std::size_t position = start;
        std::int32_t answer = nowhere;
        while (position < c.size()) {
            ++walkedSteps_;
            if (closers && (*closers)[position] != unknown) {
                answer = (*closers)[position];
                break;
            }
            if (closers)
                path.push_back(position);
            if (c.is(position, '`')) {
                const std::optional<CodeSpan> span = codeSpan(position);
                position = span ? span->end : position + 1;
                continue;
            }
            if (c.is(position, '\\')) {
                position += 2;
                continue;
            }
            if (c.matches(closing, position) && position > 0 && !isWhiteSpaceAt(position - 1)) {
                const std::size_t after = position + width;
                const bool rejected = after < c.size()
                    && ((delimiter == '_' && isLetterOrNumberAt(after)) || (width == 1 && delimiter != '~' && c.is(after, delimiter)));
                if (!rejected) {
                    answer = static_cast<std::int32_t>(position);
                    break;
                }
                position = after;
                continue;
            }
            ++position;
        }
        for (const std::size_t visited : path)
            (*closers)[visited] = answer;
        return answer;
    }

    std::optional<Span> emphasis(std::size_t at)
    {
        const CharacterView& c = characters_;
        if (depth_ > maximumInlineDepth)
            return std::nullopt;
        const char delimiter = c[at].front();
        const std::size_t run = c.runLength(at, delimiter);
        std::size_t width = run >= 2 ? 2 : 1;
        if (delimiter == '~') {
            if (run != 2)
                return std::nullopt;
            width = 2;
        }
        const std::size_t contentStart = at + width;
        if (contentStart >= c.size() || isWhiteSpaceAt(contentStart))
            return std::nullopt;
        if (delimiter == '_' && at > 0 && isLetterOrNumberAt(at - 1))
            return std::nullopt;
        const std::int32_t found = closer(contentStart + 1, delimiter, width);
        if (found == nowhere)
            return std::nullopt;
        const auto closing = static_cast<std::size_t>(found);
        std::vector<RichInline> content = nestedInlines(c.slice(contentStart, closing));
        const RichInline::Kind kind = delimiter == '~' ? RichInline::Kind::strike
            : width == 2                               ? RichInline::Kind::strong
                                                       : RichInline::Kind::emphasis;
        return Span{RichInline::mark(kind, std::move(content)), closing + width};
    }

    CharacterView characters_;
    int depth_;
    LineContext& line_;
    InlineSink& sink_;
    std::string& pending_;
    std::vector<std::int64_t> labelEnds_;
    std::vector<std::int64_t> destinationEnds_;
    // "*" once and twice, "_" once and twice, "~~".
    std::array<std::vector<std::int32_t>, 5> closers_;
    // Steps taken by the walks of this parse, which decide when they start keeping answers.
    std::size_t walkedSteps_ = 0;
    std::optional<std::size_t> angleSearchFrom_;
    std::optional<std::size_t> angleFound_;
};

} // namespace

void InlineSink::flush()
{
    if (pendingText.empty())
        return;
    inlines.push_back(RichInline::text(std::move(pendingText)));
    pendingText.clear();
}

void parseInlines(const CharacterView& characters, int depth, InlineSink& sink)
{
    LineContext line{characters, std::nullopt};
    InlineParse(characters, depth, line, sink).run();
}

std::vector<RichInline> parseInlines(const CharacterView& characters, int depth)
{
    InlineSink sink;
    sink.inlines.reserve(typicalInlineCount);
    parseInlines(characters, depth, sink);
    sink.flush();
    return std::move(sink.inlines);
}

} // namespace tavlo::MarkdownParser
