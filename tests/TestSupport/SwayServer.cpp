// Starting a private headless sway for a test, as an unprivileged user when the test is root.

#include "TestSupport/SwayServer.h"

#include "TestSupport/PollUntil.h"

#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace tavlo::testing {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* swayUser = "tavlo-wayland";

// The user sway runs as: the test's own, or for root the unprivileged one, made when missing.
std::string unprivilegedUser()
{
    if (geteuid() != 0) {
        const passwd* self = getpwuid(geteuid());
        return self != nullptr ? self->pw_name : "";
    }
    if (getpwnam(swayUser) == nullptr) {
        const ProcessResult made = runProcess({"useradd", "--system", "--no-create-home", "--shell", "/usr/sbin/nologin", swayUser});
        if (made.exitCode != 0 || getpwnam(swayUser) == nullptr)
            throw std::runtime_error("Cannot create the user sway runs as: " + made.errorOutput);
    }
    return swayUser;
}

// The command that runs `arguments` as `user` with exactly `variables`.
std::vector<std::string> asUser(const std::string& user, const std::vector<std::string>& variables,
                                const std::vector<std::string>& arguments)
{
    std::vector<std::string> command;
    if (geteuid() == 0)
        command = {"runuser", "-u", user, "--"};
    command.insert(command.end(), {"env", "-i"});
    command.insert(command.end(), variables.begin(), variables.end());
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

std::string firstLine(const fs::path& file)
{
    std::ifstream input(file);
    std::string line;
    std::getline(input, line);
    return line;
}

} // namespace

SwayServer::SwayServer(const std::string& configuration) : runtime_(folder_ / "runtime"), user_(unprivilegedUser())
{
    const passwd* account = getpwnam(user_.c_str());
    if (account == nullptr)
        throw std::runtime_error("No such user: " + user_);
    fs::permissions(folder_.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::create_directory(runtime_);
    if (chown(runtime_.c_str(), account->pw_uid, account->pw_gid) != 0 || chmod(runtime_.c_str(), 0700) != 0)
        throw std::runtime_error("Cannot give sway its runtime folder");

    // sway tells XWayland's display through a program it starts: its DISPLAY is set from then on.
    const fs::path configurationFile = runtime_ / "config";
    {
        std::ofstream out(configurationFile);
        out << "xwayland force\n"
            << "output HEADLESS-1 resolution 1280x800 position 0,0\n"
            << "exec sh -c 'echo \"$DISPLAY\" > " << (runtime_ / "x-display.tmp").string() << " && mv "
            << (runtime_ / "x-display.tmp").string() << " " << (runtime_ / "x-display").string() << "'\n"
            << configuration << "\n";
    }
    if (chown(configurationFile.c_str(), account->pw_uid, account->pw_gid) != 0)
        throw std::runtime_error("Cannot give sway its configuration");

    const std::vector<std::string> command =
        asUser(user_,
               {"PATH=/usr/local/bin:/usr/bin:/bin", "HOME=" + runtime_.string(), "XDG_RUNTIME_DIR=" + runtime_.string(),
                "WLR_BACKENDS=headless", "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1"},
               {"sway", "-c", configurationFile.string()});
    const std::string log = (folder_ / "sway.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_APPEND, 0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A group of its own, so that sway, XWayland and what sway started end together.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    const std::vector<char*> pointers = nullTerminated(command);
    const int spawned = posix_spawnp(&pid_, command.front().c_str(), &actions, &attributes, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0)
        throw std::runtime_error("Cannot start sway (install the Debian packages sway and xwayland)");

    waylandDisplay_ = (runtime_ / "wayland-1").string();
    const bool started = pollUntil([&] { return fs::exists(waylandDisplay_) && fs::exists(runtime_ / "x-display"); }, 30s);
    xDisplay_ = started ? firstLine(runtime_ / "x-display") : std::string();
    if (xDisplay_.empty()) {
        std::ifstream printed(log);
        std::ostringstream text;
        text << printed.rdbuf();
        throw std::runtime_error("sway did not start with XWayland:\n" + text.str());
    }
    // XWayland lets in its own user only: the test's programs are let in as soon as it answers.
    const passwd* self = getpwuid(geteuid());
    const std::string selfName = self != nullptr ? self->pw_name : "root";
    const bool admitted = pollUntil(
        [&] {
            return runProcess(asUser(user_, {"DISPLAY=" + xDisplay_}, {"xhost", "+si:localuser:" + selfName})).exitCode == 0;
        },
        30s);
    if (!admitted)
        throw std::runtime_error("XWayland of sway does not answer on " + xDisplay_);
}

SwayServer::~SwayServer()
{
    if (pid_ <= 0)
        return;
    kill(-pid_, SIGTERM);
    waitForChild(pid_, std::chrono::milliseconds(5000));
    // What sway started (XWayland, the commands it bound) is in its group too.
    kill(-pid_, SIGKILL);
}

std::vector<std::string> SwayServer::asSessionUser(const std::vector<std::string>& variables,
                                                   const std::vector<std::string>& arguments) const
{
    return asUser(user_, variables, arguments);
}

void SwayServer::giveToSessionUser(const fs::path& folder) const
{
    const passwd* account = getpwnam(user_.c_str());
    if (account == nullptr)
        throw std::runtime_error("No such user: " + user_);
    auto give = [&](const fs::path& path) {
        if (lchown(path.c_str(), account->pw_uid, account->pw_gid) != 0)
            throw std::runtime_error("Cannot give " + path.string() + " to " + user_);
    };
    give(folder);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        give(entry.path());
}

std::vector<std::pair<std::string, std::string>> SwayServer::environment() const
{
    return {{"WAYLAND_DISPLAY", waylandDisplay_}, {"DISPLAY", xDisplay_}};
}

ProcessResult SwayServer::runClient(const std::vector<std::string>& arguments, const std::string& input,
                                    std::chrono::milliseconds limit) const
{
    return runProcess(arguments, ProcessOptions{.input = input, .environment = environment(), .limit = limit});
}

std::string SwayServer::ipcSocket() const
{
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
    std::ofstream(runtime_ / "config", std::ios::app) << lines << "\n";
}

} // namespace tavlo::testing
