// Starting a private headless sway for a test.

#include "TestSupport/SwayServer.h"

#include <pwd.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

namespace tavlo::testing {

namespace fs = std::filesystem;

SwayServer::SwayServer(const std::string& configuration) : WaylandDesktop(Kind::sway)
{
    // sway tells XWayland's display through a program it starts: its DISPLAY is set from then on.
    const fs::path configurationFile = runtime_ / "config";
    // The session writes this file under a temporary name and then renames it, so awaitSession,
    // which waits for it to exist, does not find it half-written. It holds one line, the display,
    // so the authority and bus address stay empty.
    const fs::path announcement = runtime_ / "session";
    {
        // The stream closes at the end of this block, so the file is complete before sway reads
        // it.
        std::ofstream out(configurationFile);
        out << "xwayland force\n"
            << "output HEADLESS-1 resolution 1280x800 position 0,0\n"
            << "exec sh -c 'echo \"$DISPLAY\" > " << announcement.string() << ".tmp && mv " << announcement.string() << ".tmp "
            << announcement.string() << "'\n"
            << configuration << "\n";
    }
    // sway runs as user_, an unprivileged account when the test is root, so the file changes
    // owner.
    const passwd* account = getpwnam(user_.c_str());
    if (account == nullptr || chown(configurationFile.c_str(), account->pw_uid, account->pw_gid) != 0)
        throw std::runtime_error("Cannot give sway its configuration");
    waylandDisplay_ = (runtime_ / "wayland-1").string();
    launch({"WLR_BACKENDS=headless", "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1"}, {"sway", "-c", configurationFile.string()});
    awaitSession(announcement);
}

std::string SwayServer::ipcSocket() const
{
    // Part of the socket's name is known only at run time, so the folder is searched by prefix; an
    // empty result means no match.
    for (const auto& entry : fs::directory_iterator(runtime_))
        if (entry.path().filename().string().starts_with("sway-ipc."))
            return entry.path().string();
    return {};
}

ProcessResult SwayServer::swaymsg(const std::vector<std::string>& arguments) const
{
    std::vector<std::string> command{"swaymsg", "-s", ipcSocket()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return runProcess(command);
}

void SwayServer::addToConfiguration(const std::string& lines) const
{
    // Append mode keeps the lines the constructor wrote, and the temporary stream closes at the
    // end of the statement.
    std::ofstream(runtime_ / "config", std::ios::app) << lines << "\n";
}

} // namespace tavlo::testing
