// The command-line tool `tavlo`: reads one command from its arguments, sends it to the running
// Tavlo over the command-line channel's socket and shows the answer.
#include "TavloIPC/IPCClient.h"
#include "TavloIPC/IPCSocketPath.h"
#include "TavloSupport/TavloPaths.h"
#include "TavloTool/ToolCommandLine.h"
#include "TavloTool/ToolOutput.h"
#include "TavloTool/ToolStream.h"
#include "TavloTool/ToolTexts.h"

#include <unistd.h>

namespace {

int status(tavlo::ToolExitStatus status)
{
    return static_cast<int>(status);
}

} // namespace

int main(int argc, char** argv)
{
    using namespace tavlo;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Both streams are locals of main, so each return below flushes them through their
    // destructors; leaving through exit() would lose the gathered text.
    ToolStream standardOutput(STDOUT_FILENO);
    ToolStream standardError(STDERR_FILENO);
    ToolInvocation invocation;
    try {
        invocation = ToolCommandLine::parse(arguments, STDIN_FILENO);
    } catch (const ToolUsageError& error) {
        standardError << "tavlo: " << error.what() << '\n' << ToolTexts::text("tool.usage.hint") << '\n';
        return status(ToolExitStatus::usage);
    }
    // An invocation without a request is a call for help: the usage goes to standard output and
    // counts as success, without any socket being touched.
    if (!invocation.request) {
        standardOutput << ToolCommandLine::usage();
        return status(ToolExitStatus::done);
    }

    const TavloPaths::SocketFolders folders = TavloPaths::socketFolders(invocation.dataFolder);
    // Declared outside the try block because the handler below still needs the client's socket
    // list.
    const IPCClient client(IPCSocketPath::candidates(folders.primary, folders.fallback));
    ToolOutput output(standardOutput, standardError, ::isatty(STDOUT_FILENO) == 1);
    try {
        // The callback hands bytes to the output while the exchange is still running, so some may
        // already be written when an IPCError is thrown.
        const IPCResponse response = client.exchange(*invocation.request, invocation.timeout,
                                                     [&output](std::span<const std::uint8_t> bytes) { output.writeStreamed(bytes); });
        return status(output.show(response));
    } catch (const IPCError& error) {
        return status(output.show(error, client.sockets(), invocation.timeout));
    }
}
