// What a removed Tavlo left pointing at nothing, mended by the next one that starts: the login
// entry repaired or removed after the user's choice, dangling tool links repaired, and nothing
// touched that is not Tavlo's own. Temporary folders stand in for the autostart folder and the
// folders on the user's path.
#include "TavloAppCore/LeftoverLinks.h"

#include "Platform/Desktop/AutostartEntry.h"
#include "TestSupport/FileContents.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tavlo {
namespace {

namespace fs = std::filesystem;
using Mend = LeftoverLinks::Mend;

// Lays out a new Tavlo with two runnable programs and a path where an old one would have been. The
// tests then plant login entries and links to the old place and look at what mending makes of
// them.
class LeftoverLinksTest : public ::testing::Test {
protected:
    LeftoverLinksTest()
    {
        // The members below are already initialised when this body runs, so the paths can be used
        // here.
        for (const fs::path& program : {app, tool}) {
            fs::create_directories(program.parent_path());
            std::ofstream(program) << "#!/bin/sh\n";
            // A new file is not executable, and the entry's program has to be one that runs for
            // the entry to be left alone.
            fs::permissions(program, fs::perms::owner_all);
        }
    }

    // Has to stay the first member, since the paths after it are built from it.
    testing::TemporaryDirectory folder;
    const fs::path app = folder / "new" / "bin" / "tavlo-app";
    const fs::path tool = folder / "new" / "bin" / "tavlo";
    // Never created, so whatever names it is dangling.
    const fs::path gone = folder / "usr" / "bin" / "tavlo-app";
    const AutostartEntry entry{folder / "autostart" / "com.pemtar.Tavlo.desktop"};
};

TEST_F(LeftoverLinksTest, AnEntryOfAGoneTavloIsRepairedWhileLaunchAtLoginIsOnAndRemovedOtherwise)
{
    entry.enable(gone);
    ASSERT_EQ(entry.program(), gone) << "an entry read back as written";
    // The last argument is the user's choice to launch at login. It decides between the two ways
    // of mending: true points the entry at the present app, false deletes the file.
    const auto repaired = LeftoverLinks::mendLoginEntry(entry, app, true);
    ASSERT_TRUE(repaired);
    EXPECT_EQ(repaired->mend, Mend::repaired);
    EXPECT_EQ(repaired->departed, gone);
    EXPECT_EQ(entry.program(), app);
    EXPECT_EQ(LeftoverLinks::mendLoginEntry(entry, app, true), std::nullopt) << "an entry whose program runs is left";

    // Written again, because the repair above left the entry pointing at a program that exists.
    entry.enable(gone);
    const auto removed = LeftoverLinks::mendLoginEntry(entry, app, false);
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->mend, Mend::removed);
    EXPECT_FALSE(fs::exists(entry.file()));
    EXPECT_EQ(LeftoverLinks::mendLoginEntry(entry, app, true), std::nullopt) << "no entry, nothing to mend";
}

TEST_F(LeftoverLinksTest, AnEntryTheUserChangedIsNotOursToMend)
{
    entry.enable(gone);
    // One added line is enough for program() to give nothing, although the line naming the program
    // is still there. Mending then cannot claim the entry and leaves the file byte for byte, even
    // though its program is gone and launch at login is off.
    std::ofstream(entry.file(), std::ios::app) << "Comment=my own line\n";
    const std::string edited = testing::contentsOf(entry.file());
    EXPECT_EQ(entry.program(), std::nullopt);
    EXPECT_EQ(LeftoverLinks::mendLoginEntry(entry, app, false), std::nullopt);
    EXPECT_EQ(testing::contentsOf(entry.file()), edited);
}

TEST_F(LeftoverLinksTest, DanglingToolLinksPointAtThisToolAndOtherItemsStay)
{
    const std::vector<fs::path> candidates{folder / "local", folder / "system", folder / "home"};
    for (const fs::path& place : candidates)
        fs::create_directories(place);
    // Three places, three cases: a dangling link whose target is called tavlo, a dangling link to
    // something with another name, and an ordinary file. Only the first may change.
    fs::create_symlink(folder / "usr" / "bin" / "tavlo", candidates[0] / "tavlo");
    fs::create_symlink(folder / "elsewhere" / "not-tavlo", candidates[1] / "tavlo");
    std::ofstream(candidates[2] / "tavlo") << "someone's own tavlo";

    const std::vector<LeftoverLinks::ToolLinkMend> mended = LeftoverLinks::mendToolLinks(candidates, tool);
    // Only links that were dealt with are reported, so the two left alone do not appear.
    ASSERT_EQ(mended.size(), 1u);
    EXPECT_EQ(mended[0].link, candidates[0] / "tavlo");
    EXPECT_EQ(mended[0].failure, std::nullopt);
    EXPECT_EQ(fs::read_symlink(candidates[0] / "tavlo"), tool);
    EXPECT_EQ(fs::read_symlink(candidates[1] / "tavlo"), folder / "elsewhere" / "not-tavlo") << "a link to something else is not ours";
    EXPECT_EQ(testing::contentsOf(candidates[2] / "tavlo"), "someone's own tavlo");

    // The link was repaired above, and create_symlink fails on a name that exists, so it is
    // removed before the dangling one is put back.
    fs::remove(candidates[0] / "tavlo");
    fs::create_symlink(folder / "usr" / "bin" / "tavlo", candidates[0] / "tavlo");
    // The tool to point at does not exist, so a repair would only swap one dangling link for
    // another. The old target stays, as the next line checks.
    EXPECT_TRUE(LeftoverLinks::mendToolLinks(candidates, folder / "missing" / "tavlo").empty()) << "no tool to point at";
    EXPECT_EQ(fs::read_symlink(candidates[0] / "tavlo"), folder / "usr" / "bin" / "tavlo");
}

} // namespace
} // namespace tavlo
