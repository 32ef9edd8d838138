// Shell commands: prompts, assignments and sudo before the command, the strong and weak command
// lists, prose that starts like a command, and texts of several lines.
#include "TavloDetection/ShellHeuristics.h"

#include <gtest/gtest.h>

namespace tavlo::ShellHeuristics {
namespace {

TEST(ShellHeuristics, NamesTheCommandOfTheFirstCommandLine)
{
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"$ git status", "git"},
        {"% brew install jq", "brew"},
        {"sudo apt-get update", "apt-get"},
        {"sudo", std::nullopt}, // a strong command without arguments
        {"ls", "ls"},
        {"git", std::nullopt},
        {"make", std::nullopt},
        {"make install", std::nullopt}, // a weak command with a plain argument
        {"make -j8", "make"},
        {"cat notes.txt | grep todo", "cat"},
        {"echo hello world", std::nullopt},
        {"NODE_ENV=production CI=1 npm run build", "npm"},
        {"node_env=production npm run build", std::nullopt},
        {"Find the file and open it.", std::nullopt},
        {"find . -name x", "find"},
        {"git commit the changes to the branch.", std::nullopt}, // a sentence's end after many words
        {"git commit -m fix.", "git"},
        {"./deploy.sh --prod", "./deploy.sh"},
        {"./", std::nullopt},
        {"docker run \\\n    --rm -it \\\n    alpine sh", "docker"},
        {"cd /tmp\n# then list it\nls -la", "cd"},
        {"# only a comment", std::nullopt},
        {"cd /tmp\nthis is prose\nls", std::nullopt},
        {"\n\nls\n\n\n", "ls"},
        {"ls\nls\nls\nls\nls\nls\nls\nls", "ls"},
        {"ls\nls\nls\nls\nls\nls\nls\nls\nls", std::nullopt},
        {"ls " + std::string(2046, 'a'), std::nullopt},
        {"ls " + std::string(2045, 'a'), "ls"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        EXPECT_EQ(shellCommand(text), expected);
    }
}

} // namespace
} // namespace tavlo::ShellHeuristics
