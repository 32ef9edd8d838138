#include "Platform/UI/Windows/SwayWindowRules.h"

#include "Platform/Log/Logger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace tavlo::ui::sway {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr char magic[] = {'i', '3', '-', 'i', 'p', 'c'};
constexpr std::uint32_t runCommandType = 0;
constexpr std::size_t headerSize = sizeof(magic) + 2 * sizeof(std::uint32_t);
// Far above what a reply to a few commands takes; a longer one is not sway speaking.
constexpr std::uint32_t largestReply = 1 << 16;

// One exchange's bound, and how long a window may take to appear in sway's tree once shown.
constexpr auto requestLimit = 50ms;
constexpr auto retryInterval = 20ms;
constexpr auto mappingLimit = 2s;
constexpr const char* requestName = "tavlo-sway-float-request";
// How long after floating a window a late tiled size may still land on it.
constexpr auto settlingLimit = 2s;
constexpr const char* guardName = "tavlo-sway-size-guard";

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) { }
    ~Descriptor()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

CommandFailure unreachable(const std::string& what)
{
    return {what, false};
}

std::string systemError()
{
    return std::strerror(errno);
}

// Waits for `events` on `descriptor` until `deadline`; false once it passed.
bool await(int descriptor, short events, Clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left <= 0ms)
            return false;
        pollfd watched{descriptor, events, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(left.count()));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

std::optional<CommandFailure> sendAll(int descriptor, const std::string& bytes, Clock::time_point deadline)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t written = ::send(descriptor, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (written > 0) {
            sent += static_cast<std::size_t>(written);
        } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
            return unreachable("sending to sway failed: " + systemError());
        } else if (!await(descriptor, POLLOUT, deadline)) {
            return unreachable("sway did not take the request in time");
        }
    }
    return std::nullopt;
}

std::optional<CommandFailure> receiveExactly(int descriptor, char* into, std::size_t size, Clock::time_point deadline)
{
    std::size_t received = 0;
    while (received < size) {
        const ssize_t read = ::recv(descriptor, into + received, size - received, 0);
        if (read > 0) {
            received += static_cast<std::size_t>(read);
        } else if (read == 0) {
            return unreachable("sway closed the connection before it answered");
        } else if (errno != EAGAIN && errno != EINTR) {
            return unreachable("reading sway's answer failed: " + systemError());
        } else if (!await(descriptor, POLLIN, deadline)) {
            return unreachable("sway did not answer in time");
        }
    }
    return std::nullopt;
}

std::string frame(std::uint32_t type, const std::string& payload)
{
    const auto length = static_cast<std::uint32_t>(payload.size());
    std::string bytes(magic, sizeof(magic));
    bytes.append(reinterpret_cast<const char*>(&length), sizeof(length));
    bytes.append(reinterpret_cast<const char*>(&type), sizeof(type));
    return bytes + payload;
}

// The first refusal in a RUN_COMMAND reply, or nothing when every command succeeded.
std::optional<CommandFailure> refusalIn(const std::string& reply)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(reply));
    if (!document.isArray())
        return unreachable("sway's answer is not a list of results: " + reply);
    for (const QJsonValue& result : document.array()) {
        const QJsonObject fields = result.toObject();
        if (!fields.value("success").toBool())
            return CommandFailure{fields.value("error").toString("sway refused the command").toStdString(), true};
    }
    return std::nullopt;
}

void logOnce(const std::string& command, const std::string& message)
{
    static std::atomic<bool> logged = false;
    if (!logged.exchange(true))
        Logger("com.pemtar.Tavlo", "ui")
            .error("sway did not run \"{}\" ({}); the window stays where sway put it", publicValue(command), publicValue(message));
}

// Where `window`'s top-left at `position` is in the X server's pixels, which are sway's layout
// coordinates for an XWayland window: Qt keeps each screen's origin and scales from there.
QPoint nativePosition(const QWindow& window, QPoint position)
{
    const QScreen* screen = window.screen();
    if (screen == nullptr)
        return position;
    const QPoint origin = screen->geometry().topLeft();
    return origin + (position - origin) * screen->devicePixelRatio();
}

QSize nativeSize(const QWindow& window, QSize size)
{
    const QScreen* screen = window.screen();
    return screen == nullptr ? size : size * screen->devicePixelRatio();
}

std::string commandFor(const QWindow& window, std::optional<QPoint> position)
{
    std::string command = "[id=" + std::to_string(window.winId()) + "] floating enable";
    if (position) {
        const QPoint native = nativePosition(window, *position);
        command += ", move absolute position " + std::to_string(native.x()) + " " + std::to_string(native.y());
    }
    return command;
}

