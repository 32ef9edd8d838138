/*
 * Decides whether a file name is a known interpreter name followed by nothing but version
 * characters.
 */
#include "TavloAutomation/ScriptInterpreters.h"

#include <algorithm>
#include <array>

namespace tavlo::ScriptInterpreters {

namespace {

using namespace std::string_view_literals;

// The names Debian installs them under, before any version ("python3.11", "lua5.4", "tclsh8.6").
constexpr std::array interpreters{"sh"sv,     "bash"sv,   "dash"sv,  "zsh"sv,  "ksh"sv,  "mksh"sv,   "fish"sv,    "csh"sv,   "tcsh"sv,
                                  "python"sv, "pypy"sv,   "perl"sv,  "ruby"sv, "node"sv, "nodejs"sv, "deno"sv,    "bun"sv,   "lua"sv,
                                  "luajit"sv, "php"sv,    "tclsh"sv, "wish"sv, "gjs"sv,  "guile"sv,  "Rscript"sv, "julia"sv, "pwsh"sv,
                                  "java"sv,   "dotnet"sv, "mono"sv,  "gawk"sv, "mawk"sv, "awk"sv,    "expect"sv};

// An empty rest passes too, since all_of holds for an empty range; that is how plain "bash"
// matches.
bool isVersionSuffix(std::string_view rest)
{
    return std::ranges::all_of(rest, [](char each) { return (each >= '0' && each <= '9') || each == '.' || each == '-'; });
}

} // namespace

bool isInterpreter(std::string_view fileName)
{
    // One failed prefix does not end the search: "nodejs" leaves "js" after "node" and fails
    // there, then matches its own entry. "python3.11" leaves "3.11" and passes.
    return std::ranges::any_of(
        interpreters, [&](std::string_view name) { return fileName.starts_with(name) && isVersionSuffix(fileName.substr(name.size())); });
}

} // namespace tavlo::ScriptInterpreters
