/*
 * Copies both line lists into one, so CodeDetail gets a single listing and the stored ones stay
 * unchanged.
 */
#include "TavloPreviews/JWTDetail.h"

#include "TavloPreviews/CodeDetail.h"

namespace tavlo {

ui::View JWTDetail::body(ui::Context&) const
{
    std::vector<SyntaxRun::Line> lines = header;
    lines.emplace_back();
    lines.insert(lines.end(), payload.begin(), payload.end());
    return CodeDetail{std::move(lines), std::nullopt};
}

} // namespace tavlo