// sway tiles a window the moment it maps and tells it so; on a busy machine the window may draw
// at that tiled size only after it was floated, and sway takes a floating window's drawn size as
// its size, so the window would float cut below its minimum. For a short while after the float,
// such a cut size is answered by asking for the size the window had when it was floated.
void restoreSizeCutBySway(QWindow& window, const std::string& socket)
{
    delete window.findChild<QObject*>(guardName, Qt::FindDirectChildrenOnly);
    auto* guard = new QObject(&window);
    guard->setObjectName(guardName);
    const QSize floatedSize = window.size();
    const auto restoreIfCut = [&window, socket, floatedSize] {
        const QSize minimum = window.minimumSize();
        if (window.width() >= minimum.width() && window.height() >= minimum.height())
            return;
        const QSize size = nativeSize(window, floatedSize.expandedTo(minimum));
        const std::string command = "[id=" + std::to_string(window.winId()) + "] resize set width " + std::to_string(size.width())
            + " px height " + std::to_string(size.height()) + " px";
        if (const std::optional<CommandFailure> failure = runCommand(socket, command, requestLimit))
            logOnce(command, failure->message);
    };
    QObject::connect(&window, &QWindow::widthChanged, guard, restoreIfCut);
    QObject::connect(&window, &QWindow::heightChanged, guard, restoreIfCut);
    QTimer::singleShot(settlingLimit, guard, [guard] { guard->deleteLater(); });
}

} // namespace

std::optional<std::string> ipcSocket()
{
    const auto set = [](const char* variable) {
        const char* value = std::getenv(variable);
        return value != nullptr && *value != '\0';
    };
    // An X session started from a sway session inherits its socket without being on it.
    if (!set("WAYLAND_DISPLAY") || !set("SWAYSOCK"))
        return std::nullopt;
    return std::getenv("SWAYSOCK");
}

std::optional<CommandFailure> runCommand(const std::string& socket, const std::string& command, std::chrono::milliseconds limit)
{
    const Clock::time_point deadline = Clock::now() + limit;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socket.size() >= sizeof(address.sun_path))
        return unreachable("sway's socket path is too long: " + socket);
    std::memcpy(address.sun_path, socket.c_str(), socket.size() + 1);
    const Descriptor connection(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (connection.get() < 0)
        return unreachable("no socket for sway: " + systemError());
    if (::connect(connection.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0
        && !((errno == EINPROGRESS || errno == EAGAIN) && await(connection.get(), POLLOUT, deadline)))
        return unreachable("connecting to sway at " + socket + " failed: " + systemError());

    if (auto failure = sendAll(connection.get(), frame(runCommandType, command), deadline))
        return failure;
    char header[headerSize];
    if (auto failure = receiveExactly(connection.get(), header, sizeof(header), deadline))
        return failure;
    std::uint32_t length = 0;
    std::uint32_t type = 0;
    std::memcpy(&length, header + sizeof(magic), sizeof(length));
    std::memcpy(&type, header + sizeof(magic) + sizeof(length), sizeof(type));
    if (std::memcmp(header, magic, sizeof(magic)) != 0 || type != runCommandType || length > largestReply)
        return unreachable("the socket at " + socket + " does not answer as sway does");
    std::string reply(length, '\0');
    if (auto failure = receiveExactly(connection.get(), reply.data(), reply.size(), deadline))
        return failure;
    return refusalIn(reply);
}

void floatWhenMapped(QWindow& window, std::optional<QPoint> position)
{
    const std::optional<std::string> socket = ipcSocket();
    if (!socket)
        return;
    delete window.findChild<QTimer*>(requestName, Qt::FindDirectChildrenOnly);
    // sway knows the window only once XWayland's surface for it is mapped, a few frames after
    // Qt's show; until then it answers that no window matches.
    auto* request = new QTimer(&window);
    request->setObjectName(requestName);
    request->setInterval(retryInterval);
    const Clock::time_point giveUp = Clock::now() + mappingLimit;
    const auto attempt = [&window, request, socket = *socket, position, giveUp] {
        const auto finish = [request] {
            request->stop();
            request->deleteLater();
        };
        if (!window.isVisible()) {
            finish();
            return;
        }
        const std::string command = commandFor(window, position);
        const std::optional<CommandFailure> failure = runCommand(socket, command, requestLimit);
        if (failure && failure->answered && Clock::now() < giveUp)
            return;
        if (failure)
            logOnce(command, failure->message);
        else
            restoreSizeCutBySway(window, socket);
        finish();
    };
    QObject::connect(request, &QTimer::timeout, request, attempt);
    request->start();
    attempt();
}

} // namespace tavlo::ui::sway
