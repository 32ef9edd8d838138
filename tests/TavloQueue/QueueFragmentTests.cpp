// Texts as queue entries: blank texts yield nothing, labels are one line of at most 200 characters.
#include "TavloQueue/QueueFragment.h"
#include "TestSupport/ManualTimeSource.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(QueueFragmentTest, EachTextThatIsNotBlankBecomesOneTextEntry)
{
    testing::ManualTimeSource time(Timestamp(1'700'000'000'000));
    // Three of the six texts are blank: the empty one, the one of ASCII white space, and the one
    // made of the Unicode line and paragraph separators.
    const std::vector<QueueEntry> entries = QueueFragment::entries({"a", "", " \t\n", "\u2028\u2029", "  hello \n\n  world  ", "b"}, time);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].label, "a");
    EXPECT_EQ(entries[1].label, "hello world");
    EXPECT_EQ(entries[2].label, "b");
    // Just the label is trimmed and collapsed; the payload must keep the text byte for byte, with
    // its outer spaces and line breaks.
    const std::string whole = "  hello \n\n  world  ";
    EXPECT_EQ(entries[1].payload,
              (PasteboardPayload{{{{{"public.utf8-plain-text", std::vector<std::uint8_t>(whole.begin(), whole.end())}}}}}));
    EXPECT_FALSE(entries[1].clip);
    EXPECT_NE(entries[0].id, entries[2].id);
}

TEST(QueueFragmentTest, LongLabelsAreCutAtTwoHundredCharactersWithAnEllipsis)
{
    struct Case {
        const char* name;
        std::string text;
        std::string label;
    };
    const std::string x199(199, 'x');
    // A cut label is 199 characters and the ellipsis, 200 in all. In the last case the text has
    // 201 characters and the 199th is a space, which is dropped before the ellipsis.
    const std::vector<Case> cases{
        {"exactly 200", std::string(200, 'x'), std::string(200, 'x')},
        {"201", std::string(201, 'x'), x199 + "…"},
        {"a space as the 199th character", std::string(198, 'x') + " yy", std::string(198, 'x') + "…"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(QueueFragment::label(testCase.text), testCase.label);
    }
    // The letter takes one byte in UTF-8 and the combining accent two, so 199 characters are 597
    // bytes. Counting bytes or code points would cut much earlier and could separate a letter from
    // its accent.
    std::string accented;
    for (int index = 0; index < 201; ++index)
        accented += "e\u0301";
    EXPECT_EQ(QueueFragment::label(accented), accented.substr(0, 199 * 3) + "…") << "a letter and its accent are one";
}

} // namespace
} // namespace tavlo
