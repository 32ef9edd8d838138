// Work on a connection that other work shares, which another thread may cut short: the connection
// is registered while the work runs, and interrupt() interrupts that work, never what the
// connection runs before or after it (statements and checkpoints alike fail with
// SQLITE_INTERRUPT at their next check).
#pragma once

#include <mutex>

namespace tavlo {

class Connection;

class InterruptibleWork {
public:
    InterruptibleWork() = default;
    InterruptibleWork(const InterruptibleWork&) = delete;
    InterruptibleWork& operator=(const InterruptibleWork&) = delete;

    // Runs `work(connection)` where interrupt() reaches it.
    template <typename Work> decltype(auto) run(Connection& connection, Work&& work)
    {
        const Registration registration(*this, connection);
        return work(connection);
    }

    // Interrupts the work running now, if any. Any thread.
    void interrupt();

private:
    class Registration {
    public:
        Registration(InterruptibleWork& owner, Connection& connection);
        ~Registration();
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        InterruptibleWork& owner_;
    };

    std::mutex lock_;
    Connection* running_ = nullptr; // guarded by lock_
};

} // namespace tavlo
