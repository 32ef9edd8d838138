// The grouping of content kinds into the groups capture can ignore.
#include "TavloDomain/CaptureContentType.h"

#include <cassert>

namespace tavlo {

// Sorts a content kind into its capture group with one stateless switch, so the answer depends on
// the argument alone.
CaptureContentType captureContentType(ContentKind kind)
{
    // Without a default label, a compiler's switch warning can point out a kind added to the enum
    // but not placed here.
    switch (kind) {
    case ContentKind::filePath:
    case ContentKind::file:
        return CaptureContentType::files;
    case ContentKind::image:
    case ContentKind::pdf:
        return CaptureContentType::images;
    case ContentKind::text:
    case ContentKind::richText:
    case ContentKind::link:
    case ContentKind::email:
    case ContentKind::phone:
    case ContentKind::address:
    case ContentKind::date:
    case ContentKind::color:
    case ContentKind::code:
    case ContentKind::json:
    case ContentKind::other:
    case ContentKind::emoji:
        return CaptureContentType::text;
    }
    // Reached only by a value outside the listed kinds: with NDEBUG it counts as text.
    assert(false && "unknown content kind");
    return CaptureContentType::text;
}

} // namespace tavlo
