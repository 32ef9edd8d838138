// Rendering templates: answers, defaults, clipboard texts fetched once each in order, dates in the
// engine's or the system's zone, the cursor offset in characters, and cancellation.
#include "TemplateTesting.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Text/TextError.h"
#include "TavloSnippets/TemplateEngine.h"
#include "TestSupport/SampleMoments.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using namespace testing;

using testing::moments::october21;

// A clipboard history that records which indices were asked for, in order.
class RecordingClipboard {
public:
    // Texts by clipboard index. An index missing from the map is answered with no text, as if the
    // history had no such entry.
    std::map<std::int64_t, std::string> texts;
    // Indices in the order they were requested, with repeats kept, so a second fetch of the same
    // index would show up.
    std::vector<std::int64_t> fetched;

    TemplateContext::ClipboardReader reader()
    {
        // The lambda is not a coroutine itself; it hands the pointer and index to a static one,
        // whose frame keeps its own copies. A suspended fetch therefore does not depend on the
        // lambda, only on this object, which must outlive each reader made from it.
        return [this](std::int64_t index) { return fetch(this, index); };
    }

private:
    static Task<std::optional<std::string>> fetch(RecordingClipboard* clipboard, std::int64_t index)
    {
        // Recorded before the lookup, so requests for missing entries are counted too.
        clipboard->fetched.push_back(index);
        const auto found = clipboard->texts.find(index);
        co_return found == clipboard->texts.end() ? std::nullopt : std::optional(found->second);
    }
};

class TemplateEngineTest : public ::testing::Test {
protected:
    // Fixes the moment and locale so that expected dates are constant; the argument is the user's
    // preferred date pattern, absent unless a test sets one.
    TemplateContext context(std::optional<std::string> dateFormat = std::nullopt)
    {
        return TemplateContext(october21, "en_US", std::move(dateFormat), clipboard.reader());
    }

    // Parses without a resolver and blocks until the render has finished, so errors from either
    // step surface in the calling test.
    RenderedTemplate rendered(const std::string& text, std::map<std::string, std::string> answers = {})
    {
        return syncWait(engine.render(engine.parse(text), std::move(answers), context()));
    }

    // GoogleTest builds a new fixture for each test, so the recorded fetches start out empty every
    // time.
    RecordingClipboard clipboard;
    TemplateEngine engine{"UTC"};
};

TEST_F(TemplateEngineTest, FillsInputsAndChoicesFromAnswersThenDefaults)
{
    EXPECT_EQ(rendered(""), (RenderedTemplate{"", std::nullopt}));
    EXPECT_EQ(rendered("Hi {input:Name|you}!"), (RenderedTemplate{"Hi you!", std::nullopt}));
    // An empty answer is still an answer and hides the default; only a missing one lets "you"
    // through.
    EXPECT_EQ(rendered("Hi {input:Name|you}!", {{"Name", ""}}), (RenderedTemplate{"Hi !", std::nullopt}));
    EXPECT_EQ(rendered("Hi {input:Name}!", {{"Name", "Ada"}, {"Unused", "x"}}), (RenderedTemplate{"Hi Ada!", std::nullopt}));
    EXPECT_EQ(rendered("[{input:Name}]"), (RenderedTemplate{"[]", std::nullopt}));
    EXPECT_EQ(rendered("{choice:Size|S|M}"), (RenderedTemplate{"S", std::nullopt}));
    // An answer is written as given, even when it is not among the options.
    EXPECT_EQ(rendered("{choice:Size|S|M}", {{"Size", "XL"}}), (RenderedTemplate{"XL", std::nullopt}));
    // The input comes first and declares "n" without a default, so it writes nothing and the
    // choice falls back to its own first option. On the next line the input declares the default
    // "d", which is shared by name, so the choice writes "d" as well.
    EXPECT_EQ(rendered("{input:n}{choice:n|a|b}"), (RenderedTemplate{"a", std::nullopt}));
    EXPECT_EQ(rendered("{input:n|d}{choice:n|a|b}"), (RenderedTemplate{"dd", std::nullopt}));
    // Names match by canonical equivalence: an e followed by a combining accent finds the answer
    // stored under the single accented letter.
    EXPECT_EQ(rendered("{input:e\u0301}", {{"é", "ok"}}), (RenderedTemplate{"ok", std::nullopt}));
    // A choice node whose name has no default and no answer shows its own first option.
    const Template bare{{choice("x", {"first", "second"}), choice("y", {})}, {}};
    // The template is built by hand because it lists no inputs at all. The second choice has no
    // options either, so it contributes nothing.
    EXPECT_EQ(syncWait(engine.render(bare, {}, context())), (RenderedTemplate{"first", std::nullopt}));
    EXPECT_TRUE(clipboard.fetched.empty());
}

