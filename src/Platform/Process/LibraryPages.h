// Gives back the resident pages of shared libraries a burst of work brought in.
//
// Decoding, thumbnailing and recognising one picture runs code of a dozen image and recognition
// libraries and of the codecs, renderers and archive readers they bring in; the kernel keeps
// every page read from their files mapped into the process until memory runs short, over 20 MB
// that an idle process no longer needs. Asked to page them out,
// it drops them now, and a later picture reads them in again. Only mappings that are not
// writable are advised: pages the process changed (relocations, data) are never among them, so
// nothing is lost, and pages another process also maps are left to the kernel.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace tavlo::LibraryPages {

// Advises the kernel to page out every read-only or executable mapping of a file whose name
// starts with one of `fileNamePrefixes` (such as "libx265."); returns the bytes advised.
std::size_t pageOut(std::span<const std::string_view> fileNamePrefixes);

// Pages out the loaded libraries named by `fileNamePrefixes` and every loaded library only they
// bring in (an image library's own codecs, fonts and archive readers), which no other code of the
// process runs either; returns the bytes advised.
std::size_t pageOutWithTheirDependencies(std::span<const std::string_view> fileNamePrefixes);

} // namespace tavlo::LibraryPages
