// Storing a copied link cleaned: which texts count as one link, which representations are
// rewritten and in which encoding, and where the original goes.
#include "CaptureTesting.h"
#include "TavloCapture/CleanedLink.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::bytes;
using testing::representation;
using testing::snapshotOf;

// The two constants belong together: dropTracking must turn the first into the second, as the
// expected snapshots are built from both.
constexpr const char* tracked = "https://example.com/a?utm=1";
constexpr const char* clean = "https://example.com/a";

// Drops a "?utm" query: a deterministic cleaner like the real one.
std::string dropTracking(const std::string& link)
{
    return link.substr(0, link.find("?utm"));
}

// Each ASCII character becomes two bytes with the low one first, so 'h' gives 68 00. There is no
// byte order mark, and characters beyond ASCII would come out wrong.
std::vector<std::uint8_t> utf16LittleEndian(std::string_view ascii)
{
    std::vector<std::uint8_t> data;
    for (const char character : ascii)
        data.insert(data.end(), {static_cast<std::uint8_t>(character), 0});
    return data;
}

// The mark FE FF comes first, then each character with its high byte first, so "h" gives FE FF 00
// 68.
std::vector<std::uint8_t> utf16BigEndianWithMark(std::string_view ascii)
{
    std::vector<std::uint8_t> data{0xFE, 0xFF};
    for (const char character : ascii)
        data.insert(data.end(), {0, static_cast<std::uint8_t>(character)});
    return data;
}

TEST(CleanedLinkTest, OnlyOneWebLinkWithAHostIsCleanable)
{
    struct Case {
        const char* text;
        bool cleanable;
    };
    // The scheme may be in capitals, but it must be http or https and be followed by a host:
    // "https:example.com" fails for want of the slashes. A no-break space ends a link just as a
    // plain space does.
    for (const Case& testCase :
         {Case{"https://example.com/a", true}, Case{"HTTP://EXAMPLE.COM", true}, Case{"https://a.com https://b.com", false},
          Case{"https://a.com/ and more", false}, Case{"https://a.com/\u00A0b", false}, Case{"ftp://example.com", false},
          Case{"mailto:someone@example.com", false}, Case{"/home/someone/file", false}, Case{"https:example.com", false}}) {
        SCOPED_TRACE(testCase.text);
        EXPECT_EQ(CleanedLink::isCleanable(testCase.text), testCase.cleanable);
    }
}

TEST(CleanedLinkTest, RewritesEveryWholeLinkInItsEncodingAndTheMarkupAndKeepsTheOriginalOnceInTheFirstItem)
{
    // The first text has a space before and a newline after the link. It still counts as a whole
    // link, and the rewritten text carries neither.
    PasteboardSnapshot read = snapshotOf({{{representation("public.utf8-plain-text", std::string(" ") + tracked + "\n"),
                                            {"public.utf16-plain-text", utf16LittleEndian(tracked)},
                                            representation("public.html", std::string("<a href=\"") + tracked + "\">x</a>")}},
                                          {{{"public.utf16-external-plain-text", utf16BigEndianWithMark(tracked)},
                                            {"public.utf16-plain-text", {0x68, 0x00, 0x74}}, // an odd byte count: no UTF-16
                                            {"public.url", {0xFF, 0xFE, 0x00}}}}}, // no UTF-8
                                         7);
    // The declared types are expected back unchanged, although a representation is added to the
    // first item; the change count of 7 stays too.
    read.declaredTypes = {"public.utf8-plain-text", "public.html"};

    const std::optional<PasteboardSnapshot> cleaned = CleanedLink::cleanedSnapshot(read, tracked, dropTracking);
    ASSERT_TRUE(cleaned.has_value());
    // Starting from a copy of the input means that whatever is not changed below must come back
    // byte for byte, including the two malformed representations.
    PasteboardSnapshot expected = read;
    expected.items[0].representations[0].data = bytes(clean);
    expected.items[0].representations[1].data = utf16LittleEndian(clean);
    // A paste of the markup beside the text carries the cleaned link too.
    expected.items[0].representations[2] = representation("public.html", std::string("<a href=\"") + clean + "\">x</a>");
    // The original is added once, at the end of the first item, even though the second item also
    // had a link rewritten.
    expected.items[0].representations.push_back(representation("com.pemtar.tavlo.original-link", tracked));
    // The byte order and the mark of the source are kept, so only the characters of the link
    // differ.
    expected.items[1].representations[0].data = utf16BigEndianWithMark(clean);
    EXPECT_EQ(*cleaned, expected);
}