TEST_F(TemplateEngineTest, AnswersAndClipboardTextsAreNeverReadAsTemplates)
{
    const std::string syntax = "{cursor}{date}{snippet:A}";
    clipboard.texts = {{0, syntax}};
    // The "{cursor}" inside the inserted texts is plain content, so the result has no cursor
    // offset.
    EXPECT_EQ(rendered("{clipboard}|{input:x}", {{"x", syntax}}), (RenderedTemplate{syntax + "|" + syntax, std::nullopt}));
}

TEST_F(TemplateEngineTest, FetchesEachClipboardIndexOnceInOrderOfFirstUse)
{
    clipboard.texts = {{0, "zero"}, {1, "one"}, {7, "seven"}};
    // "{clip}" is index 1 and "{clipboard}" is index 0. The second "{clip}" and "{clip:1}" reuse
    // the text fetched first, and index 5, which has no entry, leaves nothing after the last dash.
    EXPECT_EQ(rendered("{clip}-{clipboard}-{clip}-{clip:7}-{clip:1}-{clip:5}").text, "one-zero-one-seven-one-");
    EXPECT_EQ(clipboard.fetched, (std::vector<std::int64_t>{1, 0, 7, 5}));
}

TEST_F(TemplateEngineTest, CursorOffsetCountsCharactersBeforeTheFirstCursor)
{
    EXPECT_EQ(rendered("{cursor}text"), (RenderedTemplate{"text", 0}));
    EXPECT_EQ(rendered("text{cursor}"), (RenderedTemplate{"text", 4}));
    // Both markers vanish from the text, but only the first sets the offset.
    EXPECT_EQ(rendered("ab{cursor}cd{cursor}ef"), (RenderedTemplate{"abcdef", 2}));
    // The thumb and its skin tone are two code points but one character, so the offset is 1.
    EXPECT_EQ(rendered("👍🏽{cursor}!"), (RenderedTemplate{"👍🏽!", 1}));
    // A combining accent after the cursor joins the letter before it: the cursor lands before both.
    EXPECT_EQ(rendered("cafe{cursor}\u0301!"), (RenderedTemplate{"cafe\u0301!", 3}));
    // The answer is four code points that form two characters; inserted text counts in the same
    // way as literal text.
    EXPECT_EQ(rendered("{input:x}{cursor}", {{"x", "e\u0301e\u0301"}}), (RenderedTemplate{"e\u0301e\u0301", 2}));
}

TEST_F(TemplateEngineTest, DatesStartFromNowMovedByTheirOffset)
{
    EXPECT_EQ(rendered("{date:iso} {time:iso} {datetime:iso} {date:iso}").text, "2015-10-21 23:29:24 2015-10-21T23:29:24Z 2015-10-21");
    // A colon or a space may separate offset and format. In the last part, 23:29 plus two hours
    // passes midnight, hence "01".
    EXPECT_EQ(rendered("{date:+1d iso}|{date:-1m:yyyy-MM-dd}|{date:+1y+2h HH}").text, "2015-10-22|2015-09-21|01");
    // Each term is within the limit for one number, but together they ask for 299,997 years.
    EXPECT_EQ(rendered("{date:+99999y+99999y+99999y iso}").text, "2015-10-21") << "no calendar date: now unchanged";
    EXPECT_EQ(syncWait(engine.render(engine.parse("{date}"), {}, context("dd/MM/yy"))).text, "21/10/15");
    EXPECT_EQ(rendered("{date}").text, "Oct 21, 2015");

    constexpr Timestamp january31{1'706'659'200'000}; // 2024-01-31T00:00:00Z
    const TemplateContext endOfJanuary(january31, "en_US", std::nullopt, clipboard.reader());
    // One month after 31 January is pinned to 29 February, since 2024 is a leap year.
    EXPECT_EQ(syncWait(engine.render(engine.parse("{date:+1m iso}"), {}, endOfJanuary)).text, "2024-02-29");
}

