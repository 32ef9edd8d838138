// Where the time of one slow ingest went.
//
// An ingest stamps the steady clock at the edges of its phases; when the whole ingest took longer
// than `threshold`, one "perf" entry lists every phase in milliseconds (numbers only: nothing of
// the clip). A fast ingest writes nothing, so the trace costs a few clock reads per ingest.
//
// Blob writes happen deep inside the payload writer; while an ingest's transaction runs on the
// writer thread it is that thread's current trace, and BlobWriteTiming adds to it from there.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tavlo {

struct CommitCost;

class IngestTrace {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds threshold{50};

    enum class Phase : std::size_t {
        preparation, // entries, sealing, keyed hashes, file facts
        writerWait, // queued behind other writes, merge steps, a checkpoint held off
        statements, // look-ups, rows, events, search row
        blobWrite, // writing large payloads to their files, flushed to the device
        fullTextFlush, // the index's pending terms written as a segment, and any merge it starts
        commit, // the transaction's pages written to the log
        checkpoint, // a checkpoint the writer ran inside the commit
        afterCommit, // the change published, back on the caller, sealing afterwards
    };
    static constexpr std::size_t phaseCount = 8;

    IngestTrace() : start_(Clock::now()), mark_(start_) { }

    // Ends the phase that began at the last mark (or at the start) now, and starts the next.
    void endPhase(Phase phase);
    // Adds time measured inside the running phase, which the next endPhase() leaves out of it.
    void addNested(Phase phase, Clock::duration duration)
    {
        phases_[static_cast<std::size_t>(phase)] += duration;
        nestedSinceMark_ += duration;
    }
    // Notes the writer thread's processor time as its transaction begins...
    void writerStarted();
    // ...and splits the commit measured by the connection into its own phases, adds the processor
    // time the writer used since, and moves the mark to now. On the writer thread, after the commit.
    void endCommit(const CommitCost& cost);

    // Logs the phases when the ingest as a whole took longer than the threshold.
    void finish() const;
    // The line finish() logs, for a total of `total`.
    std::string describe(Clock::duration total) const;

    // The trace of the ingest whose transaction runs on this thread, or null.
    static IngestTrace* current();

    // Makes a trace current on this thread for its lifetime.
    class Scope {
    public:
        explicit Scope(IngestTrace& trace);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        IngestTrace* previous_;
    };

private:
    Clock::time_point start_;
    Clock::time_point mark_;
    Clock::duration nestedSinceMark_{};
    std::array<Clock::duration, phaseCount> phases_{};
    std::int64_t spilledPages_ = 0;
    // On a busy machine a phase can take long waiting for a processor; the writer's own processor
    // time tells that apart from work.
    std::chrono::nanoseconds writerProcessorAtStart_{};
    std::chrono::nanoseconds writerProcessor_{};
};

// Times one blob write for the current trace, when there is one.
class BlobWriteTiming {
public:
    BlobWriteTiming() : trace_(IngestTrace::current()), begin_(trace_ ? IngestTrace::Clock::now() : IngestTrace::Clock::time_point{}) { }
    ~BlobWriteTiming()
    {
        if (trace_)
            trace_->addNested(IngestTrace::Phase::blobWrite, IngestTrace::Clock::now() - begin_);
    }
    BlobWriteTiming(const BlobWriteTiming&) = delete;
    BlobWriteTiming& operator=(const BlobWriteTiming&) = delete;

private:
    IngestTrace* trace_;
    IngestTrace::Clock::time_point begin_;
};

} // namespace tavlo
