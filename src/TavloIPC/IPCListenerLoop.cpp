#include "TavloIPC/IPCListenerLoop.h"

#include "Platform/Concurrency/Locked.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/SystemContinuousClock.h"
#include "Platform/Files/WakeSignal.h"
#include "TavloIPC/IPCError.h"
#include "TavloIPC/UnixSocket.h"
#include "TavloSupport/Log.h"

#include <sys/epoll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cerrno>
#include <optional>
#include <system_error>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

namespace tavlo {

namespace {

constexpr std::uint64_t listeningTag = 0;
constexpr std::uint64_t wakeTag = 1;
constexpr std::uint64_t firstConnection = 2;

Logger logger()
{
    return Log::logger(Log::Category::ipc);
}

} // namespace

struct IPCListenerLoop::Connection {
    enum class Phase { reading, serving, writing };

    std::uint64_t id; // grows with each admission, so the lowest is the oldest
    std::shared_ptr<const FileDescriptor> socket; // shared with the handler's task while serving
    Duration admittedAt;
    Phase phase = Phase::reading;
    std::array<std::uint8_t, 4> header{};
    std::size_t headerRead = 0;
    std::optional<std::uint32_t> bodyLength;
    std::vector<std::uint8_t> body;
    std::size_t reserved = 0; // the most of `body` filled in so far, counted against the bound
    std::vector<std::uint8_t> frame;
    std::size_t written = 0;
    std::optional<Duration> deadline;
    ContinuousClock::TimerID timer = 0;
    bool watched = false;
};

// A framed answer, how much of it has been sent, and when the handler gave it: the response
// deadline runs from then.
struct IPCListenerLoop::Answer {
    std::vector<std::uint8_t> frame;
    Duration answeredAt;
    std::size_t written = 0;
};

// An answer on its way back to the loop, or why there is none.
struct IPCListenerLoop::Delivery {
    std::uint64_t connection;
    std::variant<Answer, IPCError> answer;
};

// What other threads hand to the loop. Handler tasks and deadline timers hold it weakly, so what
// arrives after the loop is gone is dropped.
struct IPCListenerLoop::Mailbox {
    struct Inbox {
        std::vector<Delivery> deliveries;
        bool stopped = false;
        bool closing = false;
    };

    WakeSignal wake;
    Locked<Inbox> inbox;

    void post(Delivery delivery)
    {
        inbox.withLock([&](Inbox& box) { box.deliveries.push_back(std::move(delivery)); });
        wake.wake();
    }
};

IPCListenerLoop::IPCListenerLoop(FileDescriptor listening, uid_t expectedPeerUserID, Handler handler, Options options)
    : listening_(std::move(listening)), epoll_(::epoll_create1(EPOLL_CLOEXEC)), expectedPeerUserID_(expectedPeerUserID),
      handler_(std::move(handler)), options_(options), clock_(options.clock != nullptr ? *options.clock : SystemContinuousClock::shared()),
      executor_(options.executor), mailbox_(std::make_shared<Mailbox>()), nextConnection_(firstConnection)
{
    if (!epoll_.isOpen())
        throw IPCError::system("epoll_create1", errno);
    if (!mailbox_->wake.isOpen())
        throw IPCError::system("eventfd", errno);
    for (auto [descriptor, tag] : {std::pair{listening_.get(), listeningTag}, std::pair{mailbox_->wake.descriptor(), wakeTag}}) {
        epoll_event event{.events = EPOLLIN, .data = {.u64 = tag}};
        if (::epoll_ctl(epoll_.get(), EPOLL_CTL_ADD, descriptor, &event) != 0)
            throw IPCError::system("epoll_ctl", errno);
    }
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error& error) {
        throw IPCError::system("pthread_create", error.code().value());
    }
}

IPCListenerLoop::~IPCListenerLoop()
{
    mailbox_->inbox.withLock([](Mailbox::Inbox& box) { box.closing = true; });
    mailbox_->wake.wake();
    thread_.join();
}

void IPCListenerLoop::stopAccepting()
{
    mailbox_->inbox.withLock([](Mailbox::Inbox& box) { box.stopped = true; });
    mailbox_->wake.wake();
}

