// A JSON Web Token's decoded header and payload as one numbered listing: the header's lines, one
// blank line, the payload's lines, numbered on from one to the other by the code detail.
#pragma once

#include "TavloPreviews/SyntaxRun.h"

#include "Platform/UI/View.h"

#include <vector>

namespace tavlo {

struct JWTDetail {
    std::vector<SyntaxRun::Line> header;
    std::vector<SyntaxRun::Line> payload;

    ui::View body(ui::Context& context) const;

    bool operator==(const JWTDetail&) const = default;
};

} // namespace tavlo
