/*
 * Checks which shapes a clip can be pasted in, what each shape renders to, how a shape that
 * doesn't apply fails, and how names for pasted files are formed. A last test covers
 * PayloadReader, which reads text, links and file paths out of a payload. Clips are built from
 * pairs of type and text, and rendered payloads are flattened to one string, so types, order and
 * data are compared together. The clips at the top are constants shared by the tests.
 */
#include "TavloTransforms/PayloadReader.h"
#include "TavloTransforms/ShapeRenderer.h"

#include "TavloDomain/TransformError.h"
#include "TestSupport/Bytes.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Shapes = std::vector<PasteShape>;

using testing::bytes;

// Takes a list of pairs and not a map, because the order of the representations is part of what
// the tests compare.
PasteboardItemSnapshot item(std::vector<std::pair<std::string, std::string>> representations)
{
    PasteboardItemSnapshot result;
    for (auto& [type, data] : representations)
        result.representations.push_back({type, bytes(data)});
    return result;
}

PasteboardPayload payload(std::vector<std::pair<std::string, std::string>> representations)
{
    return {{item(std::move(representations))}};
}

// Each representation as "type=text", in order, items separated by " | ".
std::string described(const PasteboardPayload& payload)
{
    // The data is shown as raw text, so the expected strings can be written by hand. An item
    // without representations adds nothing but perhaps a separator.
    std::string result;
    for (const PasteboardItemSnapshot& each : payload.items) {
        if (!result.empty())
            result += " | ";
        for (const PasteboardRepresentation& representation : each.representations)
            result += "[" + representation.type + "=" + std::string(representation.data.begin(), representation.data.end()) + "]";
    }
    return result;
}

const PasteboardPayload words = payload({{"public.utf8-plain-text", "just words"}});
const PasteboardPayload markdownText = payload({{"public.utf8-plain-text", "# Notes\n- a\n- b"}});
// The text repeats the address, so the word "Example" in a rendered link can only come from the
// name representation.
const PasteboardPayload linkClip =
    payload({{"public.url", "https://example.com/a"}, {"public.url-name", "Example"}, {"public.utf8-plain-text", "https://example.com/a"}});
const PasteboardPayload rich = payload({{"public.html", "<p>Some <b>bold</b></p>"}, {"public.utf8-plain-text", "Some bold"}});
// The bytes aren't an image. Shapes that pass with them depend on the type and not on decoding.
const PasteboardPayload png = payload({{"public.png", "PNGDATA"}});
const PasteboardPayload fileClip = payload({{"public.file-url", "file:///tmp/a%20b.txt"}});

TEST(PasteShapeTests, AvailableShapesPerKindAndPayload)
{
    using enum PasteShape;

    struct Case {
        const char* name;
        // The kind is passed in along with the payload, and both matter: two clips of kind text
        // differ below because one holds Markdown.
        ContentKind kind;
        PasteboardPayload payload;
        Shapes shapes;
    };
    // HTML is offered for text only when it reads as Markdown, and plain text only where it would
    // change something, as with two items that get joined. JSON has no quote shape, and a file
    // isn't offered as a file again. The order of the shapes is checked as well.
    const Case cases[] = {
        {"plain text", ContentKind::text, words, {original, codeBlock, quote, file}},
        {"Markdown text", ContentKind::text, markdownText, {original, html, codeBlock, quote, file}},
        {"link", ContentKind::link, linkClip, {original, plainText, markdown, quote, titledLink, file}},
        {"rich text", ContentKind::richText, rich, {original, plainText, markdown, html, codeBlock, quote, file}},
        {"image", ContentKind::image, png, {original, file}},
        {"one file", ContentKind::file, fileClip, {original, plainText}},
        {"two plain items",
         ContentKind::text,
         {{item({{"public.utf8-plain-text", "a"}}), item({{"public.utf8-plain-text", "b"}})}},
         {original, plainText, codeBlock, quote, file}},
        {"other data", ContentKind::other, payload({{"com.example.private", "x"}}), {original}},
        {"json", ContentKind::json, payload({{"public.utf8-plain-text", "[1]"}}), {original, codeBlock, file}},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(ShapeRenderer::availableShapes(entry.kind, entry.payload), entry.shapes);
    }
}

