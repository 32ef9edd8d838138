// What capture needs to know of a snapshot before it classifies and stores it: its plain text,
// its file URLs, the application that declares itself the source, the web page it came from,
// and whether it holds any data at all. Only the items are read; building never fails.
#pragma once

#include "Platform/Crypto/ByteView.h"
#include "Platform/Text/URL.h"
#include "TavloDomain/FileURLList.h"
#include "TavloDomain/PasteboardSnapshot.h"

#include <optional>
#include <string>
#include <vector>

namespace tavlo {

struct SnapshotContent {
    // Every item's text in item order, joined by a line feed; when no item has text, the text of
    // the copy's HTML, else of its RTF, which is what a copy of rich text alone is titled, searched
    // and classified by; none when it has neither.
    std::optional<std::string> plainText;
    // Every file URL of every "public.file-url" representation, in item and representation order.
    FileURLList fileURLs;
    // The first acceptable bundle identifier under the source marker.
    std::optional<std::string> sourceBundleID;
    // The first http or https address under "org.chromium.source-url".
    std::optional<URL> sourceURL;
    // At least one representation of an item holds at least one byte: a copy whose every
    // representation is empty is no copy of anything.
    bool hasData = false;

    explicit SnapshotContent(const PasteboardSnapshot& snapshot);

    // One item's text: its UTF-8 text (ill-formed bytes repaired), else its external UTF-16 text,
    // else its UTF-16 text; none when it has none or that UTF-16 does not decode. Not trimmed;
    // an empty text counts.
    static std::optional<std::string> plainTextOf(const std::vector<PasteboardRepresentation>& representations);

    // The bytes as UTF-8 (ill-formed sequences as U+FFFD) without white space, line ends and
    // control characters at either end.
    static std::string trimmedString(ByteView data);
    // The same as a part of `data` where it can be (well-formed UTF-8, as a file manager's list
    // is), else as bytes of its own.
    static SharedBytes trimmedBytes(const SharedBytes& data);

    bool operator==(const SnapshotContent&) const = default;
};

} // namespace tavlo
