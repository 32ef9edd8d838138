// What a producer of new clips hands to the clip store's ingest: the snapshot as read plus the
// extracted text and files, the provenance, the classification and the hashes by which ingest finds
// an equal clip. Capture builds it for every copy; merging and splitting clips, capturing a given
// text and importing another manager's history build it too. It stays in memory, without equality.
#pragma once

#include "TavloDomain/Classification.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/FileURLList.h"
#include "TavloDomain/PasteboardSnapshot.h"
#include "TavloDomain/Provenance.h"
#include "TavloDomain/SharedText.h"
#include "TavloSupport/Digest.h"

#include <optional>
#include <string>
#include <vector>

namespace tavlo {

struct CapturedClip {
    PasteboardSnapshot snapshot;
    SharedText plainText;
    FileURLList fileURLs; // the copied files; empty unless this is a file copy
    Provenance provenance;
    Classification classification;
    Digest contentHash; // the key of de-duplication
    std::optional<Digest> textHash; // of plainText; absent without plain text
    std::vector<ClipID> parts; // for a merged clip, the clips it was made of, in merge order
};

} // namespace tavlo
