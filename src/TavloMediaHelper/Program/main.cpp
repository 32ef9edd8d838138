// tavlo-media-helper: the process that decodes outside content for Tavlo.
//
// The application starts it on demand with a socket as its standard input and nothing else open
// (standard output and error are the null device), sends it one request at a time with the
// bytes to read beside it, and closes the socket when it has had no work for a while. Before it
// reads a request it prepares its libraries and enters its sandbox for good; it then serves
// requests until the socket closes, and ends with the application if that ends first.
//
//     tavlo-media-helper --address-space-mib N --processor-seconds S [--accept-test-faults]
#include "Platform/MediaProtocol/MediaHelperExit.h"
#include "Platform/MediaProtocol/RecognitionData.h"
#include "Platform/Sandbox/Sandbox.h"
#include "Platform/Sandbox/SandboxError.h"
#include "TavloMediaHelper/HelperPreparation.h"
#include "TavloMediaHelper/RequestLoop.h"

#include <malloc.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

namespace {

struct Arguments {
    std::uint64_t addressSpaceMiB = 0;
    std::uint64_t processorSeconds = 0;
    bool acceptsFaults = false;
};

std::optional<std::uint64_t> number(std::string_view text)
{
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value == 0)
        return std::nullopt;
    return value;
}

std::optional<Arguments> parsed(int count, char** values)
{
    Arguments arguments;
    for (int index = 1; index < count; ++index) {
        const std::string_view argument = values[index];
        if (argument == "--accept-test-faults") {
            arguments.acceptsFaults = true;
            continue;
        }
        if (index + 1 >= count)
            return std::nullopt;
        const std::optional<std::uint64_t> value = number(values[++index]);
        if (!value)
            return std::nullopt;
        if (argument == "--address-space-mib")
            arguments.addressSpaceMiB = *value;
        else if (argument == "--processor-seconds")
            arguments.processorSeconds = *value;
        else
            return std::nullopt;
    }
    if (arguments.addressSpaceMiB == 0 || arguments.processorSeconds == 0)
        return std::nullopt;
    return arguments;
}

bool inputIsSocket()
{
    struct stat status { };
    return ::fstat(STDIN_FILENO, &status) == 0 && S_ISSOCK(status.st_mode);
}

} // namespace

int main(int count, char** values)
{
    const std::optional<Arguments> arguments = parsed(count, values);
    if (!arguments || !inputIsSocket()) {
        std::fputs("tavlo-media-helper is started by Tavlo, with a socket as its standard input:\n"
                   "  tavlo-media-helper --address-space-mib N --processor-seconds S [--accept-test-faults]\n",
                   stderr);
        return tavlo::MediaHelperExit::usage;
    }
    // It never outlives the application, even when the socket is not closed first.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Each malloc arena reserves 64 MB of address space, which the address-space limit counts:
    // the decoders' threads share a few.
    ::mallopt(M_ARENA_MAX, 4);

    const std::filesystem::path recognitionData = tavlo::RecognitionData::standardFolder();
    try {
        tavlo::prepareForSandbox(recognitionData);
        tavlo::Sandbox::enter(tavlo::Sandbox::Settings{arguments->addressSpaceMiB << 20});
    } catch (const tavlo::SandboxError& error) {
        std::fprintf(stderr, "tavlo-media-helper: %s\n", error.what());
        return tavlo::MediaHelperExit::sandboxRefused;
    }
    tavlo::MediaWork work(tavlo::MediaWork::Options{recognitionData, arguments->acceptsFaults});
    const int status = tavlo::serveRequests(STDIN_FILENO, work, std::chrono::seconds(arguments->processorSeconds));
    // Without the exit handlers: the libraries' static state is not worth tearing down, and the
    // sanitizers' leak check at exit could not read this process's maps in the sandbox.
    std::_Exit(status);
}
