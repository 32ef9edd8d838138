// The command-line channel's round trip, from connect to decoded answer, for ping, push and a
// history of the 20 newest clips, against the application's server over a library of 100,000
// clips; and the time from spawning `tavlo ping` to its exit.
//
// The baseline, in the same run, is an echo server on the same socket path that answers each
// request with the frame the application would give it, written in advance: what the socket and
// the client cost alone. Every round trip is timed on its own; the counters give the median and
// 95th percentile.
#include "BenchSupport.h"

#include "Platform/Concurrency/Spawn.h"
#include "TavloAutomation/IPCCommandHandler.h"
#include "TavloIPC/IPCClient.h"
#include "TavloIPC/IPCServer.h"
#include "TavloIPC/IPCSocketPath.h"
#include "TavloIPC/UnixSocket.h"
#include "TavloStorage/BlobStore.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/ClipSealer.h"
#include "TavloStorage/LedgerRepository.h"
#include "TavloStorage/OrganizationRepository.h"
#include "TavloStorage/ProfileRepository.h"
#include "TavloStorage/SearchRepository.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloTransforms/LinkCleaningRules.h"
#include "TavloTransforms/TransformEngine.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace tavlo {
namespace {

constexpr std::int64_t clipCount = 100'000;
const Duration timeout = Duration::seconds(10);

// Pasting is not measured here.
class NoPaste final : public PastePerforming {
public:
    Task<PasteOutcome> perform(PasteRequest) override { throw std::logic_error("the benchmark does not paste"); }
    Task<void> copyToClipboard(PasteboardPayload, std::optional<ClipID>) override
    {
        throw std::logic_error("the benchmark does not paste");
    }
};

// The application as far as the channel reaches it: the library's stores, a ledger entry per
// checked request, and a push stored as a new clip.
class BenchHost final : public AutomationHost {
public:
    explicit BenchHost(const std::filesystem::path& support)
    {
        const BlobStore blobs(support / "Blobs");
        database_ = TavloDatabase::open(support / "Tavlo.sqlite", false);
        clips_ = std::make_shared<ClipRepository>(database_, blobs, time_,
                                                  std::make_shared<ClipSealer>(std::make_shared<bench::MemoryKeyStore>()));
        search_ = std::make_shared<SearchRepository>(database_, time_);
        organization_ = std::make_shared<OrganizationRepository>(database_, blobs, time_);
        profiles_ = std::make_shared<ProfileRepository>(database_, time_);
        ledger_ = std::make_shared<LedgerRepository>(database_);
    }

    Task<void> handle(AutomationCommand command) override
    {
        if (const auto* create = std::get_if<AutomationCommand::CreateClip>(&command.value)) {
            CapturedClip copy = bench::capturedText(create->text, pushes_++);
            co_await clips_->ingest(std::move(copy));
        }
    }
    // As the application checks: the entry is queued on the writer and the request goes on.
    Task<void> authorize(AutomationAccess access) override
    {
        LedgerEntry entry{LedgerEntry::Kind::automation, time_.now(), std::nullopt, std::nullopt, access.ledgerDetail()};
        startDetached(ledger_->append(std::move(entry)));
        co_return;
    }
    ClipStore& clips() override { return *clips_; }
    ClipSearching& search() override { return *search_; }
    PastePerforming& paste() override { return paste_; }
    const Transforming& transforms() override { return transforms_; }
    OrganizationStore& organization() override { return *organization_; }
    ProfileStore& profiles() override { return *profiles_; }

private:
    SystemTimeSource time_;
    std::shared_ptr<TavloDatabase> database_;
    std::shared_ptr<ClipRepository> clips_;
    std::shared_ptr<SearchRepository> search_;
    std::shared_ptr<OrganizationRepository> organization_;
    std::shared_ptr<ProfileRepository> profiles_;
    std::shared_ptr<LedgerRepository> ledger_;
    NoPaste paste_;
    TransformEngine transforms_{LinkCleaningRules::bundled(), std::nullopt, "UTC"};
    std::atomic<std::int64_t> pushes_ = 0;
};

// A copy of the cached 100k library in an isolated data folder, and where the socket goes.
struct Desk {
    Desk()
    {
        std::filesystem::create_directories(support / "Blobs");
        bench::copyLibrary(bench::textLibrary(TAVLO_BENCH_CACHE_DIR, clipCount), support / "Tavlo.sqlite");
    }

