// The other clipboard manager's store for the import's tests: the fixture history (or any SQL)
// built into a file of a temporary folder, and its streams read to their end.
#pragma once

#include "ArchiveTesting.h"
#include "ForeignDatabase.h"

#include "Platform/Concurrency/Spawn.h"
#include "TavloArchive/MaccyImporter.h"
#include "TestSupport/ManualTimeSource.h"
#include "TestSupport/TemporaryDirectory.h"

#include <memory>
#include <string>
#include <vector>

namespace tavlo::testing {

// The time the tests' streams are made at, for items without dates.
inline constexpr Timestamp streamTime(1'760'000'000'000);

// Every element of the stream, or the stream's error.
template <typename Element> Task<std::vector<Element>> drained(PullStream<Element> stream)
{
    std::vector<Element> elements;
    while (std::optional<Element> element = co_await stream.next())
        elements.push_back(std::move(*element));
    co_return elements;
}

class MaccyStore {
public:
    // The fixture history of 450 items.
    MaccyStore() : MaccyStore(maccyFixture("schema.sql") + maccyFixture("store.sql")) { }
    explicit MaccyStore(const std::string& sql) { runSQL(file, sql); }

    std::shared_ptr<MaccyImporter> importer(MaccyCursor::Bounds bounds = {}) const { return std::make_shared<MaccyImporter>(time, bounds); }

    std::vector<ImportedClip> importedClips(MaccyCursor::Bounds bounds = {}) const
    {
        return syncWait(drained(importer(bounds)->importedClips(file)));
    }

    std::shared_ptr<ManualTimeSource> time = std::make_shared<ManualTimeSource>(streamTime);
    TemporaryDirectory folder;
    std::filesystem::path file = folder / "Storage.sqlite";
};

// The plain text of every clip, or its kind's name for a clip without one.
inline std::vector<std::string> textsOf(const std::vector<ImportedClip>& clips)
{
    std::vector<std::string> texts;
    for (const ImportedClip& clip : clips)
        texts.push_back(clip.isUnreadable ? "(unreadable)"
                                          : clip.clip.plainText.value_or("(" + std::string(rawValue(clip.clip.classification.kind)) + ")"));
    return texts;
}

} // namespace tavlo::testing
