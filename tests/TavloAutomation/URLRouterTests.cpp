// Links of the "tavlo" scheme: each route, the strictness that keeps a web page from slipping
// anything past the parser, and the links the application hands out reading back as they were.
#include "DomainFakes/SampleSummaries.h"
#include "Platform/Text/CaseMapping.h"
#include "TavloAutomation/URLRouter.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using C = AutomationCommand;

const char* const uuidText = "3F2504E0-4F89-11D3-9A0C-0305E82C3301";

UUID sampleUUID()
{
    return *UUID::parse(uuidText);
}

TEST(URLRouter, ReadsEachRouteAndRejectsEverythingElse)
{
    const std::string thousand(1000, 'a');
    const std::string name200(200, 'n');
    struct Case {
        std::string link;
        std::optional<AutomationCommand> command;
    };
    const Case cases[] = {
        {"tavlo://open", C{C::Search{""}}},
        {"tavlo://open/", C{C::Search{""}}},
        {"tavlo://search?q=invoice", C{C::Search{"invoice"}}},
        {"tavlo://search?q=%20two%20words%20", C{C::Search{" two words "}}},
        {"tavlo://search?q=", C{C::Search{""}}},
        {"tavlo://search?q", std::nullopt},
        {"tavlo://search?q=" + thousand, C{C::Search{thousand}}},
        {"tavlo://search?q=" + thousand + "a", std::nullopt},
        {"tavlo://search?q=a%09b", C{C::Search{"a\tb"}}},
        {"tavlo://search?q=a%0Ab", std::nullopt},
        {"tavlo://search?q=%FF", std::nullopt},
        {"tavlo://open?q=a&q=b", std::nullopt},
        {"tavlo://open?q=a&Q=b", std::nullopt},
        {"tavlo://open?Q=a", C{C::Search{"a"}}},
        {"tavlo://open?q=a&x=1", std::nullopt},
        {"tavlo://open/extra", std::nullopt},
        {"TAVLO://OPEN", C{C::Search{""}}},
        {"Tavlo://Search?q=Mixed", C{C::Search{"Mixed"}}},
        {"tavlo://user@open", std::nullopt},
        {"tavlo://user:secret@open", std::nullopt},
        {"tavlo://open:80", std::nullopt},
        {"tavlo://open#x", std::nullopt},
        {"tavlo:open", std::nullopt},
        {"tavlo:///clip", std::nullopt},
        {"https://open", std::nullopt},
        {"tavlo://unknown", std::nullopt},
        {std::string("tavlo://clip/") + uuidText, C{C::ShowClip{ClipID(sampleUUID())}}},
        {"tavlo://clip/3f2504e0-4f89-11d3-9a0c-0305e82c3301", C{C::ShowClip{ClipID(sampleUUID())}}},
        {"tavlo://clip/not-a-uuid", std::nullopt},
        {std::string("tavlo://clip/") + uuidText + "/more", std::nullopt},
        {std::string("tavlo://clip/") + uuidText + "?x=1", std::nullopt},
        {std::string("tavlo://pinboard/") + uuidText, C{C::ShowPinboard{PinboardID(sampleUUID())}}},
        {"tavlo://board/Work", C{C::ShowPinboardNamed{"Work"}}},
        {"tavlo://Board/Caf%C3%A9%20Notes", C{C::ShowPinboardNamed{"Café Notes"}}},
        {"tavlo://board/%20Work%20", C{C::ShowPinboardNamed{"Work"}}},
        {"tavlo://board/%20", std::nullopt},
        {"tavlo://board/" + name200, C{C::ShowPinboardNamed{name200}}},
        {"tavlo://board/" + name200 + "n", std::nullopt},
        {"tavlo://board/a%E2%80%8Bb", std::nullopt},
        {"tavlo://board/a%07b", std::nullopt},
        {"tavlo://board", std::nullopt},
        {std::string("tavlo://chain/") + uuidText, C{C::RunChain{TransformChainID(sampleUUID())}}},
        {"tavlo://chain/Tidy", C{C::RunChainNamed{"Tidy"}}},
        {"tavlo://queue/start", C{C::StartQueue{}}},
        {"tavlo://queue/START", C{C::StartQueue{}}},
        {"tavlo://queue/next", C{C::PasteNext{}}},
        {"tavlo://queue/clear", C{C::ClearQueue{}}},
        {"tavlo://queue", std::nullopt},
        {"tavlo://queue/start/now", std::nullopt},
        {"tavlo://queue/stop", std::nullopt},
        {"tavlo://pause", C{C::Pause{std::nullopt}}},
        {"tavlo://pause?minutes=30", C{C::Pause{30}}},
        {"tavlo://pause?minutes=1", C{C::Pause{1}}},
        {"tavlo://pause?minutes=1440", C{C::Pause{1440}}},
        {"tavlo://pause?minutes=%2B5", C{C::Pause{5}}},
        {"tavlo://pause?minutes=0", std::nullopt},
        {"tavlo://pause?minutes=1441", std::nullopt},
        {"tavlo://pause?minutes=-5", std::nullopt},
        {"tavlo://pause?minutes=%205", std::nullopt},
        {"tavlo://pause?minutes=", std::nullopt},
        {"tavlo://pause?minutes=99999999999999999999", std::nullopt},
        {"tavlo://pause?minutes=%D9%A3", std::nullopt},
        {"tavlo://pause?minutes=5&q=x", std::nullopt},
        {"tavlo://resume", C{C::Resume{}}},
        {"tavlo://resume?x=1", std::nullopt},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.link);
        EXPECT_EQ(URLRouter::parse(testCase.link), testCase.command);
    }
}

TEST(URLRouter, HandedOutLinksReadBackAsTheirCommands)
{
    const ClipID clip = testing::clip(7);
    const URL clipLink = URLRouter::clipLink(clip);
    EXPECT_EQ(clipLink.text(), "tavlo://clip/" + lowercased(clip.uuid().uuidString()));
    EXPECT_EQ(URLRouter::parse(clipLink), C{C::ShowClip{clip}});

    for (const char* name : {"Work", "Café & Co. #1?", "50% off"}) {
        SCOPED_TRACE(name);
        const std::optional<URL> boardLink = URLRouter::pinboardLink(name);
        ASSERT_TRUE(boardLink);
        EXPECT_EQ(URLRouter::parse(*boardLink), C{C::ShowPinboardNamed{name}});
    }
    for (const char* refused : {"a/b", " Work", "Work ", "", "a\x01"})
        EXPECT_EQ(URLRouter::pinboardLink(refused), std::nullopt) << refused;
}

} // namespace
} // namespace tavlo
