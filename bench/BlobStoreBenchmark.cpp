// Cost of storing and reading blob files of a typical image (64 KiB) and a large one (5 MiB).
//
// The baseline writes the same bytes durably to a new file the plainest way (open, write,
// fdatasync, close); the blob store adds the presence check, the private temporary name, the
// rename into its two-level folder and the flush of that folder. `store` adds SHA-256 of the
// bytes. Every written file is removed outside the timed part, so folders stay small.
#include "BenchSupport.h"

#include "TavloStorage/BlobStore.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <span>
#include <filesystem>
#include <string>
#include <vector>

namespace tavlo {
namespace {

constexpr std::int64_t imageSize = 64 * 1024;
constexpr std::int64_t largeSize = 5 * 1024 * 1024;

std::vector<std::uint8_t> payload(std::int64_t size)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    for (std::size_t index = 0; index < bytes.size(); ++index)
        bytes[index] = static_cast<std::uint8_t>(index * 2654435761u >> 13);
    return bytes;
}

// A distinct digest per iteration without hashing: the counter in the first bytes.
Digest digestNumber(std::uint64_t number)
{
    std::array<std::uint8_t, Digest::byteCount> bytes{};
    for (int index = 0; index < 8; ++index)
        bytes[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(number >> (8 * index));
    bytes.back() = 0x5A;
    return Digest(bytes);
}

void BM_PlainDurableFileWrite(benchmark::State& state)
{
    const bench::ScratchFolder folder("blob");
    const std::vector<std::uint8_t> bytes = payload(state.range(0));
    const std::string path = (folder.path() / "file").string();
    for (auto _ : state) {
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor < 0 || ::write(descriptor, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())
            || ::fdatasync(descriptor) != 0) {
            state.SkipWithError("the plain write failed");
            break;
        }
        ::close(descriptor);
        state.PauseTiming();
        ::unlink(path.c_str());
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_BlobStoreWrite(benchmark::State& state)
{
    const bench::ScratchFolder folder("blob");
    const BlobStore store(folder.path() / "Blobs");
    const std::vector<std::uint8_t> bytes = payload(state.range(0));
    std::uint64_t number = 0;
    for (auto _ : state) {
        const Digest digest = digestNumber(++number);
        store.write(bytes, digest);
        state.PauseTiming();
        store.delete_(std::span(&digest, 1));
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_BlobStoreStore(benchmark::State& state)
{
    const bench::ScratchFolder folder("blob");
    const BlobStore store(folder.path() / "Blobs");
    std::vector<std::uint8_t> bytes = payload(state.range(0));
    std::uint64_t number = 0;
    for (auto _ : state) {
        // New content every time, so every store hashes and writes.
        std::memcpy(bytes.data(), &++number, sizeof number);
        const Digest digest = store.store(bytes);
        state.PauseTiming();
        store.delete_(std::span(&digest, 1));
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// A repeated copy: the blob is already there, so a write is one lstat.
void BM_BlobStoreWriteAlreadyPresent(benchmark::State& state)
{
    const bench::ScratchFolder folder("blob");
    const BlobStore store(folder.path() / "Blobs");
    const std::vector<std::uint8_t> bytes = payload(state.range(0));
    const Digest digest = store.store(bytes);
    for (auto _ : state)
        store.write(bytes, digest);
}

void BM_BlobStoreRead(benchmark::State& state)
{
    const bench::ScratchFolder folder("blob");
    const BlobStore store(folder.path() / "Blobs");
    const Digest digest = store.store(payload(state.range(0)));
    for (auto _ : state) {
        const BlobData data = store.read(digest);
        benchmark::DoNotOptimize(data.bytes().data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_PlainDurableFileWrite)->Arg(imageSize)->Arg(largeSize)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_BlobStoreWrite)->Arg(imageSize)->Arg(largeSize)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_BlobStoreStore)->Arg(imageSize)->Arg(largeSize)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_BlobStoreWriteAlreadyPresent)->Arg(imageSize)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_BlobStoreRead)->Arg(imageSize)->Arg(largeSize)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
