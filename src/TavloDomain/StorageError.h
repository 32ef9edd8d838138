// The one error of the storage module: every repository, the blob store and sealing throw it for a
// failure of their own making (errors of the database layer pass through unwrapped).
//
// The case decides what the user is told once the application classifies the error, so a throw site
// picks its case with care. Five cases carry what was missing or broken; `corruptRecord` names the
// place as "table.column" or "meta." plus a key. The message (what()) is for the log only.
#pragma once

#include "TavloDomain/ClipID.h"
#include "TavloDomain/RepresentationRef.h"
#include "TavloSupport/Digest.h"

#include <exception>
#include <string>
#include <string_view>
#include <variant>

namespace tavlo {

class StorageError : public std::exception {
public:
    enum class Case {
        clipNotFound, // no live clip has the identifier
        representationNotFound, // the clip has no such stored representation
        blobMissing, // the blob file of the digest is absent or unreadable
        blobWriteFailed, // the blob file of the digest could not be written or removed
        corruptRecord, // a stored value cannot be read back
        notFound, // a pinboard, tag, snippet, member or pinned clip does not exist
        invalidName, // empty once white space and line ends are trimmed
        tagNameTaken, // another live tag has the name, ignoring case
        abbreviationTaken, // another live snippet has the abbreviation
        hotkeyTaken, // the key combination is bound to another action
        smartPinboardIsReadOnly, // a smart pinboard's members come from its rule
        sealingFailed, // content that must be sealed could not be, or its keyed hash
        sealedContentUnavailable, // sealed content could not be opened
    };

    // A case that carries nothing.
    explicit StorageError(Case errorCase);
    static StorageError clipNotFound(ClipID clip);
    static StorageError representationNotFound(RepresentationRef reference);
    static StorageError blobMissing(Digest digest);
    // With the errno of the file operation that failed, when known; the log line names it.
    static StorageError blobWriteFailed(Digest digest, int systemError = 0);
    static StorageError corruptRecord(std::string place);

    // The case name, which is also the detail the application shows for some cases.
    static std::string_view caseName(Case errorCase);

    Case errorCase() const { return case_; }
    // Each accessor belongs to the cases named beside it; asking another case is a programming error.
    const ClipID& clip() const; // clipNotFound
    const RepresentationRef& representation() const; // representationNotFound
    const Digest& digest() const; // blobMissing, blobWriteFailed
    const std::string& place() const; // corruptRecord
    // The errno behind a blobWriteFailed (ENOSPC for a full disk); 0 when unknown or another case.
    int systemError() const { return systemError_; }

    const char* what() const noexcept override { return message_.c_str(); }

    // Same case and equal payloads.
    bool operator==(const StorageError& other) const { return case_ == other.case_ && payload_ == other.payload_; }

private:
    using Payload = std::variant<std::monostate, ClipID, RepresentationRef, Digest, std::string>;

    StorageError(Case errorCase, Payload payload);
    static std::string messageOf(Case errorCase, const Payload& payload);

    Case case_;
    Payload payload_;
    int systemError_ = 0;
    std::string message_;
};

} // namespace tavlo
