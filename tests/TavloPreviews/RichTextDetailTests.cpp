// The rich text detail with a counting converter on a manual executor: the plain text detail
// until the conversion is in, one conversion per formatted text (also a failed one), a stale
// conversion never shown, the notice of a cut text and the direction of the clip's own text.
#include "CardTesting.h"
#include "PreviewTree.h"

#include "TavloPreviews/RichTextDetail.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/State.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavlo {
namespace {

using testing::sampleSummary;

// Drives RichTextDetail through a PreviewTree whose environment carries a converter bound to a
// ManualExecutor, so the test decides when a conversion runs. The usual round is settle, which
// lets the view ask for its conversion, then runUntilIdle, which runs the queued work, then settle
// again, which brings the result into the tree before the dump is read. The converter counts its
// runs in an integer shared with the test. Giving the clip and its formatted data different words
// lets a dump tell which of the two is on show.
FormattedText rtf(std::string text)
{
    return FormattedText{"public.rtf", std::vector<std::uint8_t>(text.begin(), text.end())};
}

// Converts "ok:<text>" into <text>, cut to `limit` characters; anything else fails.
struct CountingConverter {
    // Shared because the lambda below outlives the call that makes it: it copies the pointer, so
    // its runs raise the same count the test reads through its own converter.
    std::shared_ptr<int> calls = std::make_shared<int>(0);

    RichTextConversion conversion(Executor& executor) const
    {
        return RichTextConversion(
            executor, [calls = calls](std::string_view, std::string_view data) -> std::optional<FormattedTextConverter::Result> {
                // Counted before the prefix is looked at, so that a failed conversion counts too;
                // the failure test relies on this.
                ++*calls;
                if (!data.starts_with("ok:"))
                    return std::nullopt;
                // Drops the marker from the view without copying, so the sizes below cover the
                // payload alone: "ok:" and 20'001 letters give 20'001.
                data.remove_prefix(3);
                FormattedTextConverter::Result result;
                const auto limit = static_cast<std::size_t>(FormattedTextConverter::lengthLimit);
                result.text.append(data.substr(0, limit));
                // Strictly greater: a text of exactly the limit is whole and not marked as cut.
                result.isTruncated = data.size() > limit;
                result.sourceLength = static_cast<std::int64_t>(data.size());
                return result;
            });
    }
};

ClipDescriptor richClip(std::string text, std::optional<std::int64_t> byteSize = std::nullopt)
{
    // Read before the text is moved into the summary, as a moved-from string has no size to rely
    // on.
    const auto size = static_cast<std::int64_t>(text.size());
    ClipSummary summary = sampleSummary(ContentKind::richText, std::move(text));
    summary.byteSize = byteSize.value_or(size);
    return ClipDescriptor(summary, std::nullopt, std::optional<ClipAnalysis>());
}

TEST(RichTextDetail, ShowsThePlainTextUntilItsConversionIsInAndConvertsOnce)
{
    ManualExecutor background;
    CountingConverter converter;
    testing::PreviewTree tree(RichTextDetail{richClip("plain words"), rtf("ok:styled words")}, {640, 400},
                              testing::cardEnvironment().with(previews::env::richTextConversion, converter.conversion(background)));
    // Nothing has run on the executor yet, so the styled words cannot be there.
    EXPECT_EQ(testing::textsOf(tree.dump()), std::vector<std::string>{"plain words"});
    tree.settle();
    background.runUntilIdle();
    tree.settle();
    EXPECT_EQ(testing::textsOf(tree.dump()), std::vector<std::string>{"styled words"});
    // One more round after the result is in: a view that converted again on a later update would
    // raise the count to 2.
    tree.settle();
    background.runUntilIdle();
    EXPECT_EQ(*converter.calls, 1);
}

TEST(RichTextDetail, KeepsThePlainTextForGoodWhenTheConversionFails)
{
    ManualExecutor background;
    CountingConverter converter;
    testing::PreviewTree tree(RichTextDetail{richClip("plain words"), rtf("{\\rtf1 broken")}, {640, 400},
                              testing::cardEnvironment().with(previews::env::richTextConversion, converter.conversion(background)));
    // Three rounds give a view that retries after a failure several chances to do so; the count of
    // 1 shows that the failed outcome is kept.
    for (int round = 0; round < 3; ++round) {
        tree.settle();
        background.runUntilIdle();
    }
    tree.settle();
    EXPECT_EQ(testing::textsOf(tree.dump()), std::vector<std::string>{"plain words"});
    EXPECT_EQ(*converter.calls, 1);
}

TEST(RichTextDetail, TellsHowMuchOfALongTextIsShown)
{
    // The two lengths lie on either side of the converter's limit: 20'000 letters fit, and the
    // next one is dropped and brings the notice.
    const struct {
        std::size_t length;
        bool notice;
    } cases[] = {{20'000, false}, {20'001, true}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.length);
        ManualExecutor background;
        CountingConverter converter;
        // The clip claims 1'000'000 bytes while the data holds about 20'000. The "1 MB" expected
        // below therefore comes from the clip's byte size and not from the length of the converted
        // data.
        testing::PreviewTree tree(
            RichTextDetail{richClip("\u05e9\u05dc\u05d5\u05dd", 1'000'000), rtf("ok:" + std::string(test.length, 'a'))}, {640, 400},
            testing::cardEnvironment().with(previews::env::richTextConversion, converter.conversion(background)));
        tree.settle();
        background.runUntilIdle();
        tree.settle();
        const auto texts = testing::textsOf(tree.dump());
        // Stops here on a wrong count, because front and back need a non-empty vector.
        ASSERT_EQ(texts.size(), test.notice ? 2U : 1U);
        std::string shown = texts.front();
        std::erase(shown, '\n'); // the dump breaks the text where it wraps
        EXPECT_EQ(shown.size(), 20'000U);
        if (test.notice) {
            EXPECT_EQ(texts.back(), "Showing the first 20 kB of 1 MB");
        }
    }
}

// A host whose formatted text the test replaces, as a newly loaded clip detail would.
struct ChangingFormattedText {
    ClipDescriptor descriptor;
    FormattedText initial;
    std::shared_ptr<std::function<void(FormattedText)>> replace;

