// Every capture setting, as the capture engine holds it: how often to poll, how much to read,
// which kinds of content to take, what to ignore, how to treat concealed copies, whether to
// clean links and how to merge repeated copies.
//
// The application builds one from the user's settings and hands the engine a new one whenever a
// capture setting changes; the engine only reads it. A plain value, safe to send between threads.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "TavloCapture/CleanedLink.h"
#include "TavloCapture/PollCadence.h"
#include "TavloSystem/ReadPolicy.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

// Made with designated initializers, each field by its name: most fields are switches of one
// type, which a list by position would take in any order.
struct CaptureConfiguration {
    PollCadence cadence;
    ReadPolicy readPolicy;
    bool captureImages = true;
    bool captureFiles = true;
    bool captureRichText = true;
    // How long a concealed copy is held (in memory, or as a concealed clip); zero or less drops
    // concealed copies at once.
    Duration keepConcealedInMemory;
    bool storeConcealed = false;
    // Read while the system has not yet asked the user about pasteboard access.
    bool readWhenAccessUndetermined = false;
    bool textOnly = false;
    bool captureText = true;
    bool capturePDFs = true;
    bool captureOtherFormats = true;
    bool captureRemote = true;
    std::vector<std::string> ignoredContentPatterns; // matched against a copy's text
    std::vector<std::string> ignoredWindowTitlePatterns; // matched against the front window's title
    std::set<std::string> ignoredPasteboardTypes; // their presence skips a copy
    // Empty while link cleaning is off; must be safe to call from the engine's executor.
    CleanedLink::Cleaner cleanLink;
    bool doubleCopyAppends = false;

    // The read policy's skip set plus every declared type that a content switch turns off.
    std::set<std::string> skipTypes(const std::set<std::string>& declared) const;
};

} // namespace tavlo
