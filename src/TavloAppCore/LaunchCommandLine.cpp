/*
 * Judges the command line without starting anything, and splits it into links and the rest. The
 * check walks the arguments once from left to right and stops at the first one that settles the
 * outcome; rules that depend on the whole line wait until the walk ends. The splitting does not
 * validate, so it also accepts lines the check would refuse. Both walks use the same tests for
 * links and for options with a value, which keeps them agreed on what each argument is.
 */
#include "TavloAppCore/LaunchCommandLine.h"

#include "TavloAppCore/BuildVersion.h"

#include <optional>

namespace tavlo {

namespace {

constexpr std::string_view usageText = R"(Usage: tavlo-app [--data-dir FOLDER [--pasteboard NAME] [--skip-onboarding]] [tavlo:LINK...]

Starts Tavlo, the clipboard manager, in the current X11 session. A second start brings up the
running one's Settings; a start with links hands them to the running one and does nothing else.

Options:
  --data-dir FOLDER    keep the library, caches and socket in FOLDER and the settings in memory,
                       leaving your own history untouched (also TAVLO_DATA_DIR)
  --pasteboard NAME    with --data-dir: read and write the selection NAME instead of the clipboard
  --skip-onboarding    with --data-dir: start capturing without the welcome window
  --selftest           print the language and one text of every text table, then exit
  --version            print the version and exit
  --help               print this text and exit

Environment:
  TAVLO_LOG_LEVEL=debug  also keep the detail of key grabs and queue pastes in the log files

Exit status: 0 after a normal quit, 1 when no X display or session bus can be reached, 2 for a
command line it cannot use.
)";

LaunchCommandLine refusal(std::string problem)
{
    return LaunchCommandLine{LaunchCommandLine::Action::refuse, std::move(problem)};
}

// An option that takes a value must be listed here, or both walks would treat its value as a
// separate argument.
bool takesValue(std::string_view argument)
{
    return argument == "--data-dir" || argument == "--pasteboard";
}

// The arguments after the executable that are (`wanted` true) or are not links, the executable
// kept in front of the others.
std::vector<std::string> sorted(const std::vector<std::string>& arguments, bool wanted)
{
    std::vector<std::string> kept;
    // The executable is kept just for the restart command line; the test for an empty list guards
    // the access to the first element.
    if (!wanted && !arguments.empty())
        kept.push_back(arguments.front());
    for (std::size_t index = 1; index < arguments.size(); ++index) {
        const bool link = LaunchCommandLine::isLink(arguments[index]);
        if (link == wanted)
            kept.push_back(arguments[index]);
        // The value travels with its option and is never tested as a link. For "tavlo-app
        // --data-dir tavlo:a tavlo:b" the links are "tavlo:b" alone, and the rest is "tavlo-app
        // --data-dir tavlo:a".
        if (!link && takesValue(arguments[index]) && index + 1 < arguments.size()) {
            ++index;
            if (!wanted)
                kept.push_back(arguments[index]);
        }
    }
    return kept;
}

} // namespace

LaunchCommandLine LaunchCommandLine::read(const std::vector<std::string>& arguments, bool dataFolderFromEnvironment)
{
    bool isolated = dataFolderFromEnvironment;
    // Remembers the first option that needs a data folder, to name it in the refusal.
    std::optional<std::string> isolatedOnly;
    for (std::size_t index = 1; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        // Returns at once, so order matters: "--help --bogus" prints the usage, while "--bogus
        // --help" is refused.
        if (argument == "--help" || argument == "-h")
            return LaunchCommandLine{Action::printUsage, {}};
        if (argument == "--version")
            return LaunchCommandLine{Action::printVersion, {}};
        if (argument == "--selftest" || isLink(argument))
            continue;
        if (argument == "--skip-onboarding") {
            isolatedOnly = isolatedOnly.value_or(argument);
            continue;
        }
        if (takesValue(argument)) {
            const bool dataFolder = argument == "--data-dir";
            // The first test must come first: it keeps the second from reading past the last
            // argument.
            if (index + 1 == arguments.size() || arguments[index + 1].empty())
                return refusal(argument + " needs " + (dataFolder ? "a folder" : "a selection name"));
            if (dataFolder)
                isolated = true;
            else
                isolatedOnly = isolatedOnly.value_or(argument);
            // Steps over the value, which would otherwise be refused as an unexpected argument on
            // the next round.
            ++index;
            continue;
        }
        if (argument.starts_with("-"))
            return refusal("unknown option \"" + argument + "\"");
        return refusal("unexpected argument \"" + argument + "\" (links start with \"tavlo:\")");
    }
    // Decided after the loop because the data folder may come later: "--skip-onboarding --data-dir
    // /tmp/t" is accepted.
    if (isolatedOnly && !isolated)
        return refusal(*isolatedOnly + " needs --data-dir FOLDER (or TAVLO_DATA_DIR): only a run with a data folder of its own reads it");
    // The defaults mean run, with no problem text.
    return {};
}

bool LaunchCommandLine::isLink(std::string_view argument)
{
    return argument.starts_with("tavlo:");
}

std::vector<std::string> LaunchCommandLine::links(const std::vector<std::string>& arguments)
{
    return sorted(arguments, true);
}

std::vector<std::string> LaunchCommandLine::withoutLinks(const std::vector<std::string>& arguments)
{
    return sorted(arguments, false);
}

std::string_view LaunchCommandLine::usage()
{
    return usageText;
}

std::string LaunchCommandLine::versionText()
{
    return "tavlo-app " + std::string(BuildVersion::shortVersion) + "\n";
}

} // namespace tavlo
