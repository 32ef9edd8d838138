// A program opens a secret in the panel over D-Bus (Links1.Open "tavlo://clip/<its id>"), clicks
// into the panel and posts a Return, both through XTEST, round after round, with the GTK field in
// front: the panel shows the secret focused, but hands it to nobody, as no hand acted in it: the
// clipboard keeps what it held, the field receives nothing, the secret stays masked. A click of
// the user's own hand in the panel (the X server's own mouse, which Xephyr feeds) is an act:
// after it, the user's Return pastes the secret into the field.
#include "AppSession/JourneyRounds.h"
#include "Tavlo/Journeys/JourneySession.h"

#include "TavloAppCore/ShellLaunchOptions.h"
#include "TavloAppCore/SingleInstance.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace tavlo::testing {
namespace {

const int sensitiveLinkRounds = journeyRounds();

// A card number, which capture keeps as a sensitive clip.
const std::string secret = "4111 1111 1111 1111";
constexpr std::string_view heldBack = "A sensitive clip was held back";

class SensitiveLinkJourney : public JourneySession {
protected:
    SensitiveLinkJourney() : JourneySession(XvfbServer::Input::withHands) { }

    // The link opened as a program opens it: a call on the running application's bus name.
    int openOverTheBus(const std::string& link) const
    {
        ShellLaunchOptions isolated;
        isolated.dataDirectory = data;
        return run({"/usr/bin/gdbus", "call", "--session", "--dest", SingleInstance::busNameFor(isolated), "--object-path",
                    "/com/pemtar/Tavlo", "--method", "com.pemtar.Tavlo.Links1.Open", link})
            .exitCode;
    }

    std::string clipboard() const { return server.runClient({"xclip", "-o", "-selection", "clipboard"}).output; }

    std::size_t heldBackCount() const { return timesLogged(heldBack); }

    // The secret's link, its id as the library keeps it, dashed.
    std::string secretLink() const
    {
        std::string hex = query("SELECT lower(hex(uuid)) FROM clip WHERE deleted_at IS NULL AND sensitivity >= 1;");
        hex = hex.substr(0, 32);
        for (const std::size_t dash : {20u, 16u, 12u, 8u})
            hex.insert(dash, "-");
        return "tavlo://clip/" + hex;
    }
};

TEST_F(SensitiveLinkJourney, APostedClickAndReturnHandNoSecretOverUntilTheUsersOwnClickInThePanel)
{
    ASSERT_TRUE(launch(Layout::shelf));
    const Target& field = targets()[1];
    ASSERT_EQ(field.name, "GTK field");
    bringForward(field, Focusing::windowManager);
    // Sealed at rest, so it is found by its sensitivity, not its text.
    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, secret).exitCode, 0);
    ASSERT_TRUE(waitForQuery("SELECT count(*) FROM clip WHERE deleted_at IS NULL AND sensitivity >= 1;", "1\n")) << app->errorOutput();
    const std::string link = secretLink();
    const std::string before = "what the clipboard held before the link";
    ASSERT_TRUE(copyNew(before));

    int keptBack = 0;
    for (int round = 0; round < sensitiveLinkRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        closePanel();
        bringForward(field, round % 2 == 0 ? Focusing::windowManager : Focusing::click);
        const std::string received = receivedBy(field);
        ASSERT_EQ(openOverTheBus(link), 0);
        ASSERT_TRUE(waitUntil([&] { return panelHasKeyboard(); })) << app->errorOutput();
        const std::optional<std::uint32_t> panel = visiblePanel();
        ASSERT_TRUE(panel);
        // On the query field, which leaves the focused clip as it is.
        ASSERT_EQ(xdotool({"mousemove", "--window", std::to_string(*panel), "60", "24", "click", "1"}), 0);
        keys({"Return"});
        ASSERT_TRUE(waitUntil([&] { return heldBackCount() == static_cast<std::size_t>(round + 1); })) << logTail();
        EXPECT_EQ(clipboard(), before);
        EXPECT_EQ(receivedBy(field), received);
        keptBack += clipboard() == before && receivedBy(field) == received;
        keys({"Escape"});
        ASSERT_TRUE(waitForPanelClosed());
    }
    EXPECT_EQ(keptBack, sensitiveLinkRounds);
    EXPECT_EQ(app->errorOutput().find(secret), std::string::npos) << "the secret is never written out";

    bringForward(field, Focusing::windowManager);
    const std::string received = receivedBy(field);
    ASSERT_EQ(openOverTheBus(link), 0);
    ASSERT_TRUE(waitUntil([&] { return panelHasKeyboard(); })) << app->errorOutput();
    const std::optional<std::uint32_t> panel = visiblePanel();
    ASSERT_TRUE(panel);
    // Beside the test run, to look at: the secret focused and masked.
    screenshot(std::filesystem::current_path() / "sensitive-link-held-back.png");
    // The same point, clicked by the user's hand, then the user's Return.
    const ProcessResult geometry = server.runClient({"xdotool", "getwindowgeometry", "--shell", std::to_string(*panel)});
    const auto coordinate = [&](const std::string& name) {
        const std::size_t at = geometry.output.find(name + "=");
        return at == std::string::npos ? 0 : std::atoi(geometry.output.c_str() + at + name.size() + 1);
    };
    handClickAt(std::to_string(coordinate("X") + 60) + " " + std::to_string(coordinate("Y") + 24));
    glance();
    handKeys({"Return"});
    int arrived = 0;
    expectArrival(field, received, secret, arrived);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(heldBackCount(), static_cast<std::size_t>(sensitiveLinkRounds));
}

} // namespace
} // namespace tavlo::testing
