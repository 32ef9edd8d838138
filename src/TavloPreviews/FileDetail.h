// A file clip's large preview, in one of three layouts: a list of its files (two or more, one row
// each, built lazily as the well scrolls), a file path or folder as selectable monospaced text with
// its facts, or one file large (thumbnail or file-type icon, name, facts). A missing file is drawn
// in greys and says it was moved or deleted.
#pragma once

#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

namespace tavlo {

struct FileDetail {
    static constexpr double rowHeight = 32;
    static constexpr double rowSpacing = 8;
    static constexpr double rowIconSize = 16;
    static constexpr double spacing = 12;
    static constexpr double pictureMaxHeight = 320;
    static constexpr double placeholderIconSize = 64;
    static constexpr double missingOpacity = 0.55;

    ClipDescriptor descriptor;

    ui::View body(ui::Context& context) const;

    bool operator==(const FileDetail&) const = default;
};

} // namespace tavlo
