// A real library for the archive's tests, with the four stores over it and the exporter and
// importer built from them; and a record of everything the library holds, to show that a refused
// package changed nothing.
#pragma once

#include "TavloStorage/LibraryFixture.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Database/Connection.h"
#include "TavloArchive/ArchiveExporter.h"
#include "TavloArchive/ArchiveImporter.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/OrganizationRepository.h"
#include "TavloStorage/ProfileRepository.h"
#include "TavloStorage/SnippetRepository.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tavlo::testing {

class ArchiveLibrary : public LibraryFixture {
public:
    ArchiveLibrary()
    {
        // A fixed sealing key, so that the keyed hashes of sealed clips are the same in every run.
        keys->setKey(std::string(ClipSealer::keyName), std::vector<std::uint8_t>(32, 0x5A));
    }

    ArchiveImporter importer() const { return ArchiveImporter(clips, organization, snippets, profiles, importerTime()); }
    ArchiveImporter importer(std::shared_ptr<ClipArchiving> store) const
    {
        return ArchiveImporter(std::move(store), organization, snippets, profiles, importerTime());
    }
    ArchiveExporter exporter(std::shared_ptr<ClipArchiving> store = nullptr) const
    {
        return ArchiveExporter(store ? std::move(store) : clips, organization, snippets, profiles, importerTime(), "1.0.0",
                               "Europe/Istanbul");
    }

    ImportReport importPackage(const std::filesystem::path& package, ConflictPolicy policy,
                               std::optional<ConflictPolicy> snippetPolicy = std::nullopt, bool snippetsOnly = false)
    {
        return syncWait(importer().importArchive(package, policy, snippetPolicy, snippetsOnly));
    }

    // Every row of every table, in table order, and every file of the blob folder: equal before and
    // after an operation exactly when it wrote nothing.
    std::vector<std::string> contents()
    {
        std::vector<std::string> lines = read([](Connection& connection) {
            std::vector<std::string> tables;
            Statement names = connection.query("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name");
            while (names.step())
                tables.push_back(names.text(0));
            std::vector<std::string> rows;
            for (const std::string& table : tables) {
                Statement all = connection.query("SELECT * FROM \"" + table + "\"");
                while (all.step()) {
                    std::string row = table + ":";
                    for (int column = 0; column < all.columnCount(); ++column)
                        row += "|" + valueText(all, column);
                    rows.push_back(std::move(row));
                }
            }
            return rows;
        });
        std::vector<std::string> files;
        if (std::filesystem::exists(paths.blobs)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(paths.blobs))
                files.push_back("blob:" + entry.path().lexically_relative(paths.blobs).string());
        }
        std::sort(files.begin(), files.end());
        lines.insert(lines.end(), files.begin(), files.end());
        return lines;
    }

    std::shared_ptr<ClipRepository> clips = std::make_shared<ClipRepository>(database, blobs, time, sealer);
    std::shared_ptr<OrganizationRepository> organization = std::make_shared<OrganizationRepository>(database, blobs, time);
    std::shared_ptr<SnippetRepository> snippets = std::make_shared<SnippetRepository>(database, time);
    std::shared_ptr<ProfileRepository> profiles = std::make_shared<ProfileRepository>(database, time);

    // The fixture's clock, shared without ownership: the fixture outlives every run it starts.
    std::shared_ptr<const TimeSource> importerTime() const { return std::shared_ptr<const TimeSource>(std::shared_ptr<void>(), &time); }

private:
    static std::string valueText(const Statement& row, int column)
    {
        switch (row.columnType(column)) {
        case DatabaseValueType::null:
            return "NULL";
        case DatabaseValueType::integer:
            return std::to_string(row.int64(column));
        case DatabaseValueType::real:
            return std::to_string(row.real(column));
        case DatabaseValueType::text:
            return row.text(column);
        case DatabaseValueType::blob:
            break;
        }
        const std::vector<std::uint8_t> bytes = row.blob(column);
        return std::string(bytes.begin(), bytes.end());
    }
};

} // namespace tavlo::testing
