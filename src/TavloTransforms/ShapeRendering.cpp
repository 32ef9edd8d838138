// Paste shapes: which forms a clip offers, and the payload of each. Everything is read from the
// payload through PayloadReader; results are UTF-8 text unless they copy the input's bytes.
#include "TavloTransforms/ShapeRenderer.h"

#include "Platform/Text/ASCIICase.h"
#include "Platform/Text/CaseMapping.h"
#include "Platform/Text/Characters.h"
#include "Platform/Text/TextPieces.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "TavloDomain/JSONCoding.h"
#include "TavloDomain/TransformError.h"
#include "TavloTransforms/HTMLEscaping.h"
#include "TavloTransforms/HTMLParser.h"
#include "TavloTransforms/HTMLWriter.h"
#include "TavloTransforms/InlineNormalization.h"
#include "TavloTransforms/LineSplit.h"
#include "TavloTransforms/MarkdownParser.h"
#include "TavloTransforms/MarkdownWriter.h"
#include "TavloTransforms/PayloadReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <unordered_map>

namespace tavlo::ShapeRenderer {

namespace {

// The order is a precedence: fileContent takes the first type listed here that the payload holds.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> dataFileTypes{{
    {"public.png", "png"},
    {"public.jpeg", "jpg"},
    {"public.heic", "heic"},
    {"com.compuserve.gif", "gif"},
    {"public.tiff", "tiff"},
    {"com.adobe.pdf", "pdf"},
}};

// Only files with these extensions may be named after their own first line; the others need a
// title, a link's host or the fallback name.
constexpr std::array<std::string_view, 3> textualFileExtensions{"txt", "md", "html"};

// Keys must be in the form languageKey produces, lower case and without spaces, or a lookup will
// miss them. The map is built once, on the first call.
const std::unordered_map<std::string, std::string>& codeFileExtensions()
{
    static const std::unordered_map<std::string, std::string> extensions{
        {"swift", "swift"}, {"python", "py"}, {"javascript", "js"}, {"typescript", "ts"}, {"go", "go"},   {"rust", "rs"},
        {"java", "java"},   {"kotlin", "kt"}, {"c", "c"},           {"c++", "cpp"},       {"cpp", "cpp"}, {"objective-c", "m"},
        {"objc", "m"},      {"c#", "cs"},     {"csharp", "cs"},     {"ruby", "rb"},       {"php", "php"}, {"sql", "sql"},
        {"shell", "sh"},    {"bash", "sh"},   {"css", "css"},       {"yaml", "yaml"},     {"xml", "xml"}, {"json", "json"},
    };
    return extensions;
}

