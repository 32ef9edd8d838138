// Starting a private headless Wayland desktop for a test, as an unprivileged user when the test is
// root.

#include "TestSupport/WaylandDesktop.h"

#include "TestSupport/ChildProcess.h"
#include "TestSupport/PollUntil.h"

#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tavlo::testing {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* desktopUser = "tavlo-wayland";

// The user the desktop runs as: the test's own, or for root the unprivileged one, made when missing.
std::string unprivilegedUser()
{
    if (geteuid() != 0) {
        const passwd* self = getpwuid(geteuid());
        return self != nullptr ? self->pw_name : "";
    }
    if (getpwnam(desktopUser) == nullptr) {
        const ProcessResult made = runProcess({"useradd", "--system", "--no-create-home", "--shell", "/usr/sbin/nologin", desktopUser});
        if (made.exitCode != 0 || getpwnam(desktopUser) == nullptr)
            throw std::runtime_error("Cannot create the user the Wayland desktop runs as: " + made.errorOutput);
    }
    return desktopUser;
}

const passwd& accountOf(const std::string& user)
{
    const passwd* account = getpwnam(user.c_str());
    if (account == nullptr)
        throw std::runtime_error("No such user: " + user);
    return *account;
}

std::vector<std::string> linesOf(const fs::path& file)
{
    std::ifstream input(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(input, line);)
        lines.push_back(line);
    return lines;
}

// XWayland's sockets live in /tmp/.X11-unix, which mutter's XWayland accepts only when everyone
// may write there, as the system makes it at boot; an X server started by root may have made it
// for root alone.
void letEveryoneMakeXSockets()
{
    const fs::path sockets = "/tmp/.X11-unix";
    if (geteuid() != 0)
        return;
    if (!fs::exists(sockets))
        fs::create_directory(sockets);
    if (chown(sockets.c_str(), 0, 0) != 0 || chmod(sockets.c_str(), 01777) != 0)
        throw std::runtime_error("Cannot open /tmp/.X11-unix to the desktop's XWayland");
}

// The first program of a mutter or KWin session: it tells the test the session's X display, its
// authority file and its bus, then stays, as a session's first program does.
fs::path writeAnnouncer(const fs::path& runtime, const passwd& account)
{
    const fs::path script = runtime / "announce.sh";
    const fs::path announcement = runtime / "session";
    {
        std::ofstream out(script);
        out << "printf '%s\\n%s\\n%s\\n' \"$DISPLAY\" \"$XAUTHORITY\" \"$DBUS_SESSION_BUS_ADDRESS\" > " << announcement.string()
            << ".tmp && mv " << announcement.string() << ".tmp " << announcement.string() << "\nexec sleep 100000\n";
    }
    if (chown(script.c_str(), account.pw_uid, account.pw_gid) != 0)
        throw std::runtime_error("Cannot give the session its first program");
    return script;
}

class MutterDesktop final : public WaylandDesktop {
public:
    MutterDesktop() : WaylandDesktop(Kind::mutter)
    {
        letEveryoneMakeXSockets();
        const fs::path announcer = writeAnnouncer(runtime_, accountOf(user_));
        waylandDisplay_ = (runtime_ / "wayland-1").string();
        launch({"XDG_CURRENT_DESKTOP=GNOME", "XDG_SESSION_TYPE=wayland"},
               {"dbus-run-session", "--", "mutter", "--headless", "--wayland", "--virtual-monitor", "1600x1000", "--wayland-display",
                "wayland-1", "--", "sh", announcer.string()});
        awaitSession(runtime_ / "session");
    }
};

class KWinDesktop final : public WaylandDesktop {
public:
    KWinDesktop() : WaylandDesktop(Kind::kwin)
    {
        letEveryoneMakeXSockets();
        // Debian gives kwin_wayland a file capability (CAP_SYS_RESOURCE, for its real-time
        // scheduling) that a container's bounding set may lack, and then no one may run it; a copy
        // without the capability runs as KWin does where it cannot raise its limits.
        const fs::path kwin = runtime_ / "kwin_wayland";
        fs::copy_file("/usr/bin/kwin_wayland", kwin);
        const passwd& account = accountOf(user_);
        if (chown(kwin.c_str(), account.pw_uid, account.pw_gid) != 0)
            throw std::runtime_error("Cannot give the session KWin");
        const fs::path announcer = writeAnnouncer(runtime_, account);
        waylandDisplay_ = (runtime_ / "wayland-1").string();
        launch({"XDG_CURRENT_DESKTOP=KDE", "XDG_SESSION_TYPE=wayland", "KDE_FULL_SESSION=true", "KDE_SESSION_VERSION=5"},
               {"dbus-run-session", "--", kwin.string(), "--virtual", "--width", "1600", "--height", "1000", "--xwayland", "--socket",
                "wayland-1", "--no-lockscreen", "--no-kactivities", "sh " + announcer.string()});
        awaitSession(runtime_ / "session");
    }
};

} // namespace

std::unique_ptr<WaylandDesktop> WaylandDesktop::start(Kind kind)
{
    switch (kind) {
    case Kind::mutter:
        return std::make_unique<MutterDesktop>();
    case Kind::kwin:
        return std::make_unique<KWinDesktop>();
    case Kind::sway:
        break;
    }
    throw std::invalid_argument("sway starts through SwayServer, which takes its configuration");
}

