/*
 * Checks the pure mapping between X selection target names and the pasteboard-style types used
 * elsewhere, with no X server involved. One test goes from offered targets to types, one from a
 * type to the targets it is served under, and one covers the line format of URI lists.
 */
#include "Platform/Desktop/X11SelectionTypes.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Offered = X11SelectionTypes::OfferedType;
using Served = X11SelectionTypes::ServedTarget;

TEST(X11SelectionTypesTest, ReadsOfferedTargetsAsTypesOnce)
{
    const std::vector<std::string> targets{"TARGETS",
                                           "TIMESTAMP",
                                           "MULTIPLE",
                                           "SAVE_TARGETS",
                                           "DELETE",
                                           "text/plain;charset=utf-8",
                                           "UTF8_STRING",
                                           "STRING",
                                           "text/html",
                                           "image/png",
                                           "text/uri-list",
                                           "x-kde-passwordManagerHint",
                                           "chromium/x-web-custom-data"};
    // Thirteen targets become seven types: the five protocol targets vanish, and the two UTF-8
    // text targets share one entry, in offered order. Vector equality makes the order of types and
    // targets part of the check.
    const std::vector<Offered> expected{
        {"public.utf8-plain-text", {"text/plain;charset=utf-8", "UTF8_STRING"}},
        {"STRING", {"STRING"}},
        {"public.html", {"text/html"}},
        {"public.png", {"image/png"}},
        {"public.file-url", {"text/uri-list"}},
        {"org.nspasteboard.ConcealedType", {"x-kde-passwordManagerHint"}},
        {"chromium/x-web-custom-data", {"chromium/x-web-custom-data"}},
    };
    EXPECT_EQ(X11SelectionTypes::offeredTypes(targets), expected);
    // STRING is Latin-1 under the ICCCM, so it stays apart from the UTF-8 targets above and only
    // this alias links it to plain text.
    EXPECT_EQ(X11SelectionTypes::legacyTypeAliases().at("STRING"), "public.utf8-plain-text");
}

TEST(X11SelectionTypesTest, ServesEachTypeUnderItsTargets)
{
    struct Case {
        std::string type;
        std::vector<Served> targets;
    };
    // The pair's halves differ only for TEXT, where the ICCCM lets the owner choose the encoding
    // and name it in its reply. A protocol name such as TARGETS yields no targets, so content
    // cannot shadow it.
    const std::vector<Case> cases{
        {"public.utf8-plain-text",
         {{"UTF8_STRING", "UTF8_STRING"},
          {"text/plain;charset=utf-8", "text/plain;charset=utf-8"},
          {"text/plain", "text/plain"},
          {"TEXT", "UTF8_STRING"}}},
        {"public.png", {{"image/png", "image/png"}}},
        {"org.nspasteboard.ConcealedType", {{"x-kde-passwordManagerHint", "x-kde-passwordManagerHint"}}},
        {"com.pemtar.Tavlo.own", {{"com.pemtar.Tavlo.own", "com.pemtar.Tavlo.own"}}},
        {"TARGETS", {}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.type);
        EXPECT_EQ(X11SelectionTypes::servedTargets(testCase.type), testCase.targets);
    }
    EXPECT_EQ(X11SelectionTypes::servedData("org.nspasteboard.ConcealedType", ""), "secret");
}

TEST(X11SelectionTypesTest, URIListsSplitAndJoinByLine)
{
    // CRLF and bare LF both end a line; the comment and the blank line are dropped, while the
    // space in "b c" survives.
    EXPECT_EQ(X11SelectionTypes::splitURIList("# copied\r\nfile:///a\r\n\r\nfile:///b c\nfile:///d\0"),
              (std::vector<std::string_view>{"file:///a", "file:///b c", "file:///d"}));
    // The last line gets its CRLF too.
    EXPECT_EQ(X11SelectionTypes::joinURIList({"file:///a", "file:///b"}), "file:///a\r\nfile:///b\r\n");
}

} // namespace
} // namespace tavlo