TEST(PasteShapeTests, RenderedRepresentationsInOrder)
{
    using enum PasteShape;

    struct Case {
        const char* name;
        PasteboardPayload payload;
        PasteShape shape;
        // In the cases below the first field gives a title and the third a language.
        ShapeContext context;
        std::string rendered;
    };
    const ShapeContext none;
    // A language picks the fence name or the file extension: "C Sharp" gives csharp and "Bash"
    // gives Clip.sh. An unknown one is passed over and the content decides, so the Markdown clip
    // becomes Notes.md, named after its heading. "[1, 2]" is typed as JSON, but the bare number 42
    // stays text. HTML or RTF alone gains a text version even as the original, while a clip that
    // has one is left as it is.
    const Case cases[] = {
        {"Markdown text as HTML", markdownText, html, none, "[public.utf8-plain-text=<h1>Notes</h1>\n<ul>\n<li>a</li>\n<li>b</li>\n</ul>]"},
        {"rich text as Markdown", rich, markdown, none, "[public.utf8-plain-text=Some **bold**]"},
        {"link as Markdown", linkClip, markdown, none, "[public.utf8-plain-text=[Example](https://example.com/a)]"},
        {"link with parenthesis, title with brackets",
         payload({{"public.url", "https://e.com/a_(b)"}}),
         markdown,
         {"[x] \\ y", std::nullopt, std::nullopt},
         "[public.utf8-plain-text=[\\[x\\] \\\\ y](<https://e.com/a_(b)>)]"},
        {"titled link",
         linkClip,
         titledLink,
         {"A & B", std::nullopt, std::nullopt},
         "[public.html=<a href=\"https://example.com/a\">A &amp; B</a>][public.utf8-plain-text=[A & B](https://example.com/a)]"
         "[public.url=https://example.com/a][public.url-name=A & B]"},
        {"quote with an empty line", payload({{"public.utf8-plain-text", "a\n\nb"}}), quote, none,
         "[public.html=<blockquote>\n<p>a</p>\n<p>b</p>\n</blockquote>][public.utf8-plain-text=> a\n>\n> b]"},
        {"HTML source loses one leading meta", payload({{"public.html", " <META charset=utf-8>\n<meta x><p>x</p> "}}), html, none,
         "[public.utf8-plain-text=<meta x><p>x</p>]"},
        {"RTF as HTML", payload({{"public.rtf", "{\\rtf1 \\b bold}"}}), html, none,
         "[public.utf8-plain-text=<p><strong>bold</strong></p>]"},
        {"code block with a language",
         words,
         codeBlock,
         {std::nullopt, std::nullopt, "C Sharp"},
         "[public.utf8-plain-text=```csharp\njust words\n```]"},
        {"PNG as a file", png, file, none, "[public.png=PNGDATA][com.pemtar.Tavlo.file-name=Clip.png]"},
        {"Bash code as a file",
         words,
         file,
         {std::nullopt, std::nullopt, "Bash"},
         "[public.utf8-plain-text=just words][com.pemtar.Tavlo.file-name=Clip.sh]"},
        {"JSON array as a file", payload({{"public.utf8-plain-text", "[1, 2]"}}), file, none,
         "[public.json=[1, 2]][com.pemtar.Tavlo.file-name=Clip.json]"},
        {"bare JSON number as a file", payload({{"public.utf8-plain-text", "42"}}), file, none,
         "[public.utf8-plain-text=42][com.pemtar.Tavlo.file-name=42.txt]"},
        {"unknown language as a file",
         markdownText,
         file,
         {std::nullopt, std::nullopt, "Klingon"},
         "[net.daringfireball.markdown=# Notes\n- a\n- b][com.pemtar.Tavlo.file-name=Notes.md]"},
        {"a link whose text is its URL is named by host", payload({{"public.utf8-plain-text", " https://example.com/a "}}), file, none,
         "[public.utf8-plain-text= https://example.com/a ][com.pemtar.Tavlo.file-name=example.com.txt]"},
        {"original unchanged", linkClip, original, none, described(linkClip)},
        {"rich text with its own plain text as the original, unchanged", rich, original, none, described(rich)},
        {"HTML alone as the original gets its text beside it", payload({{"public.html", "<p>Some <b>bold</b></p>"}}), original, none,
         "[public.html=<p>Some <b>bold</b></p>][public.utf8-plain-text=Some bold]"},
        {"RTF alone as the original gets its text beside it", payload({{"public.rtf", "{\\rtf1 \\b bold}"}}), original, none,
         "[public.rtf={\\rtf1 \\b bold}][public.utf8-plain-text=bold]"},
        {"an image as the original, unchanged", png, original, none, described(png)},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Comparing the flattened form also catches an extra representation or a changed order.
        EXPECT_EQ(described(ShapeRenderer::render(entry.payload, entry.shape, entry.context)), entry.rendered);
    }
}

