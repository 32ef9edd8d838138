// OpenSSL set up for this process before the first call into it.
// Private to the crypto layer: every entry point that calls OpenSSL calls prepareOpenSSL() first.
#pragma once

namespace tavlo {

// Initialises OpenSSL once, without its cleanup at process exit. That cleanup runs from atexit,
// before the static shared thread pool joins its workers, and would leave the per-thread state
// those workers hold (random generators, error queues) freed by nobody; without it each thread
// frees its own state as it ends. Safe to call from any thread, any number of times.
void prepareOpenSSL();

} // namespace tavlo
