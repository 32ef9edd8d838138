// Files copied in a file manager and pasted into a terminal from the panel, round after round:
// the terminal receives the quoted paths a file manager's drop types, each followed by a space,
// and never the paths one per line, which a shell without bracketed paste would run line by line.
// The names hold spaces, a quote and a semicolon, as real ones do.
#include "AppSession/JourneyRounds.h"
#include "Tavlo/Journeys/JourneySession.h"
#include "TestSupport/SourceTree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace tavlo::testing {
namespace {

namespace fs = std::filesystem;

class FilesIntoTerminalJourney : public JourneySession {
protected:
    // Copies the files as a file manager does and waits until the library keeps the copy; the
    // copying program stays until `copier` is let go of.
    bool copyFiles(const std::vector<fs::path>& files)
    {
        std::string lines;
        for (const fs::path& file : files)
            lines += (lines.empty() ? "" : "\n") + file.string();
        const fs::path ready = folder / "copied";
        fs::remove(ready);
        std::vector<std::string> arguments{(sourceTree() / "tests/Tavlo/Journeys/copy_files.py").string(), ready.string()};
        for (const fs::path& file : files)
            arguments.push_back(file.string());
        copier = std::make_unique<AppProcess>("/usr/bin/python3", arguments, environment, folder.path());
        if (!waitUntil([&] { return fs::exists(ready); })) {
            ADD_FAILURE() << "the files were not copied: " << copier->errorOutput();
            return false;
        }
        std::string literal;
        for (const char character : lines)
            literal += character == '\'' ? std::string("''") : std::string(1, character);
        return waitForQuery("SELECT count(*) FROM representation WHERE CAST(inline_data AS TEXT) = '" + literal + "';", "1\n");
    }

    std::unique_ptr<AppProcess> copier;
};

TEST_F(FilesIntoTerminalJourney, FilesArriveAsQuotedPathsOnOneLine)
{
    ASSERT_TRUE(launch(Layout::shelf));
    const Target& terminal = targets().front();
    ASSERT_TRUE(terminal.isTerminal);
    const int rounds = journeyRounds();
    int arrived = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        closePanel();
        bringForward(terminal, round % 2 == 0 ? Focusing::click : Focusing::windowManager);
        const fs::path place = folder / "home" / ("Documents " + std::to_string(round));
        fs::create_directories(place);
        std::vector<fs::path> files{place / "Notes for Monday.txt", place / ("Ada's list; round " + std::to_string(round))};
        if (round % 3 == 1)
            files.resize(1);
        for (const fs::path& file : files)
            std::ofstream(file) << "contents\n";
        const std::string before = receivedBy(terminal);
        ASSERT_TRUE(copyFiles(files)) << app->errorOutput();
        ASSERT_TRUE(openPanel()) << app->errorOutput();
        glance();
        keys({"Return"});
        std::string expected;
        for (const fs::path& file : files) {
            std::string quoted;
            for (const char character : file.string())
                quoted += character == '\'' ? std::string("'\\''") : std::string(1, character);
            expected += "'" + quoted + "' ";
        }
        expectArrival(terminal, before, expected, arrived);
        copier.reset();
    }
    EXPECT_EQ(arrived, rounds);
}

} // namespace
} // namespace tavlo::testing
