// The threads that text recognition runs on: a pool of its own, with one warm engine per thread.
//
// Recognition is long work (a screenshot takes a second or more) that would hold up the shared
// pool's file reads and database work, and each engine holds a hundred megabytes of models, so
// it gets at most two threads of its own. An engine stays loaded between pictures and is loaded
// again only when another set of languages is asked for, or after the idle engines were unloaded
// to give their memory back.
//
// The engine library keeps caches of its own in function statics, made at the first engine load
// and so taken away at exit before the process-wide workers are: close() must have ended every
// recognition and unloaded every engine before the process exits, or a worker still loading an
// engine, or an engine unloading, reaches a cache that is being freed.
#pragma once

#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Recognition/TextRecognitionEngine.h"

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tavlo {

class RecognitionWorkers {
public:
    static constexpr unsigned standardWorkerCount = 2;

    RecognitionWorkers(std::filesystem::path dataFolder, unsigned workerCount);
    RecognitionWorkers(const RecognitionWorkers&) = delete;
    RecognitionWorkers& operator=(const RecognitionWorkers&) = delete;

    // The process-wide workers over the standard data folder.
    static RecognitionWorkers& shared();

    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    // Where recognition runs: hop here before calling recognize.
    Executor& executor() { return pool_; }

    // Recognises the picture with a warm engine for the languages, on the calling worker thread.
    // Throws TextRecognitionError when no engine can be loaded or recognition fails.
    TextRecognitionEngine::Result recognize(const RGBABitmap& picture, const std::string& languages, std::stop_token token);
    // The same, with where each line and word lies.
    TextRecognitionEngine::Layout recognizeLayout(const RGBABitmap& picture, const std::string& languages, std::stop_token token);

    // When no recognition runs, unloads the engines and the library's shared caches; the next
    // recognition loads them again.
    void unloadIdleEngines();

    // Refuses recognitions from now on (they throw TextRecognitionError), waits for those that
    // run to end and for the workers to fall idle, and unloads the engines.
    void close();

private:
    // Runs `work` with a warm engine, counted as a running recognition.
    void withEngine(const std::string& languages, const std::function<void(TextRecognitionEngine&)>& work);
    std::unique_ptr<TextRecognitionEngine> borrowEngine(const std::string& languages);
    void giveBack(std::unique_ptr<TextRecognitionEngine> engine);

    std::filesystem::path dataFolder_;
    unsigned workerCount_;
    std::mutex mutex_;
    std::condition_variable ended_;
    unsigned running_ = 0;
    bool closed_ = false;
    std::vector<std::unique_ptr<TextRecognitionEngine>> idle_;
    ThreadPool pool_; // last: its threads stop before the engines go
};

} // namespace tavlo
