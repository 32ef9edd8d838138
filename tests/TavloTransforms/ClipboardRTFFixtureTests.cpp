// The RTF that LibreOffice Writer puts on the clipboard, and hand-written documents in three code
// pages, read into rich text.
#include "TavloTransforms/RTFParser.h"

#include "RichTextTesting.h"
#include "TestSupport/SourceTree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tavlo {
namespace {

using namespace richtext;

std::string rtfFixture(const std::string& name)
{
    return testing::readFixture("clipboard-rtf/" + name);
}

TEST(ClipboardRTFFixtureTests, LibreOfficeWriterDocument)
{
    // The size of the heading against the body makes it a heading; the list markers come from
    // "listtext" (a Symbol-font bullet, "1." and "2."); Writer ends the data with a NUL byte,
    // which is read as text like any other byte.
    const Blocks expected{
        heading(1, {text("Haftalık Rapor")}),
        paragraph({text("Bu hafta "), strong({text("önemli")}), text(" ve "), emphasis({text("acil")}),
                   text(" işler var. Grüße aus München, schöne Straße.")}),
        bullets({{paragraph("Çay ve şeker")}, {paragraph("Größe prüfen")}}),
        numbered(1, {{paragraph("Birinci adım")}, {paragraph("Zweiter Schritt")}}),
        table({{{strong({text("Şehir")})}, {strong({text("Stadt")})}}, {{text("İstanbul")}, {text("Köln")}}}),
        paragraph({text("Ayrıntılar için "), link("https://example.com/rapor?yıl=2024", {text("bağlantıya")}),
                   text(std::string(" bakın.") + '\0')}),
    };
    EXPECT_EQ(described(RTFParser::blocks(rtfFixture("libreoffice.rtf"))), described(expected));
}

TEST(ClipboardRTFFixtureTests, CodePages)
{
    const std::pair<const char*, std::string> cases[] = {
        {"ansicpg1251.rtf", "Привет й"},
        {"ansicpg1254.rtf", "Doğan ış"},
        {"mac.rtf", "Ècole é"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(described(RTFParser::blocks(rtfFixture(name))), described(Blocks{paragraph(text)}));
    }
}

} // namespace
} // namespace tavlo
