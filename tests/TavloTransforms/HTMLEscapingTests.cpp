// HTML escaping and character references, with the reference tables checked against Python's
// standard library as an independent copy of the HTML standard's tables.
#include "TransformTesting.h"

#include "Platform/Text/UTF8.h"
#include "TestSupport/RunProcess.h"
#include "TavloTransforms/HTMLEntityTables.h"
#include "TavloTransforms/HTMLEscaping.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tavlo {
namespace {

using testing::TransformCase;

// Table entries are char32_t scalars while the reference holds strings, so both sides are compared
// as UTF-8 bytes.
std::string utf8Of(char32_t scalar)
{
    std::string text;
    appendUTF8(text, scalar);
    return text;
}

TEST(HTMLEscaping, EscapesMarkupAndQuotesOnRequest)
{
    EXPECT_EQ(escapeHTML("\"'<b>&", true), "&quot;&#39;&lt;b&gt;&amp;");
    EXPECT_EQ(escapeHTML("\"'<b>&", false), "\"'&lt;b&gt;&amp;");
    // Escaping is not idempotent: "&" becomes "&amp;", and a second pass escapes that ampersand
    // again, so callers must escape exactly once.
    EXPECT_EQ(escapeHTML(escapeHTML("&", false), false), "&amp;amp;");
    EXPECT_EQ(escapeHTML("çay ☕", true), "çay ☕");
}

TEST(HTMLEscaping, DecodesReferencesAsTheStandardDoes)
{
    // Decoding is a single pass, so "&amp;lt;" stops at "&lt;". A name without its semicolon is
    // accepted for some names only, and not when a letter follows, as "&ampx" shows. A decimal
    // reference takes at most eight digits: "&#123456789;" uses 12345678, which is out of range
    // and gives U+FFFD, and leaves "9;" as text.
    const TransformCase cases[] = {
        {"encode.html", "a<b & \"c\" 'd'", "a&lt;b &amp; &quot;c&quot; &#39;d&#39;"},
        {"decode.html", "&amp;lt;", "&lt;"},
        {"decode.html", "&copy; &Copy;", "\u00A9 &Copy;"},
        {"decode.html", "&amp &lt&nbsp", "& <\u00A0"},
        {"decode.html", "&copy &ampx &amp", "&copy &ampx &"},
        {"decode.html", "&#65;&#x41;&#X41;&#65 ", "AAAA "},
        {"decode.html", "&#; &#x; &#xZZ;", "&#; &#x; &#xZZ;"},
        {"decode.html", "&#128;&#x9F;&#129;", "\u20AC\u0178\u0081"},
        {"decode.html", "&#0;&#xD800;&#x110000;", "\uFFFD\uFFFD\uFFFD"},
        {"decode.html", "&#123456789;", "\uFFFD9;"},
        {"decode.html", "&alpha;&Alpha;&sigmaf;&Sigmaf;", "\u03B1\u0391\u03C2&Sigmaf;"},
        {"decode.html", "&Tab;&NewLine;&lang;&imath;&vert;", "\t\n\u27E8\u0131|"},
        {"decode.html", "&" + std::string(33, 'a') + ";", "&" + std::string(33, 'a') + ";"},
        {"decode.html", "a & b &", "a & b &"},
        {"decode.html", "no references", "no references"},
    };
    testing::expectTransforms(cases);
}

TEST(HTMLEscaping, TablesAgreeWithPythonsCopyOfTheStandard)
{
    const std::string output =
        testing::standardOutputOf({"python3", "-c",
                                   "import html, html.entities, json\n"
                                   "print(json.dumps({'named': html.entities.html5,\n"
                                   "                  'numeric': {str(k): v for k, v in html._invalid_charrefs.items()}}))"});
    const nlohmann::json reference = nlohmann::json::parse(output);

    const auto& named = htmlNamedEntities();
    // The loop below checks only that our entries exist in the reference, so this pinned size is
    // what notices an entry that was dropped.
    EXPECT_EQ(named.size(), 290u);
    for (const auto& [name, scalar] : named) {
        const std::string key = std::string(name) + ";";
        // This must be an ASSERT: the next line uses operator[] on a const json object, which is
        // undefined for a missing key.
        ASSERT_TRUE(reference["named"].contains(key)) << name;
        EXPECT_EQ(reference["named"][key].get<std::string>(), utf8Of(scalar)) << name;
    }
    // The reference also holds keys without a semicolon, for the names that may omit it, so the
    // bare name is looked up here.
    for (const std::string_view name : entitiesWithoutSemicolon())
        EXPECT_TRUE(reference["named"].contains(std::string(name))) << name;

    std::size_t replacements = 0;
    for (const auto& [code, replacement] : reference["numeric"].items()) {
        const auto codePoint = static_cast<char32_t>(std::stoul(code));
        const std::string text = replacement.get<std::string>();
        // Keeps the codes 0x80 to 0x9F whose replacement differs from the character itself. For
        // example 0x80 maps to U+20AC and counts, while 0x81 maps to itself and is skipped.
        if (codePoint < 0x80 || codePoint > 0x9F || text == utf8Of(codePoint))
            continue;
        ++replacements;
        ASSERT_TRUE(numericReferenceReplacements().contains(codePoint)) << code;
        EXPECT_EQ(utf8Of(numericReferenceReplacements().at(codePoint)), text) << code;
    }
    EXPECT_EQ(replacements, 27u);
    // With each of the 27 codes found in our table, an equal size proves that it has no extra
    // entries.
    EXPECT_EQ(numericReferenceReplacements().size(), 27u);
}

} // namespace
} // namespace tavlo
