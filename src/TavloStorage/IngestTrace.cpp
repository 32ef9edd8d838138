// Phase stamps of an ingest and the log line of a slow one.
#include "TavloStorage/IngestTrace.h"

#include "Platform/Concurrency/ThreadProcessorTime.h"
#include "Platform/Database/Connection.h"
#include "TavloSupport/Log.h"

#include <cstdio>
#include <utility>

namespace tavlo {
namespace {

// Points to a trace owned by the ingest, never by this variable. It is set and put back by Scope,
// so each thread sees just the trace whose transaction it runs.
thread_local IngestTrace* ingestTraceOfThisThread = nullptr;

// Indexed by the numeric value of Phase, so the names must stand in the order of the enumerators.
// A phase without a name would leave a null pointer here, which describe() would append to a
// string.
constexpr std::array<const char*, IngestTrace::phaseCount> ingestPhaseNames{"preparation",     "writer_wait", "statements", "blob_write",
                                                                            "full_text_flush", "commit",      "checkpoint", "after_commit"};

std::string formattedMilliseconds(IngestTrace::Clock::duration duration)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", std::chrono::duration<double, std::milli>(duration).count());
    return text;
}

} // namespace

void IngestTrace::endPhase(Phase phase)
{
    const Clock::time_point now = Clock::now();
    // Nested time already went to its own phase, so it is taken out here. If 30 ms passed since
    // the mark and a blob write took 10 of them, this phase gets 20 and blobWrite keeps its 10.
    phases_[static_cast<std::size_t>(phase)] += now - mark_ - nestedSinceMark_;
    nestedSinceMark_ = {};
    mark_ = now;
}

void IngestTrace::writerStarted()
{
    writerProcessorAtStart_ = threadProcessorTime();
}

void IngestTrace::endCommit(const CommitCost& cost)
{
    writerProcessor_ += threadProcessorTime() - writerProcessorAtStart_;
    phases_[static_cast<std::size_t>(Phase::commit)] += cost.commit;
    phases_[static_cast<std::size_t>(Phase::checkpoint)] += cost.logHook;
    spilledPages_ += cost.spilledPages;
    // The commit's time comes from the connection's own figures, not from the mark. Without moving
    // the mark, the next endPhase() would count the commit a second time.
    nestedSinceMark_ = {};
    mark_ = Clock::now();
}

std::string IngestTrace::describe(Clock::duration total) const
{
    std::string line = "Slow ingest of " + formattedMilliseconds(total) + " ms:";
    for (std::size_t phase = 0; phase < phaseCount; ++phase)
        line += std::string(" ") + ingestPhaseNames[phase] + "=" + formattedMilliseconds(phases_[phase]);
    return line + " spilled_pages=" + std::to_string(spilledPages_) + " writer_cpu=" + formattedMilliseconds(writerProcessor_);
}

void IngestTrace::finish() const
{
    const Clock::duration total = Clock::now() - start_;
    if (total <= threshold)
        return;
    Log::logger(Log::Category::perf).info("{}", publicValue(describe(total)));
}

IngestTrace* IngestTrace::current()
{
    return ingestTraceOfThisThread;
}

// Keeps the trace that was current before, so that scopes may nest as long as they end in reverse
// order on the same thread.
IngestTrace::Scope::Scope(IngestTrace& trace) : previous_(std::exchange(ingestTraceOfThisThread, &trace))
{
}

IngestTrace::Scope::~Scope()
{
    ingestTraceOfThisThread = previous_;
}

} // namespace tavlo
