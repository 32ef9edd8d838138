/*
 * Seeds a list of source applications from clip summaries, then grows it one application at a
 * time. After construction both reading and appending go through the lock.
 */
#include "TavloAppCore/KnownApps.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace tavlo {

namespace {

std::vector<AppIdentity> distinctSources(const std::vector<ClipSummary>& recent)
{
    std::vector<AppIdentity> apps;
    std::unordered_set<std::string> seen;
    for (const ClipSummary& clip : recent) {
        // The insertion succeeds just for an identifier's first clip, so with sources A, B, A the
        // list is A, B.
        if (clip.sourceApp && seen.insert(clip.sourceApp->bundleID).second)
            apps.push_back(*clip.sourceApp);
    }
    return apps;
}

} // namespace

KnownApps::KnownApps(const std::vector<ClipSummary>& recent) : apps_(distinctSources(recent))
{
}

std::vector<AppIdentity> KnownApps::apps() const
{
    // Hands out a copy, so the caller can walk it without holding the lock.
    return apps_.withLock([](const std::vector<AppIdentity>& apps) { return apps; });
}

void KnownApps::noteSource(const AppIdentity& app)
{
    // Search and append share one lock, so two callers cannot both add the same application.
    apps_.withLock([&app](std::vector<AppIdentity>& apps) {
        if (std::find(apps.begin(), apps.end(), app) == apps.end())
            apps.push_back(app);
    });
}

} // namespace tavlo