    bench::ScratchFolder scratch{"ipc"};
    std::filesystem::path support = scratch.path() / "Support";
    std::filesystem::path socket = TavloPaths::socketPath(TavloPaths::socketFolders(scratch.path()));
};

IPCRequest requestOf(std::int64_t kind, std::int64_t iteration)
{
    switch (kind) {
    case 0:
        return {IPCRequest::Ping{}};
    case 1:
        return {IPCRequest::Push{"pushed from the benchmark " + std::to_string(iteration)}};
    default:
        return {IPCRequest::History{{.limit = 20}}};
    }
}

const char* nameOf(std::int64_t kind)
{
    return kind == 0 ? "ping" : kind == 1 ? "push" : "history20";
}

void report(benchmark::State& state, const std::vector<double>& milliseconds)
{
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
    state.counters["p95_ms"] = bench::percentile(milliseconds, 0.95);
    state.SetLabel(nameOf(state.range(0)));
}

void BM_RoundTrip(benchmark::State& state)
{
    Desk desk;
    const IPCCommandHandler handler(std::make_shared<BenchHost>(desk.support));
    IPCServer server(desk.socket, [handler](IPCRequest request) { return handler.handle(std::move(request)); });
    server.start();
    const IPCClient client({desk.socket});
    const std::int64_t kind = state.range(0);
    report(state, bench::timedRuns(state, [&](std::int64_t iteration) {
               const IPCResponse response = client.exchange(requestOf(kind, iteration), timeout);
               if (std::holds_alternative<IPCResponse::Error>(response.value))
                   state.SkipWithError("the server refused the request");
           }));
}

// Answers every connection on the path with one frame written in advance, after reading the
// request's frame: a socket and its framing, and nothing else.
class EchoServer {
public:
    EchoServer(const std::filesystem::path& path, std::vector<std::uint8_t> answer)
        : answer_(std::move(answer)), listening_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        if (::bind(listening_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
            || ::listen(listening_.get(), 128) != 0)
            throw std::runtime_error("The echo server could not listen");
        thread_ = std::thread([this] { serve(); });
    }
    ~EchoServer()
    {
        stopping_ = true;
        ::shutdown(listening_.get(), SHUT_RDWR);
        thread_.join();
    }

private:
    void serve()
    {
        while (!stopping_) {
            FileDescriptor connection(::accept4(listening_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
            if (!connection.isOpen())
                continue;
            try {
                UnixSocket::readFrameBody(connection.get(), IPCDeadline::after(timeout));
                UnixSocket::writeAll(connection.get(), answer_, IPCDeadline::after(timeout));
            } catch (const IPCError&) {
            }
        }
    }

    std::vector<std::uint8_t> answer_;
    FileDescriptor listening_;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

void BM_BaselineEchoRoundTrip(benchmark::State& state)
{
    Desk desk;
    const std::int64_t kind = state.range(0);
    std::vector<std::uint8_t> answer;
    {
        // The application's own answer to the request, taken once.
        const IPCCommandHandler handler(std::make_shared<BenchHost>(desk.support));
        answer = UnixSocket::encodeFrame(syncWait(handler.handle(requestOf(kind, -1))));
    }
    EchoServer echo(desk.socket, answer);
    const IPCClient client({desk.socket});
    report(state, bench::timedRuns(state, [&](std::int64_t iteration) { client.exchange(requestOf(kind, iteration), timeout); }));
}

// From spawning `tavlo ping` to its exit with status 0.
void BM_ToolPing(benchmark::State& state)
{
    Desk desk;
    const IPCCommandHandler handler(std::make_shared<BenchHost>(desk.support));
    IPCServer server(desk.socket, [handler](IPCRequest request) { return handler.handle(std::move(request)); });
    server.start();
    const std::string tool = TAVLO_TOOL_PATH;
    const std::string folder = desk.scratch.path().string();
    std::vector<char*> arguments{const_cast<char*>(tool.c_str()), const_cast<char*>("--data-dir"), const_cast<char*>(folder.c_str()),
                                 const_cast<char*>("ping"), nullptr};
    const std::vector<double> milliseconds = bench::timedRuns(state, [&](std::int64_t) {
        pid_t child = 0;
        int status = 0;
        if (::posix_spawn(&child, tool.c_str(), nullptr, nullptr, arguments.data(), environ) != 0 || ::waitpid(child, &status, 0) != child
            || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("tavlo ping did not succeed");
    });
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
    state.counters["p95_ms"] = bench::percentile(milliseconds, 0.95);
}

BENCHMARK(BM_BaselineEchoRoundTrip)->DenseRange(0, 2)->Iterations(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoundTrip)->DenseRange(0, 2)->Iterations(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToolPing)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