bool isOneOf(ContentKind kind, std::initializer_list<ContentKind> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// A language name as the code tables key it: lower case, without spaces.
std::string languageKey(std::string_view language)
{
    // "Objective-C" becomes "objective-c" and "C ++" becomes "c++", both keys of the extension
    // table.
    std::string key = lowercased(language);
    std::erase(key, ' ');
    return key;
}

[[noreturn]] void fail(PasteShape shape)
{
    throw TransformError::notApplicable(shapeIdentifier(shape));
}

// Turns a payload without plain text into the notApplicable error of the requested shape, so
// callers can use the result without a check.
std::string requiredText(const PayloadReader& reader, PasteShape shape)
{
    std::optional<std::string> text = reader.plainText();
    if (!text)
        fail(shape);
    return std::move(*text);
}

// Whether the payload's plain text is exactly the link, so that it names nothing else.
bool plainTextIsTheURL(const PayloadReader& reader, const URL& url)
{
    // White space around the text is ignored, but any other character beside the address makes
    // this false.
    const std::optional<std::string> text = reader.joinedItemTexts(PayloadReader::plainTextTypes);
    return text && trimmedWhiteSpace(*text) == url.text();
}

// The HTML source without one leading meta element (and the white space after it), which some
// browsers put before the copied fragment to name its encoding.
std::string withoutLeadingMeta(std::string_view html)
{
    if (!startsWithIgnoringASCIICase(html, "<meta") || html.size() < 6)
        return std::string(html);
    // Offset 5 is just past "<meta". Requiring white space there leaves elements such as
    // <metadata> alone.
    std::size_t offset = 5;
    const std::optional<char32_t> separator = decodeCodePoint(html, offset);
    if (!separator || !isWhiteSpace(*separator))
        return std::string(html);
    // The element ends at the first ">"; if there is none, the source is returned whole. For
    // example, <meta charset="utf-8"> <b>x</b> becomes <b>x</b>.
    const std::size_t close = html.find('>', offset);
    if (close == std::string_view::npos)
        return std::string(html);
    // The text's end is trimmed already, so trimming both ends only removes the white space after it.
    return std::string(trimmed(html.substr(close + 1), isWhiteSpace));
}

// Sources are tried from richest to plainest: the clip's own HTML, then its RTF, then its plain
// text read as Markdown. Only the last step can fail for lack of text. The result is HTML source
// delivered as plain text.
PasteboardPayload renderedHTML(const PayloadReader& reader, PasteShape shape)
{
    if (const std::optional<std::string> html = reader.joinedItemTexts(PayloadReader::htmlTypes))
        return PayloadReader::plainTextPayload(withoutLeadingMeta(trimmedWhiteSpace(HTMLParser::fragment(*html))));
    if (const std::optional<std::vector<RichBlock>> blocks = reader.rtfBlocks())
        return PayloadReader::plainTextPayload(renderHTML(*blocks));
    return PayloadReader::plainTextPayload(renderHTML(MarkdownParser::blocks(requiredText(reader, shape))));
}

PasteboardPayload renderedMarkdown(const PayloadReader& reader, const PasteboardPayload& payload, const ShapeContext& context)
{
    // Rich content wins over a link, so a formatted clip that also carries a URL keeps its full
    // text.
    if (const std::optional<std::vector<RichBlock>> blocks = reader.richBlocks())
        return PayloadReader::plainTextPayload(renderMarkdown(*blocks));
    const std::optional<URL> url = context.url ? context.url : reader.url();
    // The link form replaces the text only when the payload has a URL type or its text is nothing
    // but the address. Otherwise a URL from the context would discard the surrounding words.
    if (url && (PayloadReader(payload).hasAnyType(std::array{PayloadReader::urlType}) || plainTextIsTheURL(reader, *url))) {
        const std::optional<std::string> title = context.title ? context.title : reader.urlTitle();
        return PayloadReader::plainTextPayload(markdownLink(url->text(), title));
    }
    return PayloadReader::plainTextPayload(requiredText(reader, PasteShape::markdown));
}

// Produces two forms of one quote: lines prefixed for plain text, and a quote block for HTML built
// from the rich content or, without any, from the text's paragraphs. The plain text is required
// even when the clip is rich.
PasteboardPayload renderedQuote(const PayloadReader& reader)
{
    const std::string text = requiredText(reader, PasteShape::quote);
    std::string quoted;
    const LineSplit lines = splitLines(text);
    for (std::size_t index = 0; index < lines.lines.size(); ++index) {
        if (index > 0)
            quoted.push_back('\n');
        // An empty line gets a bare ">" so that no trailing space is written: "a", "" and "b"
        // become "> a", ">" and "> b".
        quoted.append(lines.lines[index].empty() ? ">" : "> ").append(lines.lines[index]);
    }
    std::vector<RichBlock> blocks = reader.richBlocks().value_or(paragraphBlocks(text));
    return PayloadReader::htmlPayload(renderHTML({RichBlock::quote(std::move(blocks))}), quoted);
}

// Needs both a URL and a title that is not blank, each taken from the context before the payload.
// A blank context title does not fall back to the payload's; the shape fails.
PasteboardPayload renderedTitledLink(const PayloadReader& reader, const ShapeContext& context)
{
    const std::optional<URL> url = context.url ? context.url : reader.url();
    if (!url)
        fail(PasteShape::titledLink);
    const std::optional<std::string> title = context.title ? context.title : reader.urlTitle();
    if (!title || trimmedWhiteSpace(*title).empty())
        fail(PasteShape::titledLink);
    const std::string& address = url->text();
    const std::string anchor = "<a href=\"" + escapeHTML(address, true) + "\">" + escapeHTML(*title, true) + "</a>";
    // All four representations belong to one item, so a receiver can choose among HTML, a Markdown
    // link, the bare URL and the title.
    return {{PasteboardItemSnapshot{{
        {"public.html", PayloadReader::utf8Bytes(anchor)},
        {std::string(PayloadReader::utf8PlainTextType), PayloadReader::utf8Bytes(markdownLink(address, title))},
        {std::string(PayloadReader::urlType), PayloadReader::utf8Bytes(address)},
        {std::string(PayloadReader::urlNameType), PayloadReader::utf8Bytes(*title)},
    }}}};
}

PasteboardPayload renderedFile(const PayloadReader& reader, const PasteboardPayload& payload, const ShapeContext& context)
{
    if (reader.isOnlyFiles())
        fail(PasteShape::file);
    // No kind is passed, so JSON is recognised here by parsing the text alone.
    std::optional<FileContent> content = fileContent(payload, std::nullopt, context.codeLanguage);
    if (!content)
        fail(PasteShape::file);
    std::optional<std::string> namingText;
    if (std::find(textualFileExtensions.begin(), textualFileExtensions.end(), content->fileExtension) != textualFileExtensions.end())
        namingText = reader.plainText();
    // A clip that is just a link is named after its host instead of its address, in which every
    // slash would become a dash. Without a host, only the title or the fallback name is left.
    if (const std::optional<URL> url = reader.url(); url && plainTextIsTheURL(reader, *url)) {
        const std::optional<std::string_view> host = url->host();
        namingText = host ? std::optional<std::string>(std::string(*host)) : std::nullopt;
    }
    const std::optional<std::string> title = context.title ? context.title : reader.urlTitle();
    const std::string name = suggestedFileName(title, namingText, content->fileExtension);
    return {{PasteboardItemSnapshot{{
        {std::move(content->type), std::move(content->data)},
        {std::string(fileNamePasteboardType), PayloadReader::utf8Bytes(name)},
    }}}};
}

// The first non-empty line of a text without the list and quote marks before it.
std::optional<std::string> firstLineCandidate(std::string_view text)
{
    std::size_t lineStart = 0;
    std::size_t offset = 0;
    // The bound is inclusive so that a last line without a newline is still examined, in the pass
    // where atEnd is true.
    while (offset <= text.size()) {
        const std::size_t position = offset;
        const bool atEnd = offset == text.size();
        const std::optional<char32_t> codePoint = atEnd ? std::nullopt : decodeCodePoint(text, offset);
        if (!atEnd && !(codePoint && isNewline(*codePoint)))
            continue;
        if (position > lineStart) {
            std::string_view line = text.substr(lineStart, position - lineStart);
            // Strips any mix of marks, spaces and tabs: "- # Title" gives "Title". A line made
            // only of marks returns an empty string, and later lines are not tried.
            while (!line.empty()) {
                std::size_t after = 0;
                const std::optional<char32_t> first = decodeCodePoint(line, after);
                if (!first || std::u32string_view(U"#>-*\u2022 \t").find(*first) == std::u32string_view::npos)
                    break;
                line.remove_prefix(after);
            }
            return std::string(line);
        }
        if (atEnd)
            break;
        // Decoding has already moved past the newline, however many bytes it takes.
        lineStart = offset;
    }
    return std::nullopt;
}

} // namespace

