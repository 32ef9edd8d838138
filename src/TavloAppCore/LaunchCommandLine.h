// What the command line of `tavlo-app` asks for before anything starts: to run, to print its
// usage or its version, or nothing it can do. The application's options are
//
//     tavlo-app [--data-dir FOLDER [--pasteboard NAME] [--skip-onboarding]] [tavlo:LINK...]
//
// plus --help, --version and --selftest. An option it does not know, an argument that is no link,
// an option whose value is missing or empty, and --pasteboard or --skip-onboarding without a data
// folder are refused before the application starts: a run that asked for a data folder of its own
// and did not get it would otherwise go on with the user's real history, and one that asked for a
// selection of its own or no welcome window would go on without them, since only an isolated run
// reads those two. ShellLaunchOptions then reads the options of a run that goes ahead.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct LaunchCommandLine {
    enum class Action { run, printUsage, printVersion, refuse };

    Action action = Action::run;
    // What is wrong, for `refuse`: one line without the program's name.
    std::string problem;

    // `arguments` starts with the executable's path, as the process receives it. "--selftest" is
    // looked for before this (it wins whatever else is given). `dataFolderFromEnvironment`: a
    // non-empty TAVLO_DATA_DIR names the data folder when no --data-dir does.
    static LaunchCommandLine read(const std::vector<std::string>& arguments, bool dataFolderFromEnvironment);
    static std::string_view usage();

    // Whether an argument is a link ("tavlo:..."), not an option or an option's value.
    static bool isLink(std::string_view argument);
    // The link arguments of a command line (the executable first), in order; an option's value
    // that happens to start with "tavlo:" is none of them.
    static std::vector<std::string> links(const std::vector<std::string>& arguments);
    // The command line without its links: what starting this program again runs, so that a link
    // is followed once, by the run it was given to.
    static std::vector<std::string> withoutLinks(const std::vector<std::string>& arguments);
    // "tavlo-app 1.4.2", with a line end.
    static std::string versionText();
};

} // namespace tavlo
