// The application each recent change was credited to as it was announced, for the engine's own
// handling of that change.
//
// The owner of a quick copy is often gone by the time the engine takes up its change, and a
// second lookup of each copy of a burst would hold the X connection that the next copy's notice
// waits for. The answer of the moment of the notice is the one its owner gave while it still held
// the selection. Written on the thread that announces changes, read on the engine's.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloDomain/AppIdentity.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <utility>

namespace tavlo {

class AnnouncedCredits {
public:
    void remember(std::int64_t changeCount, std::optional<AppIdentity> app)
    {
        credits_.withLock([&](std::deque<Credit>& credits) {
            credits.emplace_back(changeCount, std::move(app));
            if (credits.size() > kept)
                credits.pop_front();
        });
    }

    // None when the change's application was not looked up as it was announced, or was forgotten.
    std::optional<std::optional<AppIdentity>> creditOf(std::int64_t changeCount) const
    {
        return credits_.withLock([&](const std::deque<Credit>& credits) -> std::optional<std::optional<AppIdentity>> {
            for (const auto& [count, app] : credits)
                if (count == changeCount)
                    return app;
            return std::nullopt;
        });
    }

private:
    using Credit = std::pair<std::int64_t, std::optional<AppIdentity>>;
    // More than a burst's changes that wait for the engine at once; an older one is looked up again.
    static constexpr std::size_t kept = 256;

    Locked<std::deque<Credit>> credits_;
};

} // namespace tavlo