std::string shapeIdentifier(PasteShape shape)
{
    // The enum value is used as an index, so the raw texts must be in the order of the
    // enumerators.
    return "shape." + std::string(RawValues<PasteShape>::texts[static_cast<std::size_t>(shape)]);
}

bool isJSONObjectOrArray(std::string_view text)
{
    try {
        // A text that parses to a bare value, such as 42 or "x", gives false; a parse failure
        // throws and is turned into false below.
        const nlohmann::json json = parseJSONText(text);
        return json.is_object() || json.is_array();
    } catch (const std::exception&) {
        return false;
    }
}

// The shapes are returned in the order they are pushed, with the original always first. The kind
// and the types present are both consulted, since neither alone decides what can be rendered.
std::vector<PasteShape> availableShapes(ContentKind kind, const PasteboardPayload& payload)
{
    const PayloadReader reader(payload);
    const bool rich = reader.hasAnyType(PayloadReader::htmlTypes) || reader.hasAnyType(PayloadReader::rtfTypes);
    const bool textual = rich || reader.hasAnyType(PayloadReader::plainTextTypes)
        || reader.hasAnyType(std::array{PayloadReader::urlType, PayloadReader::fileURLType});
    std::vector<PasteShape> shapes{PasteShape::original};
    // Without text, HTML, RTF or a URL, the only further choice is a file, and only if fileContent
    // finds data for it.
    if (!textual) {
        if (fileContent(payload, kind, std::nullopt))
            shapes.push_back(PasteShape::file);
        return shapes;
    }
    // When a single item holds nothing but plain text types, the plain text shape would only
    // repeat the original, so it is left out.
    const bool onlyPlainText = payload.items.size() == 1
        && std::all_of(payload.items[0].representations.begin(), payload.items[0].representations.end(),
                       [](const PasteboardRepresentation& representation) {
                           return std::find(PayloadReader::plainTextTypes.begin(), PayloadReader::plainTextTypes.end(), representation.type)
                               != PayloadReader::plainTextTypes.end();
                       });
    if (!onlyPlainText)
        shapes.push_back(PasteShape::plainText);
    // The URL counts only for clips of kind link; a text clip that happens to carry one is not
    // offered the link shapes.
    const std::optional<URL> url = kind == ContentKind::link ? reader.url() : std::nullopt;
    // A link without rich content gets Markdown but not HTML; rich content gets both.
    if (rich || url) {
        shapes.push_back(PasteShape::markdown);
        if (rich)
            shapes.push_back(PasteShape::html);
    } else if (isOneOf(kind, {ContentKind::text, ContentKind::code})) {
        // Plain text is offered as HTML only if it is declared as Markdown or looks like it,
        // because renderedHTML will parse it as Markdown.
        bool markdown = reader.hasAnyType(std::array{PayloadReader::markdownType});
        if (!markdown) {
            const std::optional<std::string> text = reader.joinedItemTexts(PayloadReader::plainTextTypes);
            markdown = text && MarkdownParser::looksLikeMarkdown(*text);
        }
        if (markdown)
            shapes.push_back(PasteShape::html);
    }
    if (isOneOf(kind, {ContentKind::text, ContentKind::richText, ContentKind::code, ContentKind::json}))
        shapes.push_back(PasteShape::codeBlock);
    // This is a list of exclusions, so a kind not named here is offered the quote shape by
    // default.
    if (!isOneOf(kind,
                 {ContentKind::image, ContentKind::file, ContentKind::pdf, ContentKind::other, ContentKind::color, ContentKind::code,
                  ContentKind::json, ContentKind::filePath}))
        shapes.push_back(PasteShape::quote);
    // Only the payload's own title is known here. render also accepts one from the context, so it
    // can succeed for a clip that was not offered this shape.
    if (url && reader.urlTitle())
        shapes.push_back(PasteShape::titledLink);
    if (kind != ContentKind::file && !reader.isOnlyFiles())
        shapes.push_back(PasteShape::file);
    return shapes;
}

