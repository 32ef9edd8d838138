// How the program marks the pasteboard items it writes itself, so that capture can tell its own
// pastes from the user's copies.
#pragma once

#include <string>

namespace tavlo {

struct OwnWriteMarker {
    std::string ownType; // a private type added to every item written, with empty data
    std::string sourceBundleID; // the value written under "org.nspasteboard.source"

    // The marker every write uses.
    static const OwnWriteMarker standard;

    bool operator==(const OwnWriteMarker&) const = default;
};

inline const OwnWriteMarker OwnWriteMarker::standard{"com.pemtar.Tavlo.own", "com.pemtar.Tavlo"};

} // namespace tavlo
