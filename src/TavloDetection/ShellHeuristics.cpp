// The command lists and the tests of a line, then the walk over the lines of a text.
#include "TavloDetection/ShellHeuristics.h"

#include "Platform/Text/TextPieces.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "TavloDetection/CharacterWalk.h"

#include <algorithm>
#include <set>
#include <span>
#include <vector>

namespace tavlo::ShellHeuristics {

namespace {

// Compared with the byte size of the whole text, so blank lines and comments use it up too.
constexpr std::size_t longestText = 2048;
constexpr std::size_t mostShellLines = 8;
constexpr std::size_t mostArgumentsOfAPhrase = 3;

using CommandSet = std::set<std::string_view>;

// Looked up exactly, case included. One argument of whatever form is enough to accept a word from
// this list, so a command that doubles as an English word belongs in weakCommands: "find" here
// would accept "find my keys".
const CommandSet& strongCommands()
{
    static const CommandSet words{
        "git",
        "npm",
        "npx",
        "yarn",
        "pnpm",
        "brew",
        "sudo",
        "curl",
        "wget",
        "docker",
        "docker-compose",
        "kubectl",
        "helm",
        "terraform",
        "swift",
        "swiftc",
        "xcodebuild",
        "xcrun",
        "xcodegen",
        "xcode-select",
        "python",
        "python3",
        "pip",
        "pip3",
        "pipx",
        "node",
        "deno",
        "bun",
        "cargo",
        "rustc",
        "rustup",
        "cmake",
        "gcc",
        "clang",
        "ssh",
        "scp",
        "rsync",
        "rm",
        "mkdir",
        "rmdir",
        "cp",
        "mv",
        "ls",
        "chmod",
        "chown",
        "ln",
        "tar",
        "unzip",
        "gzip",
        "grep",
        "rg",
        "sed",
        "awk",
        "ps",
        "killall",
        "pkill",
        "defaults",
        "launchctl",
        "plutil",
        "codesign",
        "notarytool",
        "diskutil",
        "softwareupdate",
        "mdfind",
        "mdls",
        "pod",
        "fastlane",
        "gem",
        "rake",
        "rails",
        "composer",
        "javac",
        "mvn",
        "gradle",
        "./gradlew",
        "dotnet",
        "ffmpeg",
        "jq",
        "yq",
        "gh",
        "aws",
        "gcloud",
        "az",
        "heroku",
        "vercel",
        "firebase",
        "cd",
        "pwd",
        "chsh",
        "xargs",
        "uniq",
        "wc",
        "nano",
        "vim",
        "vi",
        "apt",
        "apt-get",
        "yum",
        "dnf",
        "pacman",
        "systemctl",
        "journalctl",
        "dig",
        "nslookup",
        "traceroute",
        "netstat",
        "lsof",
        "ifconfig",
        "sh",
        "bash",
        "zsh",
        "fish",
        "tmux",
        "htop",
        "openssl",
        "base64",
        "shasum",
        "md5",
        "hdiutil",
        "pbcopy",
        "pbpaste",
        "caffeinate",
        "tccutil",
        "spctl",
        "nvm",
        "rbenv",
        "pyenv",
        "conda",
        "poetry",
        "uv",
        "pytest",
        "eslint",
        "prettier",
        "tsc",
        "swiftlint",
        "swift-format",
        "mint",
        "carthage",
        "flutter",
        "dart",
        "expo",
        "eas",
    };
    return words;
}

// Commands that are also ordinary words: they need an argument that only a command would take.
const CommandSet& weakCommands()
{
    static const CommandSet words{
        "find", "open",  "cat",  "echo", "export", "source", "which", "touch", "kill", "head",     "tail",   "less",  "more",
        "sort", "diff",  "man",  "ping", "top",    "say",    "code",  "watch", "time", "history",  "alias",  "unset", "printf",
        "tee",  "patch", "file", "du",   "df",     "who",    "date",  "go",    "make", "security", "bundle", "env",
    };
    return words;
}

bool isStandalone(std::string_view command)
{
    return command == "ls" || command == "pwd" || command == "cd" || command == "htop" || command == "top";
}

bool startsUppercase(std::string_view word)
{
    return !word.empty() && isUppercase(firstCodePoint(word));
}

// A last word such as "it." or "done?": a sentence's end rather than an argument.
bool endsLikeASentence(std::string_view word)
{
    // The walk only goes forward, so the characters are collected to reach the last two. "it."
    // qualifies, "3." and "..." do not, and the lone "." of "git add ." is too short to count.
    std::vector<std::string_view> characters;
    CharacterWalk walk(word);
    while (std::optional<std::string_view> character = walk.next())
        characters.push_back(*character);
    if (characters.size() < 2)
        return false;
    const std::string_view last = characters.back();
    if (last != "." && last != "?" && last != "!")
        return false;
    return isLetter(firstCodePoint(characters[characters.size() - 2]));
}

// A word qualifies by how it opens, by being exactly a shell token, or by holding "*", "=" or "/"
// anywhere: "-name", "|" and "src/main" pass, "keys" does not. A "." must stand alone, so
// ".hidden" fails.
bool looksLikeAnArgument(std::string_view argument)
{
    for (const std::string_view start : {"-", "/", "~", "./", "$", "\"", "'"}) {
        if (argument.starts_with(start))
            return true;
    }
    for (const std::string_view whole : {"|", ">", ">>", "&&", "."}) {
        if (argument == whole)
            return true;
    }
    return argument.find_first_of("*=/") != std::string_view::npos;
}

} // namespace

std::optional<std::string> command(std::string_view line)
{
    // At most one prompt is removed, and its space is part of it, so "$HOME/bin/run" keeps its
    // dollar sign.
    for (const std::string_view prompt : {"$ ", "% ", "> "}) {
        if (line.starts_with(prompt)) {
            line.remove_prefix(prompt.size());
            break;
        }
    }
    const std::vector<std::string_view> all = nonEmptyPieces(line, " ");
    if (all.empty())
        return std::nullopt;
    std::size_t position = 0;
    // "FOO=1 BAR=2 npm test" stops at "npm", position 2. The bound keeps the last word from being
    // skipped, so the index stays valid when a line holds nothing but assignments.
    while (position + 1 < all.size() && all[position].find('=') != std::string_view::npos && startsUppercase(all[position]))
        ++position;

    // After "sudo" the command word itself still counts as an argument.
    const std::string_view name = all[position] == "sudo" && position + 1 < all.size() ? all[position + 1] : all[position];
    const std::span<const std::string_view> arguments(all.begin() + static_cast<std::ptrdiff_t>(position) + 1, all.end());

    // Tests the first word of the line, not the command; the "=" exception lets "PATH=/opt ls -l"
    // through while "Make sure ..." is refused.
    if (startsUppercase(all.front()) && all.front().find('=') == std::string_view::npos)
        return std::nullopt;
    // Comes before the lists because a command word may open a sentence: "git is hard to learn."
    // has four arguments and is refused, while "git commit done." with two goes on.
    if (endsLikeASentence(all.back()) && arguments.size() > mostArgumentsOfAPhrase)
        return std::nullopt;

    // A strong name is decided here and does not reach the later tests: "git status" and a bare
    // "ls" pass, a bare "git" gives none.
    if (strongCommands().contains(name)) {
        if (!arguments.empty() || isStandalone(name))
            return std::string(name);
        return std::nullopt;
    }
    // "open ~/notes" passes and "open the door" does not; without arguments any_of is false, so a
    // bare weak command gives none.
    if (weakCommands().contains(name) && std::ranges::any_of(arguments, looksLikeAnArgument))
        return std::string(name);
    // Needs no argument and keeps the path as written, such as "./build.sh"; the size test leaves
    // out a bare "./".
    if (name.starts_with("./") && name.size() > 2)
        return std::string(name);
    return std::nullopt;
}

std::optional<std::string> shellCommand(std::string_view text)
{
    if (text.size() > longestText)
        return std::nullopt;
    std::vector<std::string_view> lines;
    // Blank lines go before anything is counted, so they neither use up the line limit nor
    // interrupt a continuation. Comment lines do count towards it.
    for (const std::string_view line : splitPieces(text, "\n")) {
        if (const std::string_view content = trimmed(line, isSpaceOrTab); !content.empty())
            lines.push_back(content);
    }
    if (lines.empty() || lines.size() > mostShellLines)
        return std::nullopt;

    std::optional<std::string> found;
    bool continues = false;
    for (const std::string_view line : lines) {
        // Leaves continues as it is, so a comment between a backslash line and its continuation
        // does not end the command.
        if (line.starts_with('#'))
            continue;
        if (!continues) {
            // One refused line refuses the whole text: "git pull" followed by "thanks a lot" gives
            // none.
            std::optional<std::string> name = command(line);
            if (!name)
                return std::nullopt;
            if (!found)
                found = std::move(name);
        }
        // Set after continuation lines too, so one command can run over several lines.
        continues = line.ends_with('\\');
    }
    return found;
}

} // namespace tavlo::ShellHeuristics
