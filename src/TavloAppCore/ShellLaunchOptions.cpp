// Parsing the launch options and resolving the run's paths.
#include "TavloAppCore/ShellLaunchOptions.h"

#include "Platform/Text/ASCIICase.h"
#include "TavloSupport/DecimalInteger.h"
#include "TavloSupport/RuntimeFolder.h"
#include "TavloSupport/StandardizedPath.h"

#include <unistd.h>

#include <algorithm>

namespace tavlo {

namespace {

std::optional<std::string> variable(const ShellLaunchOptions::Environment& environment, std::string_view name)
{
    const auto found = environment.find(name);
    return found == environment.end() ? std::nullopt : std::optional(found->second);
}

// The argument's value, else the variable's; an empty argument does not fall back.
std::optional<std::string> argumentOrVariable(const std::vector<std::string>& arguments, std::string_view flag,
                                              const ShellLaunchOptions::Environment& environment, std::string_view name)
{
    // Tests for presence, not content, so an empty argument hides the variable: an empty
    // --data-dir gives a normal run even when TAVLO_DATA_DIR is set.
    if (auto value = ShellLaunchOptions::value(flag, arguments))
        return value;
    return variable(environment, name);
}

bool isAffirmative(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), asciiLowercase);
    return text == "1" || text == "yes" || text == "true";
}

} // namespace

ShellLaunchOptions::ShellLaunchOptions(const Environment& environment, const std::vector<std::string>& arguments)
{
    const auto data = argumentOrVariable(arguments, "--data-dir", environment, dataDirectoryVariable);
    // Returning here leaves every member at its default, which is how the remaining options come
    // to count only in isolated mode.
    if (!data || data->empty())
        return;
    dataDirectory = standardizedPath(*data);

    const auto pasteboard = argumentOrVariable(arguments, "--pasteboard", environment, pasteboardVariable);
    if (pasteboard && !pasteboard->empty())
        pasteboardName = *pasteboard;

    const auto skip = variable(environment, skipOnboardingVariable);
    // The flag alone is enough; the variable counts only as 1, yes or true in any letter case, so
    // "0" or an empty value does not skip.
    skipsOnboarding =
        std::find(arguments.begin(), arguments.end(), "--skip-onboarding") != arguments.end() || (skip && isAffirmative(*skip));

    const auto probe = variable(environment, panelProbeVariable);
    const std::int64_t count = probe ? decimalInteger(*probe).value_or(0) : 0;
    // The clamp runs on the 64-bit number: 900 becomes 500 and -3 becomes 0, the same as an unset
    // variable.
    panelProbeCount = std::clamp<std::int64_t>(count, 0, maximumPanelProbeCount);

    const auto snapshot = variable(environment, panelSnapshotVariable);
    if (snapshot && !snapshot->empty())
        panelSnapshot = std::filesystem::path(*snapshot);
}

ShellLaunchOptions ShellLaunchOptions::current(int argumentCount, const char* const* arguments)
{
    Environment environment;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const std::size_t equals = text.find('=');
        // Splits at the first equals sign, so "A=b=c" yields the name A with the value "b=c".
        // Entries without one are passed over, and emplace keeps the first of two entries with the
        // same name.
        if (equals != std::string_view::npos)
            environment.emplace(text.substr(0, equals), text.substr(equals + 1));
    }
    return ShellLaunchOptions(environment, std::vector<std::string>(arguments, arguments + argumentCount));
}

std::optional<std::string> ShellLaunchOptions::value(std::string_view flag, const std::vector<std::string>& arguments)
{
    const auto found = std::find(arguments.begin(), arguments.end(), flag);
    // The order of the tests matters, as std::next may not be applied to the end iterator. For
    // "--data-dir --pasteboard x", the first flag's value is "--pasteboard" and the second's is
    // "x".
    if (found == arguments.end() || std::next(found) == arguments.end())
        return std::nullopt;
    return *std::next(found);
}

std::filesystem::path ShellLaunchOptions::supportFolder() const
{
    // Must name the same "Support" folder that paths() uses, or the two would disagree on where
    // the library is.
    return dataDirectory ? *dataDirectory / "Support" : TavloPaths::standardSupportFolder();
}

TavloPaths ShellLaunchOptions::paths(const std::filesystem::path& runtimeBase, TavloPaths::Folders folders) const
{
    if (!dataDirectory)
        return TavloPaths::standard(folders);
    // The runtime folder is prepared before the TavloPaths value is built, so if this throws, no
    // paths are returned. The socket folders are worked out from the same data folder and base.
    const std::filesystem::path runtime = RuntimeFolder::preparedIsolated(*dataDirectory, runtimeBase);
    return TavloPaths(*dataDirectory / "Support", *dataDirectory / "Caches", runtime, TavloPaths::socketFolders(dataDirectory, runtimeBase),
                      folders);
}

} // namespace tavlo
