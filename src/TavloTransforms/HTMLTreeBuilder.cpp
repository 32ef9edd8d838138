// Tokenising HTML and building its tree in one forward pass over the UTF-8 bytes.
//
// Only the searches for the end of a comment, a declaration or a raw-text element look ahead, and
// each of them consumes what it searched (to the end of the input when it finds nothing), so no
// byte is searched twice. The open elements are at most 41 (the root and 40 below it), which
// bounds every walk over them.
#include "Platform/Text/ASCIIBytes.h"
#include "TavloTransforms/HTMLParser.h"

#include "Platform/Text/ASCIICase.h"
#include "Platform/Text/UTF8.h"
#include "TavloTransforms/HTMLEscaping.h"
#include "TavloTransforms/HTMLNames.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>
#include <unordered_set>

namespace tavlo::HTMLParser {

namespace {

bool isHTMLWhitespace(char byte)
{
    return byte == '\t' || byte == '\n' || byte == '\f' || byte == '\r' || byte == ' ';
}

struct Tag {
    enum class Kind { start, end, comment } kind = Kind::start;
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    bool selfClosing = false;
};

class TreeBuilder {
public:
    explicit TreeBuilder(std::string_view input) : input_(input), root_(std::make_shared<Element>())
    {
        root_->name = "#root";
        open_.push_back(root_.get());
    }

    std::shared_ptr<Element> build()
    {
        while (position_ < input_.size()) {
            if (input_[position_] == '<') {
                if (std::optional<Tag> tag = readTag()) {
                    handle(std::move(*tag));
                    continue;
                }
            }
            readTextRun();
        }
        return root_;
    }

private:
    Element& current() { return *open_.back(); }

    void appendText(std::string text) { current().children.push_back(Node{nullptr, std::move(text)}); }

    // A text run holds at least one byte and ends before the next "<" that can start a tag, a
    // comment or a declaration.
    void readTextRun()
    {
        std::size_t end = position_ + 1;
        while (true) {
            end = input_.find('<', end);
            if (end == std::string_view::npos || end + 1 >= input_.size()) {
                end = input_.size();
                break;
            }
            const char next = input_[end + 1];
            if (ASCIIBytes::isLetter(next) || next == '!' || next == '/' || next == '?')
                break;
            ++end;
        }
        appendText(decodeHTMLEntities(input_.substr(position_, end - position_)));
        position_ = end;
    }

    bool matchesIgnoringCase(std::string_view lowercasePattern, std::size_t at) const
    {
        return startsWithIgnoringASCIICase(input_.substr(at), lowercasePattern);
    }

    void skipWhitespace()
    {
        while (position_ < input_.size() && isHTMLWhitespace(input_[position_]))
            ++position_;
    }

    // The end of a run of bytes none of which is in `stops`, from the position.
    std::size_t runEnd(std::string_view stops) const
    {
        std::size_t end = position_;
        while (end < input_.size() && !isHTMLWhitespace(input_[end]) && stops.find(input_[end]) == std::string_view::npos)
            ++end;
        return end;
    }

    // The tag at the "<" of the position; none (and the position unchanged) when there is none.
    std::optional<Tag> readTag()
    {
        const std::size_t open = position_;
        if (open + 1 >= input_.size())
            return std::nullopt;
        const char second = input_[open + 1];
        if (second == '!' || second == '?') {
            skipCommentOrDeclaration();
            return Tag{Tag::Kind::comment, {}, {}, false};
        }
        Tag tag;
        std::size_t nameStart = open + 1;
        if (second == '/') {
            tag.kind = Tag::Kind::end;
            ++nameStart;
        }
        if (nameStart >= input_.size() || !ASCIIBytes::isLetter(input_[nameStart]))
            return std::nullopt;
        position_ = nameStart;
        const std::size_t nameEnd = runEnd("/>");
        tag.name = lowercasedName(input_.substr(nameStart, nameEnd - nameStart));
        position_ = nameEnd;
        readAttributes(tag);
        if (tag.kind == Tag::Kind::end) {
            tag.attributes.clear();
            tag.selfClosing = false;
        }
        return tag;
    }

    void skipCommentOrDeclaration()
    {
        const std::size_t open = position_;
        std::size_t end;
        std::size_t terminatorLength;
        if (matchesIgnoringCase("<!--", open)) {
            end = input_.find("-->", open + 4);
            terminatorLength = 3;
        } else {
            end = input_.find('>', open);
            terminatorLength = 1;
        }
        position_ = end == std::string_view::npos ? input_.size() : end + terminatorLength;
    }

    void readAttributes(Tag& tag)
    {
        std::unordered_set<std::string> seen;
        while (true) {
            skipWhitespace();
            if (position_ >= input_.size())
                return;
            const char byte = input_[position_];
            if (byte == '/') {
                tag.selfClosing = true;
                ++position_;
                continue;
            }
            if (byte == '>') {
                ++position_;
                return;
            }
            if (byte == '=') {
                ++position_;
                continue;
            }
            const std::size_t nameEnd = runEnd("/=>");
            std::string name = lowercasedName(input_.substr(position_, nameEnd - position_));
            position_ = nameEnd;
            skipWhitespace();
            std::string_view value;
            if (position_ < input_.size() && input_[position_] == '=') {
                ++position_;
                skipWhitespace();
                value = readAttributeValue();
            }
            if (seen.insert(name).second)
                tag.attributes.emplace_back(std::move(name), decodeHTMLEntities(value));
        }
    }