WaylandDesktop::WaylandDesktop(Kind kind) : runtime_(folder_ / "runtime"), user_(unprivilegedUser()), kind_(kind)
{
    const passwd& account = accountOf(user_);
    fs::permissions(folder_.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::create_directory(runtime_);
    if (chown(runtime_.c_str(), account.pw_uid, account.pw_gid) != 0 || chmod(runtime_.c_str(), 0700) != 0)
        throw std::runtime_error("Cannot give the desktop its runtime folder");
}

WaylandDesktop::~WaylandDesktop()
{
    if (pid_ <= 0)
        return;
    kill(-pid_, SIGTERM);
    waitForChild(pid_, std::chrono::milliseconds(5000));
    // What the compositor started (XWayland, the session bus and the services it started) is in
    // its group too.
    kill(-pid_, SIGKILL);
}

std::string WaylandDesktop::name() const
{
    switch (kind_) {
    case Kind::sway:
        return "sway";
    case Kind::mutter:
        return "mutter";
    case Kind::kwin:
        return "KWin";
    }
    return {};
}

std::string WaylandDesktop::currentDesktop() const
{
    switch (kind_) {
    case Kind::sway:
        return "sway";
    case Kind::mutter:
        return "GNOME";
    case Kind::kwin:
        return "KDE";
    }
    return {};
}

void WaylandDesktop::launch(std::vector<std::string> variables, const std::vector<std::string>& arguments)
{
    variables.insert(variables.begin(),
                     {"PATH=/usr/local/bin:/usr/bin:/bin", "HOME=" + runtime_.string(), "XDG_RUNTIME_DIR=" + runtime_.string()});
    const std::vector<std::string> command = asSessionUser(variables, arguments);
    const std::string logFile = (folder_ / "compositor.log").string();
    const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int output = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // A group of its own, so that the compositor, XWayland and what they started end together.
    try {
        pid_ = spawnChild(command, environmentWith({}), input, output, output);
    } catch (const std::exception&) {
        pid_ = -1;
    }
    ::close(input);
    ::close(output);
    if (pid_ <= 0)
        throw std::runtime_error("Cannot start " + name() + " (scripts/install-deps.sh installs it)");
}

void WaylandDesktop::awaitSession(const fs::path& announcement)
{
    const bool started = pollUntil([&] { return fs::exists(waylandDisplay_) && fs::exists(announcement); }, 60s);
    const std::vector<std::string> lines = started ? linesOf(announcement) : std::vector<std::string>{};
    xDisplay_ = lines.empty() ? std::string() : lines[0];
    if (xDisplay_.empty())
        throw std::runtime_error(name() + " did not start with XWayland:\n" + log());
    const std::string authority = lines.size() > 1 ? lines[1] : std::string();
    sessionBus_ = lines.size() > 2 ? lines[2] : std::string();
    // XWayland lets in its own user only: the test's programs are let in as soon as it answers.
    const passwd* self = getpwuid(geteuid());
    const std::string selfName = self != nullptr ? self->pw_name : "root";
    std::vector<std::string> variables{"DISPLAY=" + xDisplay_};
    if (!authority.empty())
        variables.push_back("XAUTHORITY=" + authority);
    // The session's own programs too, which mutter's XWayland would otherwise ask for its cookie.
    const bool admitted = pollUntil(
        [&] {
            return runProcess(asSessionUser(variables, {"xhost", "+si:localuser:" + selfName, "+si:localuser:" + user_})).exitCode == 0;
        },
        30s);
    if (!admitted)
        throw std::runtime_error("XWayland of " + name() + " does not answer on " + xDisplay_ + ":\n" + log());
}

std::string WaylandDesktop::log() const
{
    std::ifstream printed(folder_ / "compositor.log");
    std::ostringstream text;
    text << printed.rdbuf();
    return text.str();
}

bool WaylandDesktop::answers() const
{
    const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, waylandDisplay_.c_str(), sizeof(address.sun_path) - 1);
    const bool connected = ::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(connection);
    return connected;
}

std::vector<std::string> WaylandDesktop::asSessionUser(const std::vector<std::string>& variables,
                                                       const std::vector<std::string>& arguments) const
{
    std::vector<std::string> command;
    if (geteuid() == 0)
        command = {"runuser", "-u", user_, "--"};
    command.insert(command.end(), {"env", "-i"});
    command.insert(command.end(), variables.begin(), variables.end());
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

void WaylandDesktop::giveToSessionUser(const fs::path& folder) const
{
    const passwd& account = accountOf(user_);
    auto give = [&](const fs::path& path) {
        if (lchown(path.c_str(), account.pw_uid, account.pw_gid) != 0)
            throw std::runtime_error("Cannot give " + path.string() + " to " + user_);
    };
    give(folder);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        give(entry.path());
}

std::vector<std::pair<std::string, std::string>> WaylandDesktop::environment() const
{
    return {{"WAYLAND_DISPLAY", waylandDisplay_}, {"DISPLAY", xDisplay_}};
}

ProcessResult WaylandDesktop::runClient(const std::vector<std::string>& arguments, const std::string& input,
                                        std::chrono::milliseconds limit) const
{
    return runProcess(arguments, ProcessOptions{.input = input, .environment = environment(), .limit = limit});
}

} // namespace tavlo::testing
