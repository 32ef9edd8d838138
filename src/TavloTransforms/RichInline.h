// One run of inline content of the rich text model: the small, format-neutral model through which
// HTML, Markdown and RTF are converted into one another.
//
// A value is one reference wide: every case with a payload holds it in a shared, immutable node,
// so copies share structure and nothing changes after it is built. The type enforces no
// invariant (an empty text or a mark without children can be built); what readers deliver is
// normalised (InlineNormalization.h). Equality is structural, strings compared under canonical
// equivalence.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tavlo {

class RichInline {
public:
    enum class Kind {
        text, // literal characters, never markup or character references
        strong, // bold
        emphasis, // italic
        strike, // struck through
        code, // inline code; its spaces and line breaks are significant
        link, // a hyperlink over its text
        image, // a reference to an image, never its data
        lineBreak, // a hard line break inside a paragraph, heading or table cell
    };

    static RichInline text(std::string string);
    static RichInline strong(std::vector<RichInline> children);
    static RichInline emphasis(std::vector<RichInline> children);
    static RichInline strike(std::vector<RichInline> children);
    static RichInline code(std::string string);
    static RichInline link(std::string url, std::vector<RichInline> children);
    static RichInline image(std::string source, std::string alt);
    static RichInline lineBreak();
    // `strong`, `emphasis` or `strike`, chosen by kind.
    static RichInline mark(Kind kind, std::vector<RichInline> children);

    Kind kind() const { return kind_; }
    bool isMark() const { return kind_ == Kind::strong || kind_ == Kind::emphasis || kind_ == Kind::strike; }
    // Whether the case holds a child list: the three marks and `link`.
    bool hasChildren() const { return isMark() || kind_ == Kind::link; }

    // The string of `text` and `code`.
    const std::string& string() const;
    // The children of the marks and of `link`.
    const std::vector<RichInline>& children() const;
    const std::string& url() const;
    const std::string& source() const;
    const std::string& alt() const;

    // The same case (the same url for a link) over other children; for a mark or link only.
    RichInline withChildren(std::vector<RichInline> children) const;

    friend bool operator==(const RichInline& left, const RichInline& right);

private:
    struct Node;

    RichInline(Kind kind, std::shared_ptr<const Node> node) : kind_(kind), node_(std::move(node)) { }

    Kind kind_;
    std::shared_ptr<const Node> node_;
};

// Appends the inline's plain text: the strings of texts and code, the plain text of children (a
// link's url is not written), an image's alt text, and one LF for a line break.
void appendPlainText(const RichInline& element, std::string& output);

} // namespace tavlo
