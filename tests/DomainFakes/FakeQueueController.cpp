/*
 * Turns each queue command into a line of text and sends it through one shared coroutine, which
 * logs it under a lock and then waits at the gate. Commands that answer do so only after that
 * wait, with fixed values, except that takeEntry hands out what the test placed in a public field.
 * Reading the state or subscribing to its changes leaves no log line and does not wait.
 */
#include "DomainFakes/FakeQueueController.h"

#include "TavloDomain/RawValueEnum.h"

namespace tavlo::testing {

std::vector<std::string> FakeQueueController::commands() const
{
    return record_.withLock([](const Record& record) { return record.commands; });
}

std::vector<QueueEntry> FakeQueueController::enqueued() const
{
    return record_.withLock([](const Record& record) { return record.enqueued; });
}

Task<void> FakeQueueController::receive(std::string command)
{
    // The lock covers only the append and is released before the wait, so commands() can be read
    // while a command is held.
    record_.withLock([&](Record& record) { record.commands.push_back(std::move(command)); });
    co_await gate.pass();
}

Task<QueueState> FakeQueueController::state()
{
    co_return QueueState{false, {}, 0, QueueOrder::fifo, QueueState::AfterPasteAction::none};
}

AsyncStream<QueueState> FakeQueueController::stateChanges()
{
    // Only the stream half of the pair is kept, so no state is ever yielded to the subscriber.
    return AsyncStream<QueueState>::make().first;
}

Task<void> FakeQueueController::startCollecting(QueueOrder order)
{
    co_await receive("startCollecting " + std::string(rawValue(order)));
}

Task<void> FakeQueueController::stopCollecting()
{
    co_await receive("stopCollecting");
}

Task<void> FakeQueueController::enqueueEntries(std::vector<QueueEntry> entries)
{
    // Entries are stored before the command is logged and held, so a test that sees the command
    // text also finds its entries.
    record_.withLock([&](Record& record) { record.enqueued.insert(record.enqueued.end(), entries.begin(), entries.end()); });
    co_await receive("enqueueEntries " + std::to_string(entries.size()));
}

Task<std::optional<QueueEntry>> FakeQueueController::advance()
{
    co_await receive("advance");
    co_return std::nullopt;
}

Task<std::optional<QueueEntry>> FakeQueueController::peekNext()
{
    co_await receive("peekNext");
    co_return std::nullopt;
}

Task<void> FakeQueueController::end()
{
    co_await receive("end");
}

Task<bool> FakeQueueController::restoreEnded(Duration within)
{
    co_await receive("restoreEnded " + std::to_string(within.wholeMilliseconds()));
    co_return false;
}

Task<void> FakeQueueController::setOrder(QueueOrder order)
{
    co_await receive("setOrder " + std::string(rawValue(order)));
}

Task<void> FakeQueueController::setAfterPasteAction(QueueState::AfterPasteAction action)
{
    co_await receive("setAfterPasteAction " + std::string(rawValue(action)));
}

Task<std::optional<QueueEntry>> FakeQueueController::stepBack()
{
    co_await receive("stepBack");
    co_return std::nullopt;
}

Task<std::optional<QueueEntry>> FakeQueueController::takeEntry(UUID entry)
{
    co_await receive("takeEntry " + entry.uuidString());
    // Read after the gate, so a test may set it while the command is held. It is copied, not
    // cleared: repeated takes give the same entry.
    co_return takenEntry;
}

Task<bool> FakeQueueController::removeEntry(UUID entry)
{
    co_await receive("removeEntry " + entry.uuidString());
    co_return true;
}

Task<bool> FakeQueueController::updateEntry(QueueEntry entry)
{
    co_await receive("updateEntry " + entry.id.uuidString());
    co_return true;
}

Task<void> FakeQueueController::moveEntries(std::set<std::int64_t> offsets, std::int64_t destination)
{
    // The set yields offsets in ascending order whatever order the caller named them in: {3, 1} to
    // 5 is logged as "moveEntries 1 3 to 5".
    std::string command = "moveEntries";
    for (const std::int64_t offset : offsets)
        command += " " + std::to_string(offset);
    co_await receive(command + " to " + std::to_string(destination));
}

Task<void> FakeQueueController::collectEntries(std::vector<QueueEntry> entries)
{
    record_.withLock([&](Record& record) { record.enqueued.insert(record.enqueued.end(), entries.begin(), entries.end()); });
    co_await receive("collectEntries " + std::to_string(entries.size()));
}

} // namespace tavlo::testing