// The shape is not checked against availableShapes; one that does not suit the payload fails
// inside its own helper.
PasteboardPayload render(const PasteboardPayload& payload, PasteShape shape, const ShapeContext& context)
{
    const PayloadReader reader(payload);
    switch (shape) {
    case PasteShape::original:
        return PayloadReader::withDerivedPlainText(payload);
    case PasteShape::plainText:
        return PayloadReader::plainTextPayload(requiredText(reader, shape));
    case PasteShape::markdown:
        return renderedMarkdown(reader, payload, context);
    case PasteShape::html:
        return renderedHTML(reader, shape);
    case PasteShape::codeBlock: {
        // The language is put in its key form for the code block, so "Swift" is passed on as
        // "swift".
        const std::optional<std::string> language =
            context.codeLanguage ? std::optional<std::string>(languageKey(*context.codeLanguage)) : std::nullopt;
        return PayloadReader::plainTextPayload(markdownCodeBlock(requiredText(reader, shape), language));
    }
    case PasteShape::quote:
        return renderedQuote(reader);
    case PasteShape::titledLink:
        return renderedTitledLink(reader, context);
    case PasteShape::file:
        return renderedFile(reader, payload, context);
    }
    // Each case above returns, so this is reached only by a value outside the enumeration.
    fail(shape);
}

// Chooses by precedence: image or PDF data, then HTML, JSON, a known code language, Markdown, and
// finally plain text. The result is empty only when the payload has none of that data and no plain
// text.
std::optional<FileContent> fileContent(const PasteboardPayload& payload, std::optional<ContentKind> kind,
                                       const std::optional<std::string>& language)
{
    // Types form the outer loop, so their order beats that of the items: a PNG in the second item
    // is chosen over a PDF in the first.
    for (const auto& [type, extension] : dataFileTypes)
        for (const PasteboardItemSnapshot& item : payload.items)
            if (const PasteboardRepresentation* found = representation(item, type))
                return FileContent{std::string(type), found->data.toVector(), std::string(extension)};
    const PayloadReader reader(payload);
    if (const std::optional<std::string> html = reader.joinedItemTexts(PayloadReader::htmlTypes))
        return FileContent{"public.html", PayloadReader::utf8Bytes(*html), "html"};
    const std::optional<std::string> text = reader.plainText();
    if (!text)
        return std::nullopt;
    // A clip already classified as JSON is not parsed again; otherwise JSON is tested before the
    // language, so an object labelled "javascript" still gets the json extension.
    if (kind == ContentKind::json || isJSONObjectOrArray(*text))
        return FileContent{"public.json", PayloadReader::utf8Bytes(*text), "json"};
    if (language) {
        // A language missing from the table is no failure; the text goes on to the Markdown and
        // plain text choices.
        const auto found = codeFileExtensions().find(languageKey(*language));
        if (found != codeFileExtensions().end())
            return FileContent{std::string(PayloadReader::utf8PlainTextType), PayloadReader::utf8Bytes(*text), found->second};
    }
    if (reader.hasAnyType(std::array{PayloadReader::markdownType}) || MarkdownParser::looksLikeMarkdown(*text))
        return FileContent{std::string(PayloadReader::markdownType), PayloadReader::utf8Bytes(*text), "md"};
    return FileContent{std::string(PayloadReader::utf8PlainTextType), PayloadReader::utf8Bytes(*text), "txt"};
}

