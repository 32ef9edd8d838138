// The I/O thread of one listener: it accepts connections, checks and admits them, reads each
// request, hands it to the handler and writes the answer back, all on one epoll loop.
//
// One thread serves every connection: 64 threads blocked in poll(), one per connection, would not
// suit a two-core machine. The loop never blocks but in epoll_wait(). Each connection runs one
// exchange: read its 4-byte header before the header deadline (1 s from admission) and the whole
// frame before the request deadline (5 s from admission), serve it as a task, write the answer
// before the response deadline (5 s from the moment the handler returned), close. The task starts
// on the loop thread itself and runs there until it first suspends, so a request that reads the
// library goes from this thread straight to a database reader, with no pool thread woken between:
// the handler must hand anything that blocks or takes long to another executor before doing it. A
// test may give an executor to start every task on instead. Where the task ends it writes what the
// socket takes of its answer itself, so the peer has a small answer without the loop being woken
// first; the loop writes the rest, if any, and closes. That is safe because while a request is
// served the loop leaves its socket alone (out of the epoll set, no deadline), and the task holds a
// share of the descriptor, so that it cannot be closed and its number reused under the task's
// write. A request body grows with the bytes that arrive, so connections that
// announce 16 MiB and send nothing hold no memory; and the bodies still being read hold at most
// `maximumBufferedBytes` in all, so that connections that do send 16 MiB each cannot make the
// application hold a gigabyte: past it the connection holding the largest body is closed. Deadlines are
// timers of the continuous clock that wake the loop, so a test can move them with a virtual clock.
//
// A local client can open 64 connections and send nothing, so a full house must not shut out the
// next client: a newcomer takes the slot of the oldest idle connection (one still waiting for its
// request), which is closed. Only when every admitted connection is being served or answered is a
// newcomer turned away.
//
// What a peer sees: another user, a full house of busy connections or a stopped listener closes it
// at once with nothing written; an idle connection whose slot a newcomer took, a header or request
// not read in time, a body past the memory bound, a peer that leaves early or a header over 16 MiB
// closes it without an answer; a header of 0 or a body that does not decode gets
// "ipc.malformed_request"; an answer over 16 MiB becomes "ipc.response_too_large", while a
// content asked for as a stream follows its answer in raw frames whatever its size; a handler that
// throws answers "automation.failed". Every admitted connection gives back its slot exactly once,
// when it is closed.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/Task.h"
#include "Platform/Files/FileDescriptor.h"
#include "TavloIPC/IPCRequest.h"
#include "TavloIPC/IPCResponse.h"

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <thread>

namespace tavlo {

class IPCListenerLoop {
public:
    // Serves one request; an error it throws is answered with "automation.failed".
    using Handler = std::function<Task<IPCResponse>(IPCRequest)>;

    struct Options {
        // null: the system's continuous clock. It must outlive the handlers' tasks too, which read
        // it when they answer.
        ContinuousClock* clock = nullptr;
        Executor* executor = nullptr; // where requests start; null: the loop thread, until the handler suspends
        std::size_t maximumConnections = 64;
        Duration headerTimeout = Duration::seconds(1);
        Duration requestTimeout = Duration::seconds(5);
        // What the bodies still being read may hold in all: the largest request and as much again.
        std::size_t maximumBufferedBytes = 2 * std::size_t{16'777'216};
        Duration responseTimeout = Duration::seconds(5);
    };

    // Starts the thread on a socket that is already listening. Throws IPCError (system) when the
    // epoll set, the wake descriptor or the thread cannot be made.
    IPCListenerLoop(FileDescriptor listening, uid_t expectedPeerUserID, Handler handler, Options options);
    // Closes the listening socket and every connection, whatever it was doing, and joins the
    // thread. Answers of handlers still running are dropped when they arrive.
    ~IPCListenerLoop();
    IPCListenerLoop(const IPCListenerLoop&) = delete;
    IPCListenerLoop& operator=(const IPCListenerLoop&) = delete;

    // From now on new connections are refused and the listening socket is closed; admitted ones
    // run to their end. Returns at once.
    void stopAccepting();

    // Connections admitted and not yet closed.
    std::size_t activeConnections() const { return active_.load(std::memory_order_acquire); }

private:
    struct Connection;
    struct Answer;
    struct Delivery;
    struct Mailbox;

    void run();
    void acceptPending();
    void takeConnection(FileDescriptor socket);
    // Closes the oldest connection still reading its request; false when every one is being
    // served or answered.
    bool closeOldestIdle();
    void readRequest(Connection& connection);
    static std::size_t bodyBytesToRead(const Connection& connection, std::size_t had);
    // Counts `needed` bytes of the body against the bound; larger bodies of other connections are
    // closed to keep it, and false when this one is the largest.
    bool reserveBody(Connection& connection, std::size_t needed);
    void finishRequest(Connection& connection);
    void startWriting(Connection& connection, Answer answer);
    void writeResponse(Connection& connection);
    void deliver(Delivery delivery);
    void expireDeadlines();
    void setDeadline(Connection& connection, Duration span);
    void setDeadlineAt(Connection& connection, Duration deadline);
    void clearDeadline(Connection& connection);
    void watch(Connection& connection, std::uint32_t events);
    void unwatch(Connection& connection);
    void close(Connection& connection);
    void closeListening();

    static Task<void> serve(Handler handler, IPCRequest request, std::weak_ptr<Mailbox> mailbox, ContinuousClock& clock,
                            std::uint64_t connection, std::shared_ptr<const FileDescriptor> socket);

    FileDescriptor listening_;
    FileDescriptor epoll_;
    uid_t expectedPeerUserID_;
    Handler handler_;
    Options options_;
    ContinuousClock& clock_;
    Executor* executor_; // null: the loop thread
    std::shared_ptr<Mailbox> mailbox_;
    std::map<std::uint64_t, Connection> connections_; // the loop thread's alone
    std::uint64_t nextConnection_;
    std::atomic<std::size_t> active_ = 0;
    std::size_t bufferedBytes_ = 0; // what every body being read holds; the loop thread's alone
    std::thread thread_;
};

} // namespace tavlo
