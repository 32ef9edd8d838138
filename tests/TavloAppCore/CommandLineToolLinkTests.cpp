// Finding, judging, installing and removing the command-line tool's link, in temporary folders
// that stand in for the four places a link is looked for.
#include "TavloAppCore/CommandLineToolLink.h"

#include "TestSupport/RunProcess.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tavlo {
namespace {

namespace fs = std::filesystem;
using LinkKind = CommandLineToolLink::Kind;
using State = CommandLineToolLink::State;

class CommandLineToolLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"local", "usr", "brew", "home"})
            candidates.push_back(folder / name);
        target = folder / "app" / "bin" / "tavlo";
        fs::create_directories(target.parent_path());
        std::ofstream(target) << "#!/bin/sh\necho \"the tool $*\"\n";
        fs::permissions(target, fs::perms::owner_all);
    }

    fs::path in(int candidate) const { return candidates[static_cast<std::size_t>(candidate)] / "tavlo"; }
    void link(int candidate, const fs::path& to)
    {
        fs::create_directories(candidates[static_cast<std::size_t>(candidate)]);
        fs::create_symlink(to, in(candidate));
    }
    void file(int candidate)
    {
        fs::create_directories(candidates[static_cast<std::size_t>(candidate)]);
        std::ofstream(in(candidate)) << "someone's own tavlo";
    }
    State state() const { return CommandLineToolLink::state(target, candidates, commandPath); }

    testing::TemporaryDirectory folder;
    std::vector<fs::path> candidates;
    std::vector<fs::path> commandPath;
    fs::path target;
};

TEST_F(CommandLineToolLinkTest, TheFirstFolderHoldingALinkDecides)
{
    EXPECT_EQ(state(), (State{LinkKind::notInstalled, {}}));

    link(1, target);
    EXPECT_EQ(state(), (State{LinkKind::installed, in(1)}));

    // A regular file earlier is skipped; a link earlier, even to another copy, decides.
    file(0);
    EXPECT_EQ(state(), (State{LinkKind::installed, in(1)}));
    fs::remove(in(0));
    link(0, folder / "other copy" / "tavlo");
    EXPECT_EQ(state(), (State{LinkKind::outdated, in(0)}));
}

// An installed package puts the tool itself on the command path (/usr/bin/tavlo): it needs no
// link, which a link in a candidate folder still outranks, and a path folder written relative to
// wherever the shell happens to stand does not count.
TEST_F(CommandLineToolLinkTest, TheToolItselfInAFolderOfTheCommandPathNeedsNoLink)
{
    EXPECT_EQ(CommandLineToolLink::commandPath("/usr/bin::" + (folder / "app" / "bin").string() + ":"),
              (std::vector<fs::path>{"/usr/bin", folder / "app" / "bin"}));

    commandPath = CommandLineToolLink::commandPath("/usr/bin:app/bin");
    EXPECT_EQ(state(), (State{LinkKind::notInstalled, {}}));
    commandPath = CommandLineToolLink::commandPath("/usr/bin:" + (folder / "app" / "." / "bin").string());
    EXPECT_EQ(state(), (State{LinkKind::onCommandPath, target}));

    link(0, folder / "other copy" / "tavlo");
    EXPECT_EQ(state(), (State{LinkKind::outdated, in(0)}));
    fs::remove(in(0));

    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(state(), (State{LinkKind::notInstalled, {}})) << "a tool that may not run is on no path";
}

TEST_F(CommandLineToolLinkTest, LinksCompareByTheirStandardizedTextWithoutResolvingLinks)
{
    struct Case {
        const char* name;
        fs::path text;
        LinkKind expected;
    };
    fs::create_directory_symlink(folder / "app", folder / "alias");
    const std::vector<Case> cases{
        {"relative through parent folders", fs::path("..") / "app" / "bin" / "." / "tavlo", LinkKind::installed},
        {"absolute with dots", folder / "app" / "x" / ".." / "bin" / "tavlo", LinkKind::installed},
        {"through another link's spelling", folder / "alias" / "bin" / "tavlo", LinkKind::outdated},
        {"dangling", folder / "gone" / "tavlo", LinkKind::outdated},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        fs::remove(in(2));
        link(2, test.text);
        EXPECT_EQ(state(), (State{test.expected, in(2)}));
    }
}

// A link counts as installed only while the very tool it names can be run; the link is then
// reported outdated, so Settings offers to make it again.
TEST_F(CommandLineToolLinkTest, ALinkToAToolThatCannotRunIsNotInstalled)
{
    link(0, target);
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    EXPECT_EQ(state(), (State{LinkKind::outdated, in(0)}));
    fs::remove(target);
    EXPECT_EQ(state(), (State{LinkKind::outdated, in(0)}));
}

TEST_F(CommandLineToolLinkTest, InstallMakesMissingFoldersAndALinkThatRunsTheTool)
{
    const fs::path fresh = folder / "fresh home" / ".local" / "bin";
    EXPECT_EQ(CommandLineToolLink::install(fresh, target), fresh / "tavlo");
    EXPECT_EQ(fs::read_symlink(fresh / "tavlo"), target);
    const testing::ProcessResult ran = testing::runProcess({(fresh / "tavlo").string(), "ping"});
    EXPECT_EQ(ran.exitCode, 0) << ran.errorOutput;
    EXPECT_EQ(ran.output, "the tool ping\n");

    link(0, folder / "other copy" / "tavlo");
    CommandLineToolLink::install(candidates[0], target);
    EXPECT_EQ(state(), (State{LinkKind::installed, in(0)}));

    file(3);
    try {
        CommandLineToolLink::install(candidates[3], target);
        ADD_FAILURE() << "replaced a regular file";
    } catch (const fs::filesystem_error& error) {
        EXPECT_EQ(error.code(), std::errc::file_exists);
    }
    std::ifstream kept(in(3));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "someone's own tavlo");
}

// No link is made to a tool that is not there: it would fail only later, in the user's terminal.
TEST_F(CommandLineToolLinkTest, InstallRefusesAMissingToolAndChangesNothing)
{
    link(0, folder / "other copy" / "tavlo");
    fs::remove(target);
    try {
        CommandLineToolLink::install(candidates[0], target);
        ADD_FAILURE() << "linked to a missing tool";
    } catch (const fs::filesystem_error& error) {
        EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
    }
    EXPECT_EQ(fs::read_symlink(in(0)), folder / "other copy" / "tavlo");
    EXPECT_THROW(CommandLineToolLink::install(folder / "not made", target), fs::filesystem_error);
    EXPECT_FALSE(fs::exists(folder / "not made"));
}

TEST_F(CommandLineToolLinkTest, RemoveTakesAwayLinksOnly)
{
    link(0, target);
    CommandLineToolLink::remove(in(0));
    EXPECT_FALSE(fs::exists(fs::symlink_status(in(0))));
    file(1);
    CommandLineToolLink::remove(in(1));
    EXPECT_TRUE(fs::is_regular_file(in(1)));
    CommandLineToolLink::remove(in(2)); // nothing there
}

TEST(CommandLineToolLinkPlaces, AreTheFourFoldersInOrder)
{
    EXPECT_EQ(CommandLineToolLink::candidateDirectories("/home/u"),
              (std::vector<fs::path>{"/home/u/.local/bin", "/usr/local/bin", "/opt/homebrew/bin", "/home/u/bin"}));
}

} // namespace
} // namespace tavlo