TEST(TemplateEngine, AFixedZoneWinsOverTheSystemZoneReadAtEachRender)
{
    std::string systemZone = "Asia/Kolkata";
    // Both engines receive the same callback, which reads the local variable by reference. That
    // lets the test change the system zone between renders and see which engine follows.
    const TemplateEngine fixed("GMT+03:00", [&] { return systemZone; });
    const TemplateEngine following(std::nullopt, [&] { return systemZone; });
    RecordingClipboard clipboard;
    const auto render = [&](const TemplateEngine& engine) {
        const TemplateContext context(october21, "en_US", std::nullopt, clipboard.reader());
        return syncWait(engine.render(engine.parse("{datetime:iso} {time:HH:mm}"), {}, context)).text;
    };
    // 23:29:24 UTC is 02:29:24 on the 22nd at three hours ahead, and stays so after the system
    // zone changes below.
    EXPECT_EQ(render(fixed), "2015-10-22T02:29:24+03:00 02:29");
    EXPECT_EQ(render(following), "2015-10-22T04:59:24+05:30 04:59");
    systemZone = "America/New_York";
    EXPECT_EQ(render(fixed), "2015-10-22T02:29:24+03:00 02:29");
    EXPECT_EQ(render(following), "2015-10-21T19:29:24-04:00 19:29");
    // An unknown zone is reported when the engine is constructed, before there is anything to
    // render.
    EXPECT_THROW(TemplateEngine("Nowhere/Special"), TextError);
}

// Template and context are taken by value because the coroutine may run after the caller's
// temporaries are gone; the pointers must stay valid until it ends. The result is written only
// when the render completes, and a cancellation becomes a flag while other errors pass through.
Task<void> renderInto(const TemplateEngine* engine, Template parsed, TemplateContext context, std::optional<RenderedTemplate>* result,
                      bool* cancelled)
{
    try {
        *result = co_await engine->render(std::move(parsed), {}, std::move(context));
    } catch (const CancellationError&) {
        *cancelled = true;
    }
}

TEST_F(TemplateEngineTest, ACancelledRenderFailsAtTheFirstClipboardFetch)
{
    // Cancels before the executor is run, so the render meets the request at its first
    // cancellation point. The local flag may be passed by pointer because the coroutine is driven
    // to its end before the lambda returns.
    const auto renderCancelled = [&](const std::string& text, std::optional<RenderedTemplate>* result) {
        bool cancelled = false;
        ManualExecutor executor;
        TaskHandle handle = spawn(executor, renderInto(&engine, engine.parse(text), context(), result, &cancelled));
        handle.cancel();
        executor.runUntilIdle();
        return cancelled;
    };
    std::optional<RenderedTemplate> result;
    EXPECT_TRUE(renderCancelled("a {clipboard} b", &result));
    EXPECT_EQ(result, std::nullopt);
    // The cancellation is noticed ahead of the reader call, so the clipboard is not even asked.
    EXPECT_TRUE(clipboard.fetched.empty());

    // With no clipboard placeholder there is no point at which the render checks, so it completes
    // despite the cancel. This case comes second because both share one result, which the first
    // must leave empty.
    EXPECT_FALSE(renderCancelled("a {input:x|y} {date:iso} b", &result));
    EXPECT_EQ(result, (RenderedTemplate{"a y 2015-10-21 b", std::nullopt}));
}

} // namespace
} // namespace tavlo
