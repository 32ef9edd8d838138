/*
 * Runs a private dbus-daemon for a test, along with the services started on it, and stops them all
 * at the end. The constructor writes the configuration, starts the daemon and blocks until it has
 * printed its address, which later children and commands receive through their environment.
 * Services and daemon write to one log file. Commands run to completion instead, and a failing one
 * throws with its output.
 */
#include "TestSupport/DBusSession.h"

#include "TestSupport/ChildProcess.h"
#include "TestSupport/RunProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tavlo::testing {
namespace {

// The bus of one test: no activatable services, so a name nobody owns stays unowned instead of
// starting the machine's real daemon.
constexpr const char* busConfiguration = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=@FOLDER@</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// Owns both ends of a pipe. They are close-on-exec, so a child keeps only the copies spawnChild
// makes for it, and an end of file arrives once those and the parent's end are closed.
class Pipe {
public:
    Pipe()
    {
        if (pipe2(ends_, O_CLOEXEC) != 0)
            throw std::runtime_error(std::string("Cannot create a pipe: ") + std::strerror(errno));
    }
    ~Pipe()
    {
        closeRead();
        closeWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    int read() const { return ends_[0]; }
    int write() const { return ends_[1]; }
    void closeRead() { closeEnd(0); }
    void closeWrite() { closeEnd(1); }

private:
    void closeEnd(int index)
    {
        if (ends_[index] >= 0)
            ::close(ends_[index]);
        // Marks the end as closed, so that the destructor does not close a number that may by then
        // belong to another file.
        ends_[index] = -1;
    }
    int ends_[2] = {-1, -1};
};

void writeAllToChild(int descriptor, const std::string& text)
{
    std::size_t written = 0;
    // A write may take only part of the text or be interrupted by a signal, so it goes on from
    // what was accepted.
    while (written < text.size()) {
        const ssize_t count = ::write(descriptor, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            throw std::runtime_error("Cannot write to a child's standard input");
        written += static_cast<std::size_t>(count);
    }
}

int waitForExit(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    // A child ended by a signal yields 128 plus its number, such as 137 for SIGKILL (9).
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void stop(pid_t child)
{
    // The negative id addresses the whole group, including what the child started. The wait
    // afterwards reaps the child, so it does not remain as a zombie.
    kill(-child, SIGKILL);
    kill(child, SIGKILL);
    waitForExit(child);
}

} // namespace

DBusSession::DBusSession()
{
    const auto configuration = folder_ / "bus.conf";
    {
        std::string text = busConfiguration;
        text.replace(text.find("@FOLDER@"), 8, folder_.path().string());
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before the daemon reads it.
        std::ofstream(configuration) << text;
    }
    Pipe addressPipe;
    // The address is printed on descriptor 3, which spawnChild maps to the pipe.
    log_ = ::open((folder_ / "services.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    daemon_ = spawnChild({"dbus-daemon", "--nofork", "--nopidfile", "--print-address=3", "--config-file=" + configuration.string()},
                         environment({}), -1, log_, log_, addressPipe.write());
    // With the parent's write end still open, the loop below would never see an end of file if the
    // daemon exited without printing an address.
    addressPipe.closeWrite();
    std::string printed;
    char character = 0;
    while (::read(addressPipe.read(), &character, 1) == 1 && character != '\n')
        printed.push_back(character);
    if (printed.empty()) {
        // A constructor that throws gets no destructor call, so the daemon and the log are
        // released by hand.
        stop(daemon_);
        ::close(log_);
        throw std::runtime_error("dbus-daemon did not start (install the Debian package dbus)");
    }
    address_ = printed;
}

DBusSession::~DBusSession()
{
    // Services go in reverse order of their start, and the bus after them, so none loses the bus
    // while it is still running.
    for (auto service = services_.rbegin(); service != services_.rend(); ++service)
        stop(*service);
    if (daemon_ > 0)
        stop(daemon_);
    if (log_ >= 0)
        ::close(log_);
}

std::vector<std::string> DBusSession::environment(const Environment& extra) const
{
    return environmentWith(variables(extra));
}

DBusSession::Environment DBusSession::variables(const Environment& extra) const
{
    // Both the session and the system bus lead to this one daemon, so code that asks for the
    // system bus also stays off the machine's own.
    Environment result = {{"DBUS_SESSION_BUS_ADDRESS", address_}, {"DBUS_SYSTEM_BUS_ADDRESS", address_}};
    result.insert(result.end(), extra.begin(), extra.end());
    return result;
}

pid_t DBusSession::startService(const std::vector<std::string>& arguments, const Environment& extra, const std::string& standardInput)
{
    Pipe input;
    const pid_t service = spawnChild(arguments, environment(extra), input.read(), log_, log_);
    // Recorded before the input is written, so the destructor still stops the service if that
    // write throws.
    services_.push_back(service);
    input.closeRead();
    // Blocks while the pipe is full and the service is not reading. The write end closes when
    // `input` goes out of scope, which gives the service its end of file; with an empty text that
    // comes straight away.
    writeAllToChild(input.write(), standardInput);
    return service;
}

void DBusSession::stopService(pid_t service)
{
    const auto found = std::find(services_.begin(), services_.end(), service);
    if (found == services_.end())
        return;
    // Forgotten before it is stopped, so the destructor cannot later signal a process id the
    // system has given to another process. An id not in the list is ignored.
    services_.erase(found);
    stop(service);
}

void DBusSession::startMockTemplate(const std::string& templateName, const std::string& busName, const std::string& parameters)
{
    // Debian's python3-dbusmock lives in the system interpreter, whatever python3 the PATH names.
    std::vector<std::string> arguments = {"/usr/bin/python3", "-m", "dbusmock", "--template", templateName};
    if (!parameters.empty()) {
        arguments.push_back("--parameters");
        arguments.push_back(parameters);
    }
    // Unbuffered, so that each call the mock logs is in "services.log" as soon as it is made.
    startService(arguments, {{"PYTHONUNBUFFERED", "1"}});
    // Starting the process does not mean it is on the bus yet; once its name is owned, a test can
    // call it.
    waitForName(busName);
}

void DBusSession::waitForName(const std::string& name, std::chrono::seconds timeout)
{
    // gdbus exits with an error when the time runs out, which `run` turns into an exception.
    run({"gdbus", "wait", "--address", address_, "--timeout", std::to_string(timeout.count()), name});
}

std::string DBusSession::run(const std::vector<std::string>& arguments, const Environment& extra) const
{
    ProcessOptions options;
    options.environment = variables(extra);
    ProcessResult result = runProcess(arguments, options);
    if (result.exitCode != 0) {
        std::string command;
        for (const std::string& argument : arguments)
            command += (command.empty() ? "" : " ") + argument;
        throw std::runtime_error(command + " failed with status " + std::to_string(result.exitCode) + ": " + result.errorOutput
                                 + result.output);
    }
    // A member of a local is not moved implicitly on return, so the move avoids a copy.
    return std::move(result.output);
}

} // namespace tavlo::testing
