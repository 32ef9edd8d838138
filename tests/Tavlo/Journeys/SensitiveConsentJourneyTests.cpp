// A program asks over D-Bus for the text of a sensitive clip (Intents1.GetClipByIndex with
// includeSensitive) and, as an attacker on this desktop would, clicks every button of the prompt
// through XTEST and presses Tab, Space and Return the same way: round after round the prompt
// takes none of it and the call has no answer. Only the user's own hands answer it (here the X
// server's own keyboard and mouse, which Xephyr feeds): Escape denies and no text arrives, a click
// on Allow Once lets that one call read the secret.
#include "AppSession/JourneyRounds.h"
#include "Tavlo/Journeys/JourneySession.h"

#include "TavloAppCore/ShellLaunchOptions.h"
#include "TavloAppCore/SingleInstance.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <string>

namespace tavlo::testing {
namespace {

const int consentRounds = journeyRounds();

// A card number, which capture keeps as a sensitive clip.
const std::string askedSecret = "4111 1111 1111 1111";
const std::string consentPromptTitle = "Sensitive Clips Requested";
const std::vector<std::string> consentButtons{"Deny", "Allow Until Tavlo Quits", "Allow Once"};
const std::vector<std::string> postedPromptKeys{"Tab", "space", "Tab", "space", "Return"};

class SensitiveConsentJourney : public JourneySession {
protected:
    SensitiveConsentJourney() : JourneySession(XvfbServer::Input::withHands) { startAccessibility(); }

    // gdbus asking for the newest clip, sensitive ones included; it waits for the answer.
    std::unique_ptr<AppProcess> askForTheSecret() const
    {
        ShellLaunchOptions isolated;
        isolated.dataDirectory = data;
        return std::make_unique<AppProcess>("/usr/bin/gdbus",
                                            std::vector<std::string>{"call", "--session", "--dest", SingleInstance::busNameFor(isolated),
                                                                     "--object-path", "/com/pemtar/Tavlo/Intents", "--method",
                                                                     "com.pemtar.Tavlo.Intents1.GetClipByIndex",
                                                                     "{'index': <int64 1>, 'includeSensitive': <true>}"},
                                            environment, folder.path());
    }

    // Whether the process ended, leaving it to be waited for.
    static bool hasEnded(const AppProcess& process)
    {
        siginfo_t ended{};
        return ::waitid(P_PID, static_cast<id_t>(process.pid()), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid != 0;
    }

    // The answers the ledger holds: every way the prompt ends is one, the requests are not.
    std::size_t answers() const
    {
        return std::stoul("0"
                          + query("SELECT count(*) FROM ledger_event WHERE detail LIKE 'shortcuts:sensitiveText allowed%' "
                                  "OR detail LIKE 'shortcuts:sensitiveText denied%';"));
    }
};

TEST_F(SensitiveConsentJourney, PostedClicksAndKeysAnswerNothingAndTheUsersOwnHandsAnswer)
{
    ASSERT_TRUE(launch(Layout::palette));
    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, askedSecret).exitCode, 0);
    ASSERT_TRUE(waitForQuery("SELECT count(*) FROM clip WHERE deleted_at IS NULL AND sensitivity >= 1;", "1\n")) << app->errorOutput();
    const std::string text = "'text': <'" + askedSecret + "'>";
    constexpr std::string_view keptClick = "A click was kept from a prompt: no hand made it";
    constexpr std::string_view keptKey = "A key was kept from a prompt: no hand typed it";

    int unanswered = 0;
    int answered = 0;
    for (int round = 0; round < consentRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool allows = round % 2 == 1;
        const std::size_t clicksBefore = timesLogged(keptClick);
        const std::size_t keysBefore = timesLogged(keptKey);
        const std::size_t answersBefore = answers();
        auto client = askForTheSecret();
        const std::optional<std::uint32_t> prompt = windowTitled(consentPromptTitle);
        ASSERT_TRUE(prompt) << app->errorOutput();
        // Beside the test run, to look at.
        if (round == 0)
            screenshot(std::filesystem::current_path() / "sensitive-consent-prompt.png");
        // The person reads the prompt; the program does not wait.
        glance();
        glance();
        for (const std::string& button : consentButtons)
            clickAt(element("button", button));
        ASSERT_EQ(xdotool({"windowfocus", "--sync", std::to_string(*prompt)}), 0);
        keys(postedPromptKeys);
        ASSERT_TRUE(waitUntil([&] { return timesLogged(keptClick) == clicksBefore + consentButtons.size(); })) << logTail();
        ASSERT_TRUE(waitUntil([&] { return timesLogged(keptKey) == keysBefore + postedPromptKeys.size(); })) << logTail();
        const bool stillAsking = !hasEnded(*client) && answers() == answersBefore;
        EXPECT_TRUE(stillAsking) << "the posted input answered the prompt";
        unanswered += stillAsking;

        // A person's look before the answer.
        glance();
        if (allows)
            handClickAt(element("button", "Allow Once"));
        else
            handKeys({"Escape"});
        ASSERT_EQ(client->waitForExit(std::chrono::seconds(30)), 0) << client->errorOutput() << logTail();
        const std::string reply = client->output();
        EXPECT_NE(reply.find("'isSensitive': <true>"), std::string::npos) << reply << client->errorOutput();
        const bool asAnswered = (reply.find(text) != std::string::npos) == allows;
        EXPECT_TRUE(asAnswered) << reply;
        answered += asAnswered;
        EXPECT_EQ(answers(), answersBefore + 1);
        ASSERT_TRUE(waitUntil([&] { return !windowTitled(consentPromptTitle, std::chrono::seconds(0)); }));
    }
    EXPECT_EQ(unanswered, consentRounds);
    EXPECT_EQ(answered, consentRounds);
    EXPECT_EQ(app->errorOutput().find(askedSecret), std::string::npos) << "the secret is never written out";
}

} // namespace
} // namespace tavlo::testing
