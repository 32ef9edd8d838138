// One clip as a line of a list: the type badge, then the clip's title and its secondary facts.
// At the compact density one line 32 points high (title, then source and age, which give up their
// width first); at the others two lines 44 points high (title over the source badge and the
// subtitle); both heights at the text scale. Code-like titles of clips that are not masked are
// monospaced, titles the user gave are semibold; paths, links and files lose characters in the
// middle, the rest at the end; a missing file is greyed with its facts in the problem ink.
//
// The entry view around the row makes it one accessibility element; the row speaks no text of its
// own.
#pragma once

#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

namespace tavlo {

struct TavloTextStyle;
enum class ClipCardDensity;
enum class TavloTextScale;

struct ClipRow {
    ClipDescriptor descriptor;

    static constexpr double leadingPadding = 14;
    static constexpr double spacing = 10;

    static double height(ClipCardDensity density, TavloTextScale scale);
    static const TavloTextStyle& titleStyle(const ClipDescriptor& descriptor);

    ui::View body(ui::Context& context) const;

    bool operator==(const ClipRow&) const = default;
};

} // namespace tavlo