    ui::View body(ui::Context& context) const
    {
        // The state starts from the initial text; later texts arrive through the setter stored
        // below, which the test can call once body has run.
        const ui::State<FormattedText> formatted = context.state(initial);
        *replace = [formatted](FormattedText next) { formatted.set(std::move(next)); };
        return RichTextDetail{descriptor, *formatted};
    }

    bool operator==(const ChangingFormattedText&) const = default;
};

// The replacement comes before the executor has run anything, so the old conversion is still
// pending when the new one is asked for.
TEST(RichTextDetail, ShowsOnlyTheConversionOfTheCurrentFormattedText)
{
    ManualExecutor background;
    CountingConverter converter;
    auto replace = std::make_shared<std::function<void(FormattedText)>>();
    testing::PreviewTree tree(ChangingFormattedText{richClip("plain words"), rtf("ok:old words"), replace}, {640, 400},
                              testing::cardEnvironment().with(previews::env::richTextConversion, converter.conversion(background)));
    tree.settle(); // the conversion of the old text starts
    (*replace)(rtf("ok:new words"));
    tree.settle(); // the new text's conversion starts; the old one is still running
    EXPECT_EQ(testing::textsOf(tree.dump()), std::vector<std::string>{"plain words"});
    background.runUntilIdle();
    tree.settle();
    // A second round also runs work that was queued while the first results were taken in.
    background.runUntilIdle();
    tree.settle();
    EXPECT_EQ(testing::textsOf(tree.dump()), std::vector<std::string>{"new words"});

    // An equal formatted text keeps the conversion shown, converting nothing again.
    const int calls = *converter.calls;
    (*replace)(rtf("ok:new words"));
    tree.settle();
    background.runUntilIdle();
    tree.settle();
    EXPECT_EQ(testing::textsOf(tree.dump()), std::vector<std::string>{"new words"});
    // Compared with the earlier count and not with a fixed number, as it is left open whether the
    // superseded conversion ran.
    EXPECT_EQ(*converter.calls, calls);
}

TEST(RichTextDetail, ReadsInTheDirectionOfTheClipsPlainText)
{
    for (const bool hebrew : {false, true}) {
        ManualExecutor background;
        CountingConverter converter;
        // The formatted text is "Latin" in both cases, so a change of side can come from the plain
        // text alone. In a tree 640 wide, a right edge beyond 600 means that the text lies on the
        // right.
        testing::PreviewTree tree(RichTextDetail{richClip(hebrew ? "\u05e9\u05dc\u05d5\u05dd" : "Latin"), rtf("ok:Latin")}, {640, 400},
                                  testing::cardEnvironment().with(previews::env::richTextConversion, converter.conversion(background)));
        tree.settle();
        background.runUntilIdle();
        tree.settle();
        const ui::LayoutDump dump = tree.dump();
        const ui::LayoutDump::Node* text = testing::textNode(dump, "Latin");
        ASSERT_NE(text, nullptr);
        // Right to left, the frame's leading alignment lies on the right.
        EXPECT_EQ(text->frame.maxX() > 600, hebrew);
    }
}

} // namespace
} // namespace tavlo
