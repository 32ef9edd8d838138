// The earlier places a clip's content was copied from, under "Also copied from": each row the
// application's icon and one line of its name, the window title or address, and the date, joined by
// " · " and cut in the middle, so the name and the date both stay visible. Nothing for no sources.
#pragma once

#include "Platform/UI/View.h"
#include "TavloPanelUI/Clips/ProvenanceFacts.h"

#include <string>
#include <vector>

namespace tavlo {

struct EarlierSourcesList {
    std::vector<ProvenanceFacts::Source> sources;

    static std::string line(const ProvenanceFacts::Source& source, const Locale& locale);

    ui::View body(ui::Context& context) const;
    bool operator==(const EarlierSourcesList&) const = default;
};

} // namespace tavlo