TEST(PasteShapeTests, ShapesThatDoNotApplyFailWithTheirIdentifier)
{
    using enum PasteShape;

    struct Case {
        PasteboardPayload payload;
        PasteShape shape;
        ShapeContext context;
    };
    // Apart from linkClip, these are shapes the availability test doesn't list for the clip. The
    // link does offer a titled link, but a title of spaces counts as none, so rendering can still
    // fail for a shape that was offered.
    const Case cases[] = {
        {png, plainText, {}},
        {png, markdown, {}},
        {png, html, {}},
        {png, codeBlock, {}},
        {png, quote, {}},
        {words, titledLink, {}},
        {linkClip, titledLink, {"   ", std::nullopt, std::nullopt}},
        {fileClip, file, {}},
        {payload({{"com.example.private", "x"}}), file, {}},
    };
    for (const Case& entry : cases) {
        // The error carries this identifier, so the check also proves that the failure names the
        // requested shape.
        const std::string identifier = ShapeRenderer::shapeIdentifier(entry.shape);
        SCOPED_TRACE(identifier);
        try {
            ShapeRenderer::render(entry.payload, entry.shape, entry.context);
            // Reached only when rendering returns normally, which is the failure here.
            ADD_FAILURE() << "rendered";
        } catch (const TransformError& error) {
            EXPECT_EQ(error, TransformError::notApplicable(identifier));
        }
    }
}

