#include "Platform/Recognition/RecognitionWorkers.h"

#include "Platform/Recognition/RecognitionData.h"

#include <algorithm>

namespace tavlo {

RecognitionWorkers::RecognitionWorkers(std::filesystem::path dataFolder, unsigned workerCount)
    : dataFolder_(std::move(dataFolder)), workerCount_(std::max(workerCount, 1U)), pool_(workerCount_)
{
}

RecognitionWorkers& RecognitionWorkers::shared()
{
    static RecognitionWorkers workers(RecognitionData::standardFolder(), standardWorkerCount);
    return workers;
}

TextRecognitionEngine::Result RecognitionWorkers::recognize(const RGBABitmap& picture, const std::string& languages, std::stop_token token)
{
    TextRecognitionEngine::Result result;
    withEngine(languages, [&](TextRecognitionEngine& engine) { result = engine.recognize(picture, token); });
    return result;
}

TextRecognitionEngine::Layout RecognitionWorkers::recognizeLayout(const RGBABitmap& picture, const std::string& languages,
                                                                  std::stop_token token)
{
    TextRecognitionEngine::Layout layout;
    withEngine(languages, [&](TextRecognitionEngine& engine) { layout = engine.recognizeLayout(picture, token); });
    return layout;
}

void RecognitionWorkers::withEngine(const std::string& languages, const std::function<void(TextRecognitionEngine&)>& work)
{
    {
        std::lock_guard lock(mutex_);
        if (closed_)
            throw TextRecognitionError("Text recognition has stopped: Tavlo is quitting");
        ++running_;
    }
    const auto ended = [this] {
        std::lock_guard lock(mutex_);
        --running_;
        ended_.notify_all();
    };
    try {
        std::unique_ptr<TextRecognitionEngine> engine = borrowEngine(languages);
        try {
            work(*engine);
        } catch (...) {
            giveBack(std::move(engine));
            throw;
        }
        giveBack(std::move(engine));
        ended();
    } catch (...) {
        ended();
        throw;
    }
}

void RecognitionWorkers::unloadIdleEngines()
{
    std::lock_guard lock(mutex_);
    // With a recognition running, an engine is loaded or being loaded: the library's shared
    // caches stay, and so do the idle engines, which the running one may soon want.
    if (running_ > 0 || closed_)
        return;
    // Unloaded under the lock: a recognition that starts meanwhile loads its engine only after
    // the caches are gone.
    idle_.clear();
    TextRecognitionEngine::releaseSharedCaches();
}

void RecognitionWorkers::close()
{
    std::vector<std::unique_ptr<TextRecognitionEngine>> unloaded; // released after the lock
    {
        std::unique_lock lock(mutex_);
        closed_ = true;
        ended_.wait(lock, [this] { return running_ == 0; });
    }
    // The tasks whose recognition ended have handed their continuations on (to the main thread,
    // which runs them once more at quit) before this returns.
    pool_.waitUntilIdle();
    std::lock_guard lock(mutex_);
    unloaded.swap(idle_);
}

std::unique_ptr<TextRecognitionEngine> RecognitionWorkers::borrowEngine(const std::string& languages)
{
    {
        std::lock_guard lock(mutex_);
        const auto match = std::find_if(idle_.begin(), idle_.end(), [&](const auto& engine) { return engine->languages() == languages; });
        if (match != idle_.end()) {
            std::unique_ptr<TextRecognitionEngine> engine = std::move(*match);
            idle_.erase(match);
            return engine;
        }
    }
    // Loading takes long: never under the lock.
    return std::make_unique<TextRecognitionEngine>(languages, dataFolder_);
}

void RecognitionWorkers::giveBack(std::unique_ptr<TextRecognitionEngine> engine)
{
    std::unique_ptr<TextRecognitionEngine> unloaded; // released after the lock
    std::lock_guard lock(mutex_);
    idle_.insert(idle_.begin(), std::move(engine));
    // One engine per worker stays warm; the least recently used of the rest goes.
    if (idle_.size() > workerCount_) {
        unloaded = std::move(idle_.back());
        idle_.pop_back();
    }
}

} // namespace tavlo
