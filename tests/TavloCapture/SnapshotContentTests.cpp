// What capture reads out of a snapshot: its text, its files, the declared source application and
// page, and whether it holds anything.
#include "CaptureTesting.h"
#include "TavloCapture/MarkerTypes.h"
#include "TavloCapture/SnapshotContent.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::representation;
using testing::snapshotOf;

PasteboardRepresentation raw(std::string type, std::vector<std::uint8_t> data)
{
    return {std::move(type), std::move(data)};
}

std::optional<std::string> textOf(std::vector<PasteboardItemSnapshot> items)
{
    return SnapshotContent(snapshotOf(std::move(items))).plainText;
}

TEST(SnapshotContentTest, ThePlainTextJoinsTheTextOfEachItemThatHasOne)
{
    const PasteboardRepresentation image = representation("public.png", "png");
    struct Case {
        const char* name;
        std::vector<PasteboardItemSnapshot> items;
        std::optional<std::string> text;
    };
    const std::vector<Case> cases{
        {"an image item adds nothing", {{{representation("public.utf8-plain-text", "one")}}, {{image}}}, "one"},
        {"items joined by a line feed, an empty text an empty line",
         {{{representation("public.utf8-plain-text", "a")}},
          {{representation("public.utf8-plain-text", "")}},
          {{representation("public.utf8-plain-text", "b")}}},
         "a\n\nb"},
        {"UTF-8 wins over UTF-16",
         {{{raw("public.utf16-plain-text", {'x', 0}), representation("public.utf8-plain-text", "utf8")}}},
         "utf8"},
        {"ill-formed UTF-8 is repaired", {{{raw("public.utf8-plain-text", {'a', 0xFF})}}}, "a\uFFFD"},
        {"external UTF-16 with a little-endian mark", {{{raw("public.utf16-external-plain-text", {0xFF, 0xFE, 'h', 0, 'i', 0})}}}, "hi"},
        {"external UTF-16 without a mark is big-endian", {{{raw("public.utf16-external-plain-text", {0, 'h', 0, 'i'})}}}, "hi"},
        {"UTF-16 is little-endian", {{{raw("public.utf16-plain-text", {'h', 0, 0xE9, 0})}}}, "h\u00E9"},
        {"ill-formed external UTF-16 gives the item no text, whatever else it has",
         {{{raw("public.utf16-external-plain-text", {0, 'h', 0}), raw("public.utf16-plain-text", {'h', 0})}}},
         std::nullopt},
        {"an unpaired surrogate is no UTF-16", {{{raw("public.utf16-plain-text", {0x00, 0xD8})}}}, std::nullopt},
        {"no text types", {{{image}}}, std::nullopt},
        {"HTML alone reads as its text",
         {{{representation("public.html", "<p>Notes on <b>quill</b> and ink</p>"), image}}},
         "Notes on quill and ink"},
        {"RTF alone reads as its text", {{{representation("public.rtf", "{\\rtf1 \\b bold}")}}}, "bold"},
        {"a plain text wins over the HTML beside it",
         {{{representation("public.html", "<p>rich</p>"), representation("public.utf8-plain-text", "plain")}}},
         "plain"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(textOf(testCase.items), testCase.text);
    }
}

TEST(SnapshotContentTest, FileURLsAreEveryFileURLInOrder)
{
    const SnapshotContent content(snapshotOf({{{raw("public.file-url", {'f', 'i', 'l', 'e', ':', '/', '/', '/', 'a', '\n', '\0'}),
                                                representation("public.file-url", "https://example.com/b")}},
                                              {{representation("public.file-url", " FILE:///c%20d ")}}}));
    std::vector<std::string> urls;
    for (const URL& url : content.fileURLs.toVector())
        urls.push_back(url.text());
    EXPECT_EQ(urls, (std::vector<std::string>{"file:///a", "FILE:///c%20d"}));
}

TEST(SnapshotContentTest, TheSourceIsTheFirstAcceptableBundleIdentifier)
{
    const std::string longest = "a." + std::string(253, 'b');
    struct Case {
        std::vector<std::string> values;
        std::optional<std::string> source;
    };
    const std::vector<Case> cases{
        {{"  com.example.App-2_b \n"}, "com.example.App-2_b"},
        {{"nodot"}, std::nullopt},
        {{"com.ex\u00E4mple.app"}, std::nullopt},
        {{"com.example app"}, std::nullopt},
        {{longest}, longest},
        {{longest + "b"}, std::nullopt},
        {{"no dot", "org.second.App", "org.third.App"}, "org.second.App"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.values.front());
        PasteboardItemSnapshot item;
        for (const std::string& value : testCase.values)
            item.representations.push_back(representation(std::string(MarkerTypes::source), value));
        EXPECT_EQ(SnapshotContent(snapshotOf({item})).sourceBundleID, testCase.source);
    }
}

TEST(SnapshotContentTest, TheSourcePageIsTheFirstWebAddress)
{
    struct Case {
        std::vector<std::string> values;
        std::optional<std::string> page;
    };
    const std::vector<Case> cases{
        {{"HTTPS://example.com/page"}, "HTTPS://example.com/page"},
        {{"javascript:alert(1)"}, std::nullopt},
        {{"data:text/plain,x"}, std::nullopt},
        {{"file:///etc/passwd", "http://example.com/"}, "http://example.com/"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.values.front());
        PasteboardItemSnapshot item;
        for (const std::string& value : testCase.values)
            item.representations.push_back(representation("org.chromium.source-url", value));
        const std::optional<URL> page = SnapshotContent(snapshotOf({item})).sourceURL;
        EXPECT_EQ(page ? std::optional(page->text()) : std::nullopt, testCase.page);
    }
}

// A file's URL is kept as a part of the item it was read from, so a copied folder's list is held
// once; a text that had to be repaired is kept as the repaired bytes.
TEST(SnapshotContentTest, AFileURLsTextIsAPartOfItsItemUnlessItWasRepaired)
{
    const SharedBytes wellFormed = representation("public.file-url", " file:///a%20b\n").data;
    const SharedBytes kept = SnapshotContent::trimmedBytes(wellFormed);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "file:///a%20b");
    EXPECT_EQ(kept.data(), wellFormed.data() + 1);

    const SharedBytes illFormed = raw("public.file-url", {'f', 'i', 'l', 'e', ':', '/', '/', '/', 0xFF, ' '}).data;
    const SharedBytes repaired = SnapshotContent::trimmedBytes(illFormed);
    EXPECT_EQ(std::string(repaired.begin(), repaired.end()), SnapshotContent::trimmedString(illFormed));
    EXPECT_EQ(std::string(repaired.begin(), repaired.end()), "file:///\xEF\xBF\xBD");
}

TEST(SnapshotContentTest, HasDataWhenAnyRepresentationHoldsAByte)
{
    const SnapshotContent empty(snapshotOf({}));
    EXPECT_FALSE(empty.hasData);
    EXPECT_EQ(empty.plainText, std::nullopt);
    EXPECT_TRUE(empty.fileURLs.empty());
    EXPECT_EQ(empty.sourceBundleID, std::nullopt);
    EXPECT_FALSE(SnapshotContent(snapshotOf({{}, {}})).hasData);
    // `printf '' | xclip`: representations, every one empty.
    EXPECT_FALSE(
        SnapshotContent(snapshotOf({{}, {{representation("com.example.empty", ""), representation("public.utf8-plain-text", "")}}}))
            .hasData);
    EXPECT_TRUE(
        SnapshotContent(snapshotOf({{}, {{representation("com.example.empty", ""), representation("public.utf8-plain-text", " ")}}}))
            .hasData);
}

} // namespace
} // namespace tavlo
