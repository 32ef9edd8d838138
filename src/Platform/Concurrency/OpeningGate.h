// A gate that tasks wait at until it opens, once and for good: `co_await gate.passage()` goes on at
// once when it is open, and otherwise when open() is called, on the executor the task waited on
// (inline in open() for a task that waited on no executor). Waiting and opening may happen on any
// threads; every task that waited is woken exactly once.
#pragma once

#include "Platform/Concurrency/Suspension.h"

#include <coroutine>
#include <mutex>
#include <vector>

namespace tavlo {

class OpeningGate {
    struct Passage {
        OpeningGate& gate;
        Suspension suspension;

        bool await_ready() const { return gate.isOpen(); }
        bool await_suspend(std::coroutine_handle<> handle)
        {
            suspension.prepare(handle);
            return gate.wait(suspension) && suspension.finishSuspending();
        }
        void await_resume() const { }
    };

public:
    OpeningGate() = default;
    OpeningGate(const OpeningGate&) = delete;
    OpeningGate& operator=(const OpeningGate&) = delete;

    [[nodiscard]] Passage passage() { return Passage{*this, {}}; }
    // Wakes every task waiting; later ones pass straight through. Opening twice does nothing more.
    void open();
    bool isOpen() const;

private:
    // False when the gate is already open: the task does not suspend.
    bool wait(Suspension& suspension);

    mutable std::mutex mutex_;
    bool open_ = false;
    std::vector<Suspension*> waiting_;
};

} // namespace tavlo
