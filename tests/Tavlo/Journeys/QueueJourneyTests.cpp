// The paste queue pasted with the window's own paste key, round after round: three clips collected,
// then the key tapped three times back to back, as a hurried hand does, in terminals (Ctrl+V,
// Shift+Insert, Ctrl+Shift+V) and a GTK field. The terminals read different selections with those
// keys: a default xterm's Shift+Insert reads PRIMARY, an xterm set to select to the clipboard reads
// CLIPBOARD, and a VTE terminal (lxterminal) reads PRIMARY with Shift+Insert and CLIPBOARD with
// Ctrl+Shift+V. Every round checks that exactly the three clips arrived, in order, with no raw
// Ctrl+V and no clip twice; in a terminal, that what the user had selected is PRIMARY again once
// the pastes are done.
#include "AppSession/JourneyRounds.h"
#include "Tavlo/Journeys/JourneySession.h"

#include "TestSupport/SourceTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

namespace tavlo::testing {
namespace {

const int queueRounds = journeyRounds();

enum class Window { xterm, gtkField, xtermSelectingToClipboard, lxterminal };

struct PasteKey {
    std::string name; // as xdotool names it
    Window into;
    std::string testName;
};

void PrintTo(const PasteKey& key, std::ostream* out)
{
    *out << key.testName;
}

class QueueJourney : public JourneySession, public ::testing::WithParamInterface<PasteKey> {
protected:
    // A lost entry is traced back through the decisions of the key grabs and the deliveries.
    QueueJourney() { environment["TAVLO_LOG_LEVEL"] = "debug"; }

    // The window the round pastes into: one of the session's, or a terminal started for the test.
    Target pasteTarget()
    {
        const Window into = GetParam().into;
        if (into == Window::xterm || into == Window::gtkField) {
            for (const Target& each : targets())
                if (each.isTerminal == (into == Window::xterm) && (each.isTerminal || each.name == "GTK field"))
                    return each;
            throw std::logic_error("the journey's desktop has no such target");
        }
        const std::filesystem::path file = folder / (GetParam().testName + ".bytes");
        const std::string reader = (sourceTree() / "tests/Tavlo/Journeys/raw_reader.py").string();
        const std::string title = "journey-" + GetParam().testName;
        if (into == Window::xtermSelectingToClipboard)
            extraTerminal = std::make_unique<AppProcess>("/usr/bin/xterm",
                                                         std::vector<std::string>{"-xrm", "XTerm*waitforwm: false", "-xrm",
                                                                                  "XTerm*selectToClipboard: true", "-title", title, "-e",
                                                                                  "/usr/bin/python3", reader, file.string()},
                                                         environment, folder.path());
        else
            extraTerminal = std::make_unique<AppProcess>(
                "/usr/bin/lxterminal",
                std::vector<std::string>{"--no-remote", "--title=" + title, "-e", "/usr/bin/python3 " + reader + " " + file.string()},
                environment, folder.path());
        const std::optional<std::uint32_t> window = windowTitled(title);
        if (!window)
            throw std::runtime_error(title + " did not show its window: " + extraTerminal->errorOutput());
        xdotool({"windowmove", "--sync", std::to_string(*window), "0", "300"});
        return Target{GetParam().testName, title, file, *window, true};
    }
    std::string primarySelection() const { return server.runClient({"xclip", "-selection", "primary", "-o"}).output; }

    std::unique_ptr<AppProcess> extraTerminal;
};

TEST_P(QueueJourney, EachTapOfThePasteKeyPastesTheNextQueuedClip)
{
    ASSERT_TRUE(launch(Layout::shelf));
    const Target target = pasteTarget();
    int arrived = 0;
    for (int round = 0; round < queueRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + " into the " + target.name + " by " + GetParam().name);
        closePanel();
        bringForward(target, Focusing::windowManager);
        const std::string selected = "selected before round " + std::to_string(round);
        ASSERT_EQ(server.runClient({"xclip", "-selection", "primary", "-i"}, selected).exitCode, 0);
        const std::optional<std::string> expected = queueThreeClips("queued " + std::to_string(round));
        ASSERT_TRUE(expected);
        const std::string before = receivedBy(target);
        keys({GetParam().name, GetParam().name, GetParam().name});
        int roundArrived = 0;
        expectArrival(target, before, *expected, roundArrived);
        if (target.isTerminal && !waitUntil([&] { return primarySelection() == selected; }, std::chrono::seconds(10))) {
            ADD_FAILURE() << "PRIMARY holds \"" << visible(primarySelection()) << "\" after the queue, not the user's selection";
            roundArrived = 0;
        }
        arrived += roundArrived;
    }
    EXPECT_EQ(arrived, queueRounds);
}

INSTANTIATE_TEST_SUITE_P(PasteKeys, QueueJourney,
                         ::testing::Values(PasteKey{"ctrl+v", Window::xterm, "CtrlVIntoTheTerminal"},
                                           PasteKey{"ctrl+v", Window::gtkField, "CtrlVIntoTheGtkField"},
                                           PasteKey{"shift+Insert", Window::xterm, "ShiftInsertIntoTheTerminal"},
                                           PasteKey{"ctrl+shift+v", Window::xterm, "CtrlShiftVIntoTheTerminal"},
                                           PasteKey{"shift+Insert", Window::xtermSelectingToClipboard,
                                                    "ShiftInsertIntoAnXtermReadingTheClipboard"},
                                           PasteKey{"shift+Insert", Window::lxterminal, "ShiftInsertIntoLxterminal"},
                                           PasteKey{"ctrl+shift+v", Window::lxterminal, "CtrlShiftVIntoLxterminal"}),
                         [](const ::testing::TestParamInfo<PasteKey>& info) { return info.param.testName; });

} // namespace
} // namespace tavlo::testing
