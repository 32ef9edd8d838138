// The card of one or more copied files: the file's thumbnail (letterboxed, with a shadow) or else
// its file-type icon, a fan of the first three icons for several files, the title and, on regular
// cards, the meta line. A file that is gone is drawn grey at 55 % with its title in the secondary
// ink and "File moved or deleted" in the problem ink.
#pragma once

#include "TavloPreviews/CardMetrics.h"
#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

namespace tavlo {

struct FileCard {
    ClipDescriptor descriptor;
    CardMetrics metrics;

    static constexpr double missingOpacity = 0.55;

    ui::View body(ui::Context& context) const;

    bool operator==(const FileCard&) const = default;
};

} // namespace tavlo
