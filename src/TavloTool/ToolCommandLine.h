// What one call of the `tavlo` tool asks for, read from its arguments:
//
//     tavlo [--data-dir FOLDER] [--timeout SECONDS] COMMAND [ARGUMENTS]
//
// Each command becomes one request to the running application (see usage() for the list). An
// argument the tool cannot use, or a number outside what the application accepts, is a usage
// error, reported before anything is sent.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "TavloIPC/IPCRequest.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

// A command line the tool cannot use; the text says what is wrong.
class ToolUsageError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ToolInvocation {
    std::optional<std::filesystem::path> dataFolder; // an isolated run's data folder
    Duration timeout = Duration::seconds(10);
    std::optional<IPCRequest> request; // none when help was asked for, or no argument given
};

class ToolCommandLine {
public:
    // The arguments after the program's name. The file descriptor `input` is read only by "push"
    // without a text. Throws ToolUsageError.
    static ToolInvocation parse(const std::vector<std::string>& arguments, int input);
    static std::string_view usage();
};

} // namespace tavlo
