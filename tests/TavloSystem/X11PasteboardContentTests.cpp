/*
 * Runs payloads through makeSelectionContent and compares the entries it yields with literal
 * lists. servedOf turns each entry into one "target=data" string, so a single comparison covers
 * names, contents, order and any entry too many or too few.
 */
#include "TavloSystem/X11PasteboardContent.h"
#include "TestSupport/Bytes.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::bytes;

// Each served target with its data, in order.
std::vector<std::string> servedOf(const X11SelectionContent& content)
{
    std::vector<std::string> served;
    // An entry without data ends in the bare equals sign, which is how the own-write mark shows up
    // in the cases below.
    for (const auto& entry : content.entries)
        served.push_back(entry.target + "=" + std::string(entry.data.begin(), entry.data.end()));
    return served;
}

TEST(X11PasteboardContentTest, FlattensItemsAndMarksTheWrite)
{
    struct Case {
        const char* rule;
        PasteboardPayload payload;
        std::vector<std::string> served;
    };
    // In the two-item case the second item's HTML "2" is expected nowhere, while its file URL
    // follows the first item's in the list, each ended by CR LF.
    const std::vector<Case> cases{
        {"an empty payload still carries both marks", {}, {"com.pemtar.Tavlo.own=", "org.nspasteboard.source=com.pemtar.Tavlo"}},
        {"a payload's own source mark is kept",
         {{{{{"org.nspasteboard.source", bytes("org.example")}}}}},
         {"org.nspasteboard.source=org.example", "com.pemtar.Tavlo.own="}},
        {"file URLs of all items become one list; other types come from the first item",
         {{{{{"public.file-url", bytes("file:///a")}, {"public.html", bytes("1")}}},
           {{{"public.html", bytes("2")}, {"public.file-url", bytes("file:///b")}}}}},
         {"text/uri-list=file:///a\r\nfile:///b\r\n", "text/html=1", "com.pemtar.Tavlo.own=", "org.nspasteboard.source=com.pemtar.Tavlo"}},
        {"a concealed copy carries the password-manager hint",
         {{{{{"org.nspasteboard.ConcealedType", {}}}}}},
         {"x-kde-passwordManagerHint=secret", "com.pemtar.Tavlo.own=", "org.nspasteboard.source=com.pemtar.Tavlo"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.rule);
        EXPECT_EQ(servedOf(makeSelectionContent(testCase.payload, OwnWriteMarker::standard)), testCase.served);
    }
}

} // namespace
} // namespace tavlo