void IPCListenerLoop::run()
{
    std::array<epoll_event, 16> events{};
    for (;;) {
        const int ready = ::epoll_wait(epoll_.get(), events.data(), static_cast<int>(events.size()), -1);
        if (ready < 0 && errno != EINTR) {
            logger().fault("The IPC event loop failed: errno {}", errno);
            break;
        }
        for (int index = 0; index < ready; ++index) {
            const std::uint64_t tag = events[index].data.u64;
            if (tag == listeningTag) {
                acceptPending();
                continue;
            }
            if (tag == wakeTag) {
                mailbox_->wake.drain();
                continue;
            }
            auto found = connections_.find(tag);
            if (found == connections_.end())
                continue;
            if (found->second.phase == Connection::Phase::reading)
                readRequest(found->second);
            else if (found->second.phase == Connection::Phase::writing)
                writeResponse(found->second);
        }
        auto [deliveries, stopped, closing] = mailbox_->inbox.withLock(
            [](Mailbox::Inbox& box) { return std::tuple(std::exchange(box.deliveries, {}), box.stopped, box.closing); });
        for (Delivery& delivery : deliveries)
            deliver(std::move(delivery));
        expireDeadlines();
        if (stopped || closing)
            closeListening();
        if (closing)
            break;
    }
    while (!connections_.empty())
        close(connections_.begin()->second);
}

