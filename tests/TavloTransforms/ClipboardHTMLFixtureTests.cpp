// What Chromium, Firefox ESR and LibreOffice Writer put on the clipboard as HTML, read into rich
// text and through the markup transforms of the catalogue.
#include "RichTextTesting.h"
#include "TransformTesting.h"

#include "TavloTransforms/HTMLParser.h"
#include "TavloTransforms/HTMLWriter.h"
#include "TavloTransforms/MarkdownWriter.h"
#include "TavloTransforms/PlainTextWriter.h"
#include "TestSupport/SourceTree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tavlo {
namespace {

using namespace richtext;

// Reads HTML captured from three programs and checks that each becomes the same rich text, first
// through HTMLParser and then through the transforms. copiedDocument builds the expected blocks,
// and only the link target varies between captures. The second test turns the HTML into Markdown
// and plain text, then feeds that Markdown back through the engine, so both routes must agree with
// the writers' direct output.
std::string fixture(const std::string& name)
{
    return testing::readFixture("clipboard-html/" + name);
}

// The copied document as rich text; programs differ only in how they write the link.
Blocks copiedDocument(const std::string& linkTarget)
{
    return {
        heading(1, {text("Haftalık Rapor")}),
        paragraph({text("Bu hafta "), strong({text("önemli")}), text(" ve "), emphasis({text("acil")}),
                   text(" işler var. Grüße aus München, schöne Straße.")}),
        bullets({{paragraph("Çay ve şeker")}, {paragraph("Größe prüfen")}}),
        numbered(1, {{paragraph("Birinci adım")}, {paragraph("Zweiter Schritt")}}),
        table({{{text("Şehir")}, {text("Stadt")}}, {{text("İstanbul")}, {text("Köln")}}}),
        paragraph({text("Ayrıntılar için "), link(linkTarget, {text("bağlantıya")}), text(" bakın.")}),
    };
}

struct Capture {
    std::string file;
    std::string linkTarget;
};

// LibreOffice writes the ı of the address as its escaped UTF-8 bytes, %C4%B1, and the parser must
// pass either spelling through without converting it.
const Capture captures[] = {
    {"chromium.html", "https://example.com/rapor?yıl=2024"},
    {"firefox.html", "https://example.com/rapor?yıl=2024"},
    {"libreoffice.html", "https://example.com/rapor?y%C4%B1l=2024"},
};

TEST(ClipboardHTMLFixtures, ReadAsTheDocumentThatWasCopied)
{
    for (const Capture& capture : captures) {
        SCOPED_TRACE(capture.file);
        const Blocks read = HTMLParser::blocksFromHTML(fixture(capture.file));
        // Block equality decides the result; described only makes a failure readable.
        EXPECT_EQ(read, copiedDocument(capture.linkTarget)) << described(read);
    }
}

TEST(ClipboardHTMLFixtures, MarkupTransformsGiveItsTextWithoutHeadStyleOrScript)
{
    const TransformEngine engine = testing::engineIn();
    for (const Capture& capture : captures) {
        SCOPED_TRACE(capture.file);
        const std::string html = fixture(capture.file);
        const Blocks document = copiedDocument(capture.linkTarget);
        // std::get throws if the transform returned an error instead of text, which fails the test
        // at once.
        const std::string markdown = std::get<std::string>(testing::applying(engine, {"html.toMarkdown"}, html));
        const std::string plainText = std::get<std::string>(testing::applying(engine, {"html.toText"}, html));
        EXPECT_EQ(markdown, renderMarkdown(document));
        EXPECT_EQ(plainText, renderPlainText(document));
        // The Markdown made from the capture must lead to the same plain text as the direct route,
        // so nothing may be lost on the way through Markdown.
        EXPECT_EQ(testing::applying(engine, {"markdown.toText"}, markdown), testing::TransformResult(plainText));
        EXPECT_EQ(testing::applying(engine, {"markdown.toHTML"}, markdown), testing::TransformResult(renderHTML(document)));
        for (const std::string& written : {markdown, plainText}) {
            // None of these strings occurs in the copied document, so finding one means that style
            // rules, head content or a tag reached the output.
            for (const std::string_view leftover : {"DejaVu", "@page", "Fixture", "font-weight", "color", "<"})
                EXPECT_EQ(written.find(leftover), std::string::npos) << leftover;
            // NUL is searched for as a char because a string_view made from a literal would end
            // before it.
            EXPECT_EQ(written.find('\0'), std::string::npos);
        }
    }
}

} // namespace
} // namespace tavlo
