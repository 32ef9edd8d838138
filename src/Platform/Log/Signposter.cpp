// Signpost intervals and events as log entries at info level.
#include "Platform/Log/Signposter.h"

#include "Platform/Log/LogStore.h"

#include <atomic>

namespace tavlo {

namespace {

constexpr LogLevel signpostLevel = LogLevel::info;

std::uint64_t nextSignpostID()
{
    // Numbers start at 1 and are shared by all signposters of the process. Only uniqueness
    // matters, so relaxed order is enough.
    static std::atomic<std::uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

// Times with the steady clock, which changes of the system time do not touch.
SignpostInterval::SignpostInterval(Signposter signposter, std::string name, std::uint64_t id)
    : signposter_(std::move(signposter)), name_(std::move(name)), id_(id), start_(std::chrono::steady_clock::now())
{
}

SignpostInterval::SignpostInterval(SignpostInterval&& other) noexcept
    : signposter_(other.signposter_), name_(std::move(other.name_)), id_(other.id_), start_(other.start_), ended_(other.ended_)
{
    // Marks the source as ended, or its destructor would write a second end for the same id.
    other.ended_ = true;
}

SignpostInterval::~SignpostInterval()
{
    end();
}

void SignpostInterval::end()
{
    if (ended_)
        return;
    // Set before the write, so a later end() or the destructor writes nothing more.
    ended_ = true;
    auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start_);
    signposter_.write(SignpostMark{SignpostPhase::end, name_, id_, elapsed});
}

Signposter::Signposter(std::string subsystem, std::string category)
    : Signposter(std::move(subsystem), std::move(category), LogStore::shared())
{
}

Signposter::Signposter(std::string subsystem, std::string category, LogStore& store)
    : subsystem_(std::move(subsystem)), category_(std::move(category)), store_(&store)
{
}

SignpostInterval Signposter::beginInterval(std::string_view name) const
{
    // The clock starts before the begin mark is written, so the elapsed time includes writing it.
    SignpostInterval interval(*this, std::string(name), nextSignpostID());
    write(SignpostMark{SignpostPhase::begin, interval.name_, interval.id(), std::nullopt});
    return interval;
}

void Signposter::emitEvent(std::string_view name) const
{
    write(SignpostMark{SignpostPhase::event, std::string(name), nextSignpostID(), std::nullopt});
}

void Signposter::write(SignpostMark mark) const
{
    if (!store_->isEnabled(signpostLevel))
        return;
    // Has to be built before mark is moved into the entry below. For a mark named "Ingest" with id
    // 7 it ends in "Ingest #7".
    std::string message = std::string(name(mark.phase)) + " " + mark.name + " #" + std::to_string(mark.id);
    store_->write(LogEntry{std::chrono::system_clock::now(), signpostLevel, subsystem_, category_, std::move(message), std::move(mark)});
}

} // namespace tavlo