TEST(PasteShapeTests, FileNames)
{
    struct Case {
        std::optional<std::string> title;
        std::optional<std::string> text;
        std::string name;
    };
    // Slashes and colons become hyphens and leading dots go, so "../a:b/c" ends as "-a-b-c". Names
    // are cut at 60 characters before the extension is added; 59 letters and two spaces leave one
    // space at the cut, which is trimmed to 59. A blank title gives way to the first line of text
    // that isn't empty, without its heading or list marks. If nothing remains, the name is Clip.
    const Case cases[] = {
        {" ../a:b/c ", std::nullopt, "-a-b-c.txt"},
        {std::string(61, 'n'), std::nullopt, std::string(60, 'n') + ".txt"},
        {std::string(59, 'n') + "  x", std::nullopt, std::string(59, 'n') + ".txt"},
        {std::nullopt, "\n\n## Minutes of the day\nrest", "Minutes of the day.txt"},
        {"...", std::nullopt, "Clip.txt"},
        {"  ", "\u2022 - item", "item.txt"},
        {std::nullopt, "\n\n", "Clip.txt"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(ShapeRenderer::suggestedFileName(entry.title, entry.text, "txt"), entry.name);
    }
}

TEST(PayloadReaderTests, ViewsOfAPayload)
{
    const auto plainOf = [](const PasteboardPayload& payload) { return PayloadReader(payload).plainText(); };
    // Text from several items is joined with line feeds.
    EXPECT_EQ(plainOf({{item({{"public.utf8-plain-text", "a"}}), item({{"public.utf8-plain-text", "b"}})}}), "a\nb");
    // UTF-8 wins even when a UTF-16 version is listed before it.
    EXPECT_EQ(plainOf({{PasteboardItemSnapshot{{{"public.utf16-plain-text", {'x', 0}}, {"public.utf8-plain-text", bytes("y")}}}}}), "y");
    // The last byte isn't valid UTF-8; the text is then read as a single-byte encoding instead of
    // being refused.
    EXPECT_EQ(plainOf(payload({{"public.utf8-plain-text", "caf\xE9"}})), "café");
    // Plain text that is present but empty still counts, so the HTML isn't consulted.
    EXPECT_EQ(plainOf(payload({{"public.utf8-plain-text", ""}, {"public.html", "<p>x</p>"}})), "");
    EXPECT_EQ(plainOf(payload({{"public.html", "<h1>T</h1><p>x</p>"}})), "T\n\nx");
    // An item with no text in it is skipped and leaves no empty line behind.
    EXPECT_EQ(plainOf({{item({{"public.png", "p"}}), item({{"public.rtf", "{\\rtf1 second}"}})}}), "second");
    EXPECT_EQ(plainOf(PasteboardPayload{}), std::nullopt);

    // Without a byte order mark the external type is read with the high byte first and the other
    // type with the low byte first.
    const std::pair<std::vector<std::uint8_t>, std::string> utf16Cases[] = {
        {{0xFF, 0xFE, 'a', 0}, "public.utf16-external-plain-text"}, // the mark wins over the type's order
        {{0, 'a'}, "public.utf16-external-plain-text"},
        {{'a', 0}, "public.utf16-plain-text"},
    };
    for (const auto& [data, type] : utf16Cases)
        EXPECT_EQ(PayloadReader::decodeText(data, type), "a") << type;
    // One byte is half a UTF-16 unit, so there is no text to return.
    EXPECT_EQ(PayloadReader::decodeText(std::vector<std::uint8_t>{'a'}, "public.utf16-plain-text"), std::nullopt);
    // Read low byte first this is 0xD800, a surrogate without its partner.
    EXPECT_EQ(PayloadReader::decodeText(std::vector<std::uint8_t>{0x00, 0xD8}, "public.utf16-plain-text"), std::nullopt);
    // The byte order mark also makes HTML data read as UTF-16, here with the high byte first.
    EXPECT_EQ(PayloadReader::decodeText(std::vector<std::uint8_t>{0xFE, 0xFF, 0, '<'}, "public.html"), "<");

    const PasteboardPayload spacedURL = payload({{"public.url", " \nhttps://e.com/\n "}});
    EXPECT_EQ(PayloadReader(spacedURL).url()->text(), "https://e.com/");
    // Text counts as a link only when the address is all there is.
    const PasteboardPayload linkAndWords = payload({{"public.utf8-plain-text", "https://e.com/ and more"}});
    EXPECT_FALSE(PayloadReader(linkAndWords).url());
    // A name of spaces is passed over and the text of the link in the HTML serves as the title.
    const PasteboardPayload blankName =
        payload({{"public.url", "https://e.com/"}, {"public.url-name", "  "}, {"public.html", "<a href=\"https://e.com/\">Site</a>"}});
    EXPECT_EQ(PayloadReader(blankName).urlTitle(), "Site");
    // Link text that merely repeats the address tells nothing new and isn't taken as a title.
    const PasteboardPayload linkTextIsURL =
        payload({{"public.url", "https://e.com/"}, {"public.html", "<a href=\"x\">https://e.com/</a>"}});
    EXPECT_FALSE(PayloadReader(linkTextIsURL).urlTitle());
    // The type alone doesn't make a path: a web address under the file type gives an empty list.
    const PasteboardPayload webFileURL = payload({{"public.file-url", "https://e.com/a"}});
    EXPECT_EQ(PayloadReader(webFileURL).filePaths(), std::vector<std::string>{});
    EXPECT_EQ(PayloadReader(fileClip).filePaths(), std::vector<std::string>{"/tmp/a b.txt"});
    const PasteboardPayload nothing;
    // A payload without items must answer each question with no value and not throw.
    const PayloadReader empty(nothing);
    EXPECT_FALSE(empty.url());
    EXPECT_FALSE(empty.urlTitle());
    EXPECT_FALSE(empty.richBlocks());
}

} // namespace
} // namespace tavlo