void IPCListenerLoop::acceptPending()
{
    for (;;) {
        const int accepted = ::accept4(listening_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (accepted >= 0) {
            takeConnection(FileDescriptor(accepted));
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno != EAGAIN)
            logger().error("IPC accept failed: errno {}", errno);
        return;
    }
}

void IPCListenerLoop::takeConnection(FileDescriptor socket)
{
    uid_t peer = 0;
    try {
        peer = UnixSocket::peerUserID(socket.get());
    } catch (const IPCError& error) {
        logger().error("Could not set up an IPC connection: {}", publicValue(error.what()));
        return;
    }
    if (peer != expectedPeerUserID_) {
        logger().error("Refused an IPC connection from another user (uid {})", peer);
        return;
    }
    const bool stopped = mailbox_->inbox.withLock([](const Mailbox::Inbox& box) { return box.stopped; });
    const bool full = connections_.size() >= options_.maximumConnections;
    if (stopped || (full && !closeOldestIdle())) {
        logger().notice("Dropped an IPC connection: listener stopped or connection limit reached");
        return;
    }
    const std::uint64_t id = nextConnection_++;
    Connection& connection =
        connections_
            .emplace(id,
                     Connection{.id = id, .socket = std::make_shared<const FileDescriptor>(std::move(socket)), .admittedAt = clock_.now()})
            .first->second;
    // Counted only once its deadline runs, so whoever sees the count can rely on the time-out.
    setDeadline(connection, std::min(options_.headerTimeout, options_.requestTimeout));
    active_.store(connections_.size(), std::memory_order_release);
    watch(connection, EPOLLIN);
    readRequest(connection);
}

bool IPCListenerLoop::closeOldestIdle()
{
    const auto oldest = std::find_if(connections_.begin(), connections_.end(),
                                     [](const auto& entry) { return entry.second.phase == Connection::Phase::reading; });
    if (oldest == connections_.end())
        return false;
    logger().notice("Closed the oldest idle IPC connection to admit a new one");
    close(oldest->second);
    return true;
}

// Reads what has arrived: the header, then the body as far as it came. Returns when the socket has
// nothing more for now, or once the connection has moved on or been closed.
void IPCListenerLoop::readRequest(Connection& connection)
{
    for (;;) {
        const bool inHeader = connection.headerRead < connection.header.size();
        const std::size_t had = inHeader ? connection.headerRead : connection.body.size();
        const std::size_t wanted = inHeader ? connection.header.size() - had : bodyBytesToRead(connection, had);
        if (!inHeader) {
            if (!reserveBody(connection, had + wanted)) {
                logger().notice("Dropped an IPC connection before a request arrived: the requests being read hold too much memory");
                return close(connection);
            }
            connection.body.resize(had + wanted);
        }
        std::uint8_t* into = inHeader ? connection.header.data() + had : connection.body.data() + had;
        const ssize_t received = ::read(connection.socket->get(), into, wanted);
        const int error = errno;
        const std::size_t got = received > 0 ? static_cast<std::size_t>(received) : 0;
        if (inHeader)
            connection.headerRead += got;
        else
            connection.body.resize(had + got);

        if (received < 0 && error == EINTR)
            continue;
        if (received < 0 && error == EAGAIN)
            return;
        if (received <= 0) {
            const IPCError failure =
                received == 0 || UnixSocket::meansClosed(error) ? IPCError::connectionClosed() : IPCError::system("read", error);
            logger().notice("Dropped an IPC connection before a request arrived: {}", publicValue(failure.what()));
            return close(connection);
        }
        if (inHeader && connection.headerRead == connection.header.size()) {
            try {
                connection.bodyLength = UnixSocket::frameLength(connection.header);
                setDeadlineAt(connection, connection.admittedAt + options_.requestTimeout);
            } catch (const IPCError& failure) {
                if (failure.errorCase() != IPCError::Case::malformedMessage) {
                    logger().notice("Dropped an IPC connection before a request arrived: {}", publicValue(failure.what()));
                    return close(connection);
                }
                logger().error("Received an IPC request that does not decode");
                return startWriting(connection, {UnixSocket::encodeFrame(IPCResponse::malformedRequest()), clock_.now()});
            }
        }
        if (!inHeader && connection.body.size() == *connection.bodyLength)
            return finishRequest(connection);
    }
}

// As many body bytes as have arrived (at least one, so that a read finds the end of the stream),
// within the announced length and a chunk: the body grows with what came, never with what was
// announced.
std::size_t IPCListenerLoop::bodyBytesToRead(const Connection& connection, std::size_t had)
{
    int arrived = 0;
    if (::ioctl(connection.socket->get(), FIONREAD, &arrived) != 0 || arrived < 1)
        arrived = 1;
    return std::min({*connection.bodyLength - had, UnixSocket::readChunkBytes, static_cast<std::size_t>(arrived)});
}

bool IPCListenerLoop::reserveBody(Connection& connection, std::size_t needed)
{
    if (needed <= connection.reserved)
        return true;
    const std::size_t more = needed - connection.reserved;
    // Past the bound, the largest body goes: a client flooding the socket loses its own, and a
    // small request that arrives meanwhile is still read.
    while (bufferedBytes_ + more > options_.maximumBufferedBytes) {
        Connection* largest = nullptr;
        for (auto& [id, other] : connections_) {
            if (other.phase == Connection::Phase::reading && (!largest || other.reserved > largest->reserved))
                largest = &other;
        }
        if (!largest || largest == &connection || largest->reserved <= connection.reserved)
            return false;
        logger().notice("Dropped an IPC connection before a request arrived: the requests being read hold too much memory");
        close(*largest);
    }
    bufferedBytes_ += more;
    connection.reserved = needed;
    return true;
}

void IPCListenerLoop::finishRequest(Connection& connection)
{
    unwatch(connection);
    clearDeadline(connection);
    std::optional<IPCRequest> request;
    try {
        request = UnixSocket::decodeRequest(connection.body);
    } catch (const IPCError&) {
        logger().error("Received an IPC request that does not decode");
        return startWriting(connection, {UnixSocket::encodeFrame(IPCResponse::malformedRequest()), clock_.now()});
    }
    // Moved from, not assigned an empty list, which would keep the buffer.
    bufferedBytes_ -= std::exchange(connection.reserved, 0);
    connection.body = std::vector<std::uint8_t>();
    connection.phase = Connection::Phase::serving;
    Task<void> serving = serve(handler_, std::move(*request), mailbox_, clock_, connection.id, connection.socket);
    if (executor_ != nullptr)
        spawnDetached(*executor_, std::move(serving));
    else
        startDetached(std::move(serving));
}

// Runs the handler, writes what the socket takes of its framed answer and hands the rest to the
// loop. The frame is made and sent where the handler finished: an answer of megabytes of JSON
// comes from a read, which finishes on a database reader, off the loop thread.
Task<void> IPCListenerLoop::serve(Handler handler, IPCRequest request, std::weak_ptr<Mailbox> mailbox, ContinuousClock& clock,
                                  std::uint64_t connection, std::shared_ptr<const FileDescriptor> socket)
{
    const auto* content = std::get_if<IPCRequest::Content>(&request.value);
    const bool streamsContent = content != nullptr && content->streams;
    IPCResponse response = IPCResponse::error(IPCErrorCode::failed, IPCErrorMessage::failed);
    try {
        Task<IPCResponse> answering = handler(std::move(request));
        IPCResponse answer = co_await answering;
        response = std::move(answer);
    } catch (...) {
        logger().error("The IPC request handler failed; answered {}", publicValue(rawValue(IPCErrorCode::failed)));
    }
    const Duration answeredAt = clock.now();
    Delivery delivery{connection, IPCError::malformedMessage()};
    try {
        delivery.answer = Answer{UnixSocket::encodeFrames(std::move(response), streamsContent), answeredAt};
    } catch (const IPCError& error) {
        if (error.errorCase() == IPCError::Case::messageTooLarge)
            delivery.answer = Answer{UnixSocket::encodeFrame(IPCResponse::responseTooLarge()), answeredAt};
        else
            delivery.answer = error;
    }
    if (auto* answer = std::get_if<Answer>(&delivery.answer)) {
        try {
            answer->written = UnixSocket::sendWhatFits(socket->get(), answer->frame);
        } catch (const IPCError& error) {
            delivery.answer = error;
        }
    }
    socket.reset();
    if (std::shared_ptr<Mailbox> box = mailbox.lock())
        box->post(std::move(delivery));
}

void IPCListenerLoop::deliver(Delivery delivery)
{
    auto found = connections_.find(delivery.connection);
    if (found == connections_.end())
        return;
    if (const IPCError* error = std::get_if<IPCError>(&delivery.answer)) {
        logger().notice("Could not deliver an IPC response: {}", publicValue(error->what()));
        return close(found->second);
    }
    startWriting(found->second, std::move(std::get<Answer>(delivery.answer)));
}

void IPCListenerLoop::startWriting(Connection& connection, Answer answer)
{
    connection.phase = Connection::Phase::writing;
    connection.frame = std::move(answer.frame);
    connection.written = answer.written;
    if (connection.written == connection.frame.size())
        return close(connection);
    setDeadlineAt(connection, answer.answeredAt + options_.responseTimeout);
    writeResponse(connection);
}

void IPCListenerLoop::writeResponse(Connection& connection)
{
    try {
        connection.written += UnixSocket::sendWhatFits(connection.socket->get(), std::span(connection.frame).subspan(connection.written));
    } catch (const IPCError& error) {
        logger().notice("Could not deliver an IPC response: {}", publicValue(error.what()));
        return close(connection);
    }
    if (connection.written < connection.frame.size())
        return watch(connection, EPOLLOUT);
    close(connection);
}

void IPCListenerLoop::expireDeadlines()
{
    const Duration now = clock_.now();
    std::vector<std::uint64_t> expired;
    for (const auto& [id, connection] : connections_) {
        if (connection.deadline && *connection.deadline <= now)
            expired.push_back(id);
    }
    for (std::uint64_t id : expired) {
        Connection& connection = connections_.at(id);
        if (connection.phase == Connection::Phase::reading)
            logger().notice("Dropped an IPC connection before a request arrived: {}", publicValue(IPCError::timedOut().what()));
        else
            logger().notice("Could not deliver an IPC response: {}", publicValue(IPCError::timedOut().what()));
        close(connection);
    }
}

void IPCListenerLoop::setDeadline(Connection& connection, Duration span)
{
    setDeadlineAt(connection, clock_.now() + span);
}

void IPCListenerLoop::setDeadlineAt(Connection& connection, Duration deadline)
{
    clearDeadline(connection);
    connection.deadline = deadline;
    std::weak_ptr<Mailbox> mailbox = mailbox_;
    connection.timer = clock_.scheduleAt(deadline, [mailbox] {
        if (std::shared_ptr<Mailbox> box = mailbox.lock())
            box->wake.wake();
    });
}

void IPCListenerLoop::clearDeadline(Connection& connection)
{
    if (connection.deadline)
        clock_.cancelTimer(connection.timer);
    connection.deadline.reset();
}

void IPCListenerLoop::watch(Connection& connection, std::uint32_t events)
{
    epoll_event event{.events = events, .data = {.u64 = connection.id}};
    const int operation = connection.watched ? EPOLL_CTL_MOD : EPOLL_CTL_ADD;
    [[maybe_unused]] const int result = ::epoll_ctl(epoll_.get(), operation, connection.socket->get(), &event);
    assert(result == 0 && "a connection's socket is open and in the set exactly while watched");
    connection.watched = true;
}

// While its request is served a connection is left out of the set: a peer that hangs up meanwhile
// would otherwise wake the loop again and again.
void IPCListenerLoop::unwatch(Connection& connection)
{
    if (!connection.watched)
        return;
    ::epoll_ctl(epoll_.get(), EPOLL_CTL_DEL, connection.socket->get(), nullptr);
    connection.watched = false;
}

// The slot is given back before the socket closes, so a peer that sees its connection end finds
// the slot free. A connection still being served shares its descriptor with the handler's task:
// shutting it down ends it for the peer now and makes the task's write of the answer fail, where
// dropping the loop's share alone would leave it open until the task ends.
void IPCListenerLoop::close(Connection& connection)
{
    if (connection.phase == Connection::Phase::serving)
        ::shutdown(connection.socket->get(), SHUT_RDWR);
    unwatch(connection);
    clearDeadline(connection);
    bufferedBytes_ -= connection.reserved;
    auto closing = connections_.extract(connection.id);
    active_.store(connections_.size(), std::memory_order_release);
}

void IPCListenerLoop::closeListening()
{
    if (!listening_.isOpen())
        return;
    ::epoll_ctl(epoll_.get(), EPOLL_CTL_DEL, listening_.get(), nullptr);
    listening_.close();
}

} // namespace tavlo