std::string suggestedFileName(const std::optional<std::string>& title, const std::optional<std::string>& text,
                              std::string_view fileExtension)
{
    std::string name;
    // The title comes first, then the text's first line. A candidate that is empty after cleaning
    // is passed over.
    for (const std::optional<std::string>& candidate : {title, text ? firstLineCandidate(*text) : std::nullopt}) {
        if (!candidate)
            continue;
        name = cleanedFileName(*candidate);
        if (!name.empty())
            break;
    }
    // Removes leading dots, which would hide the file on Unix-like systems: ".env" becomes "env".
    // For a name of dots alone the search gives npos, the whole name is erased and "Clip" takes
    // its place.
    name.erase(0, name.find_first_not_of('.'));
    if (name.empty())
        name = "Clip";
    // The limit covers the name without its extension. Trimming again removes a space that the cut
    // may have left at the end.
    if (characterCount(name) > 60)
        name = std::string(trimmedWhiteSpace(characterPrefix(name, 60)));
    return name + "." + std::string(fileExtension);
}

std::string cleanedFileName(std::string_view name)
{
    std::string cleaned;
    std::size_t offset = 0;
    while (offset < name.size()) {
        const std::size_t start = offset;
        const std::optional<char32_t> codePoint = decodeCodePoint(name, offset);
        // Each path separator, colon or newline becomes one dash, so "a/b: c" gives "a-b- c".
        // Bytes that do not decode are copied as they are.
        if (codePoint && (*codePoint == '/' || *codePoint == ':' || *codePoint == '\\' || isNewline(*codePoint)))
            cleaned.push_back('-');
        else
            cleaned.append(name.substr(start, offset - start));
    }
    return std::string(trimmedWhiteSpace(cleaned));
}

std::string markdownLink(std::string_view url, const std::optional<std::string>& title)
{
    const std::string_view trimmedTitle = title ? trimmedWhiteSpace(*title) : std::string_view();
    if (trimmedTitle.empty())
        return "<" + std::string(url) + ">";
    std::string label;
    // Escapes what would end or alter the label: "a[1]" becomes "a\[1\]". Going byte by byte is
    // enough, since these ASCII values never occur inside a multi-byte UTF-8 sequence.
    for (char character : trimmedTitle) {
        if (character == '\\' || character == '[' || character == ']')
            label.push_back('\\');
        label.push_back(character);
    }
    // A space or parenthesis could end the link destination early, so such an address is put in
    // angle brackets.
    const bool wrapped = url.find_first_of(" ()") != std::string_view::npos;
    return "[" + label + "](" + (wrapped ? "<" + std::string(url) + ">" : std::string(url)) + ")";
}

std::vector<RichBlock> paragraphBlocks(std::string_view text)
{
    // Newlines at either end are removed first so that they do not produce empty paragraphs.
    // "a\nb\n\nc" then gives two paragraphs, the first with a line break between "a" and "b".
    const std::string_view body = trimmed(text, isNewline);
    std::vector<RichBlock> blocks;
    for (std::string_view piece : piecesBetween(body, "\n\n"))
        blocks.push_back(lineBreakParagraph(piece));
    return blocks;
}

RichBlock lineBreakParagraph(std::string_view text)
{
    std::vector<RichInline> inlines;
    for (std::string_view piece : splitPieces(text, "\n")) {
        // Each piece adds a text, even an empty one, so a non-empty list means a piece came before
        // and needs a break after it.
        if (!inlines.empty())
            inlines.push_back(RichInline::lineBreak());
        inlines.push_back(RichInline::text(std::string(piece)));
    }
    return RichBlock::paragraph(normalizeInlines(std::move(inlines)));
}

} // namespace tavlo::ShapeRenderer