// A copy of HTML alone is known by the text derived from it; when that is the link, the markup's
// spellings of it (raw, and with its ampersands as references) are cleaned, and nothing else.
TEST(CleanedLinkTest, AnHTMLOnlyCopyOfALinkIsCleanedInItsMarkup)
{
    // The second parameter brings an ampersand into the link, so its raw spelling and its spelling
    // in HTML differ.
    const std::string link = "https://example.com/a?utm=1&x=2";
    // The link occurs three times, twice with "&amp;" and once raw. The address at other.com also
    // has a utm query, but it is not the copied link and must stay as it is.
    const std::string markup =
        "<meta charset=\"utf-8\"><a href=\"https://example.com/a?utm=1&amp;x=2\">https://example.com/a?utm=1&amp;x=2</a> see "
        "https://example.com/a?utm=1&x=2 or https://other.com/?utm=1";
    const PasteboardSnapshot read = snapshotOf({{{representation("public.html", markup)}}});
    const std::optional<PasteboardSnapshot> cleaned = CleanedLink::cleanedSnapshot(read, link, dropTracking);
    ASSERT_TRUE(cleaned.has_value());
    // The original is kept in its raw spelling, as passed in, and not as the markup wrote it.
    const PasteboardSnapshot expected =
        snapshotOf({{{representation("public.html",
                                     "<meta charset=\"utf-8\"><a href=\"https://example.com/a\">https://example.com/a</a> see "
                                     "https://example.com/a or https://other.com/?utm=1"),
                      representation("com.pemtar.tavlo.original-link", link)}}});
    EXPECT_EQ(*cleaned, expected);
}

TEST(CleanedLinkTest, StoresTheCopyAsReadWhenThereIsNothingToClean)
{
    const PasteboardSnapshot plain = snapshotOf({{{representation("public.utf8-plain-text", tracked)}}});
    const PasteboardSnapshot markupOnly = snapshotOf({{{representation("public.html", std::string("<a href=\"") + tracked + "\">x</a>")}}});
    struct Case {
        const char* name;
        PasteboardSnapshot snapshot;
        std::optional<std::string> plainText;
        CleanedLink::Cleaner cleaner;
    };
    // Each case breaks one condition for cleaning. In the one with "x" beside the markup, the text
    // passed in is a link but the plain representation is not, and then the markup is left alone
    // too.
    const std::vector<Case> cases{
        {"no plain text", plain, std::nullopt, dropTracking},
        {"two links", plain, std::string(tracked) + " " + clean, dropTracking},
        {"not a web link", snapshotOf({{{representation("public.utf8-plain-text", "ftp://example.com/?utm=1")}}}),
         "ftp://example.com/?utm=1", dropTracking},
        {"the cleaner changes nothing", plain, tracked, [](const std::string& link) { return link; }},
        {"the cleaner returns no link", plain, tracked, [](const std::string&) { return std::string("a b"); }},
        {"markup alone whose text is no link", markupOnly, "x", dropTracking},
        {"markup beside plain text that is no link",
         snapshotOf({{{representation("public.utf8-plain-text", "x"), markupOnly.items[0].representations[0]}}}), tracked, dropTracking},
        {"no items", snapshotOf({}), tracked, dropTracking},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // An empty result stands for "store it as read", so a cleaner that returns the same link,
        // or something that is no link such as "a b", must not yield a snapshot.
        EXPECT_EQ(CleanedLink::cleanedSnapshot(testCase.snapshot, testCase.plainText, testCase.cleaner), std::nullopt);
    }
}

} // namespace
} // namespace tavlo
