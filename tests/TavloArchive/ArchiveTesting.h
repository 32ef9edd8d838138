// Packages written by hand for the import's tests, clips and records of plain text, and reading a
// package's files back.
#pragma once

#include "TavloArchive/ArchiveError.h"
#include "TavloArchive/ArchiveJSON.h"
#include "TavloArchive/ClipRecord.h"
#include "TavloDomain/ArchivedClip.h"
#include "TavloSupport/TextHash.h"
#include "TestSupport/Bytes.h"
#include "TestSupport/FileContents.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

inline void PrintTo(const ArchiveError& error, std::ostream* out)
{
    *out << error.what();
}

} // namespace tavlo

namespace tavlo::testing {

inline constexpr std::string_view plainText = "public.utf8-plain-text";

// A UUID whose text ends in the number, so tests can tell identifiers apart at a glance.
inline UUID numberedUUID(int number)
{
    char text[40];
    std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012d", number);
    return *UUID::parse(text);
}

// The manifest of a package of the version that announces `clips` clips.
inline std::string manifestText(std::string_view version = "1.2", std::int64_t clips = 0)
{
    return R"({"appVersion":"1.0.0","counts":{"clips":)" + std::to_string(clips)
        + R"(},"createdAt":0,"format":"com.pemtar.tavlo.archive","formatVersion":")" + std::string(version)
        + R"(","includesSensitive":false})";
}

// A plain-text clip as capture stores it: one item, its content and text hashes of the text.
inline ArchivedClip textClip(const UUID& id, std::string_view text, Timestamp createdAt = Timestamp(1'700'000'000'000))
{
    ArchivedClip clip{
        .id = ClipID(id),
        .kind = ContentKind::text,
        .title = std::nullopt,
        .note = std::nullopt,
        .items = {PasteboardItemSnapshot{{PasteboardRepresentation{std::string(plainText), bytes(text)}}}},
        .fileURLs = {},
        .provenance = Provenance{},
        .facets = {},
        .sensitivity = Sensitivity::none,
        .contentHash = Digest::sha256(text),
        .textHash = TextHash::digest(text),
        .createdAt = createdAt,
        .lastUsedAt = createdAt,
        .copyCount = 1,
        .pasteCount = 0,
        .isPinned = false,
        .pinOrder = std::nullopt,
        .expiresAt = std::nullopt,
        .recognizedText = std::nullopt,
        .tags = {},
        .pinboards = {},
        .history = {},
    };
    clip.provenance.capturedAt = createdAt;
    return clip;
}

// The record the export writes for textClip(id, text), its text inline.
inline ClipRecord textRecord(const UUID& id, std::string_view text, Timestamp createdAt = Timestamp(1'700'000'000'000))
{
    return ClipRecord{
        .id = id,
        .kind = "text",
        .title = std::nullopt,
        .note = std::nullopt,
        .items = {{ClipRecord::Representation{std::string(plainText), static_cast<std::int64_t>(text.size()),
                                              Digest::sha256(text).hexString(), bytes(text)}}},
        .fileURLs = std::vector<std::string>(),
        .source = ClipRecord::Source(),
        .facets = std::vector<ClipRecord::FacetRecord>(),
        .sensitivity = 0,
        .contentHash = Digest::sha256(text).hexString(),
        .textHash = TextHash::digest(text).hexString(),
        .createdAt = createdAt,
        .lastUsedAt = createdAt,
        .copyCount = 1,
        .pasteCount = 0,
        .isPinned = false,
        .pinOrder = std::nullopt,
        .expiresAt = std::nullopt,
        .recognizedText = std::nullopt,
        .tags = std::vector<UUID>(),
        .pinboards = std::vector<ClipRecord::Membership>(),
        .history = std::vector<ClipRecord::Event>(),
    };
}

// "clips.jsonl" of the records, one line each.
inline std::string clipLines(const std::vector<ClipRecord>& records)
{
    std::string lines;
    for (const ClipRecord& record : records)
        lines += archivejson::encode(record) + "\n";
    return lines;
}

// A package folder written file by file; it starts with an empty "blobs" folder and no manifest.
class PackageBuilder {
public:
    explicit PackageBuilder(std::filesystem::path path) : path_(std::move(path)) { std::filesystem::create_directories(path_ / "blobs"); }

    PackageBuilder& manifest(std::string_view version = "1.2", std::int64_t clips = 0)
    {
        return file("manifest.json", manifestText(version, clips));
    }
    PackageBuilder& clips(const std::vector<ClipRecord>& records)
    {
        return manifest("1.2", static_cast<std::int64_t>(records.size())).file("clips.jsonl", clipLines(records));
    }
    PackageBuilder& file(std::string_view name, std::string_view contents)
    {
        writeContents(path_ / name, contents);
        return *this;
    }
    PackageBuilder& blob(std::string_view contents)
    {
        writeContents(path_ / "blobs" / Digest::sha256(contents).hexString(), contents);
        return *this;
    }

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The ArchiveError that `operation` throws; none when it throws nothing.
inline std::optional<ArchiveError> archiveErrorOf(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const ArchiveError& error) {
        return error;
    }
    return std::nullopt;
}

} // namespace tavlo::testing
