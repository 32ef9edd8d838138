// The square that stands for a link's site: the clip's stored thumbnail fitted on the well, or
// until there is one the site's monogram on a colour picked from its domain, so links of one site
// look alike. Rounded by 10 points at every size; the letter keeps its text style whatever the
// size. Hidden from accessibility.
#pragma once

#include "TavloDomain/ClipSummary.h"

#include "Platform/UI/View.h"

#include <string>
#include <string_view>

namespace tavlo {

class Locale;

struct LinkTile {
    ClipSummary summary;
    std::string host;
    double size = 40;

    static constexpr double cornerRadius = 10;

    // The host's last two labels ("news.example.com" gives "example.com"); empty pieces dropped.
    static std::string domain(std::string_view host);
    // The domain's first character upper-cased by the locale; "?" for an empty domain.
    static std::string monogram(std::string_view host, const Locale& locale);

    ui::View body(ui::Context& context) const;

    bool operator==(const LinkTile&) const = default;
};

} // namespace tavlo