    std::string_view readAttributeValue()
    {
        if (position_ >= input_.size())
            return {};
        const char quote = input_[position_];
        if (quote == '"' || quote == '\'') {
            const std::size_t start = position_ + 1;
            const std::size_t end = input_.find(quote, start);
            if (end == std::string_view::npos) {
                position_ = input_.size();
                return input_.substr(start);
            }
            position_ = end + 1;
            return input_.substr(start, end - start);
        }
        const std::size_t start = position_;
        while (position_ < input_.size() && !isHTMLWhitespace(input_[position_]) && input_[position_] != '>')
            ++position_;
        return input_.substr(start, position_ - start);
    }

    // The content of a raw-text element up to the "</" and name that end it (a longer name that
    // begins with it ends it too); the position moves past the ">" after that.
    std::string_view readRawText(std::string_view name)
    {
        const std::size_t start = position_;
        std::size_t close = start;
        while (true) {
            close = input_.find("</", close);
            if (close == std::string_view::npos) {
                position_ = input_.size();
                return input_.substr(start);
            }
            if (matchesIgnoringCase(name, close + 2))
                break;
            ++close;
        }
        const std::size_t end = input_.find('>', close);
        position_ = end == std::string_view::npos ? input_.size() : end + 1;
        return input_.substr(start, close - start);
    }

    // Closes the element at `index` of the open elements and every element opened after it.
    void closeFrom(std::size_t index)
    {
        assert(index > 0);
        open_.resize(index);
    }

    // The index of the innermost open element whose name `matches`, searching outward from the
    // current one and stopping at the first scope barrier; none when a barrier comes first.
    template <typename Predicate> std::optional<std::size_t> innermostInScope(Predicate matches) const
    {
        for (std::size_t index = open_.size(); index-- > 0;) {
            const std::string& name = open_[index]->name;
            if (matches(name))
                return index;
            if (elementTraits(name).isScopeBarrier)
                return std::nullopt;
        }
        return std::nullopt;
    }

    void closeImpliedEnds(const std::string& name, const ElementTraits& traits)
    {
        const std::span<const std::string_view> closes = traits.impliedEnds;
        if (closes.empty())
            return;
        const auto found = innermostInScope(
            [&](const std::string& openName) { return std::find(closes.begin(), closes.end(), openName) != closes.end(); });
        if (!found)
            return;
        const bool closedCell = open_[*found]->name != "tr";
        closeFrom(*found);
        // A new row also ends the row whose cell was open, so that rows written without end tags
        // become siblings rather than each opening inside the one before.
        if (name == "tr" && closedCell) {
            if (const auto row = innermostInScope([](const std::string& openName) { return openName == "tr"; }))
                closeFrom(*row);
        }
    }

    void handle(Tag tag)
    {
        switch (tag.kind) {
        case Tag::Kind::comment:
            appendText({});
            return;
        case Tag::Kind::start:
            handleStartTag(std::move(tag));
            return;
        case Tag::Kind::end:
            handleEndTag(tag.name);
            return;
        }
    }

    void handleStartTag(Tag tag)
    {
        const ElementTraits& traits = elementTraits(tag.name);
        closeImpliedEnds(tag.name, traits);
        if (traits.closesParagraph && tag.name != "p" && current().name == "p")
            open_.pop_back();
        const bool opens = !tag.selfClosing && !traits.isVoid;
        if (opens && open_.size() == maximumOpenElements + 1) {
            suppress(tag.name, traits);
            return;
        }
        auto element = std::make_shared<Element>(Element{std::move(tag.name), std::move(tag.attributes), {}});
        Element* made = element.get();
        current().children.push_back(Node{std::move(element), {}});
        if (!opens)
            return;
        open_.push_back(made);
        if (traits.holdsRawText) {
            made->children.push_back(Node{nullptr, std::string(readRawText(made->name))});
            open_.pop_back();
        }
    }

    // A start tag too deep to open: its end tag is absorbed by the count, and a block leaves a
    // space so that the words on either side stay apart.
    void suppress(const std::string& name, const ElementTraits& traits)
    {
        if (traits.holdsRawText) {
            readRawText(name);
            return;
        }
        ++suppressed_[name];
        if (traits.isBlock)
            appendText(" ");
    }

    void handleEndTag(const std::string& name)
    {
        if (const auto count = suppressed_.find(name); count != suppressed_.end() && count->second > 0) {
            --count->second;
            return;
        }
        for (std::size_t index = open_.size(); index-- > 1;) {
            if (open_[index]->name == name) {
                closeFrom(index);
                return;
            }
        }
    }

    std::string_view input_;
    std::size_t position_ = 0;
    std::shared_ptr<Element> root_;
    std::vector<Element*> open_;
    std::unordered_map<std::string, std::size_t> suppressed_;
};

} // namespace

// Input is repaired at entry: ill-formed UTF-8 becomes U+FFFD, and NUL characters go, as browsers
// ignore them in a page's text (LibreOffice ends the HTML it puts on the clipboard with one).
std::shared_ptr<Element> parse(std::string_view html)
{
    const bool hasNull = html.find('\0') != std::string_view::npos;
    if (!hasNull && isValidUTF8(html))
        return TreeBuilder(html).build();
    std::string repaired = repairedUTF8(html);
    if (hasNull)
        std::erase(repaired, '\0');
    return TreeBuilder(repaired).build();
}

} // namespace tavlo::HTMLParser
