// What a snippet body's objects carry (ObjectTextEditor.h): a pill's token, or the file of an
// attachment from elsewhere. A pill written out as a file is named "placeholder.tavloplaceholder"
// and holds its text form in UTF-8; any file whose name ends in "tavloplaceholder" is read back as
// placeholder text, so pills of another editor become pills of this one.
#pragma once

#include "Platform/UI/ObjectTextEditor.h"
#include "TavloPanelUI/Lifts/PlaceholderToken.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavlo {

struct PlaceholderAttachment final : ui::TextObjectPayload {
    static constexpr std::string_view fileName = "placeholder.tavloplaceholder";

    explicit PlaceholderAttachment(PlaceholderToken token) : token(std::move(token)) { }

    const PlaceholderToken token;
};

struct ForeignAttachment final : ui::TextObjectPayload {
    ForeignAttachment(std::string fileName, std::vector<std::uint8_t> contents)
        : fileName(std::move(fileName)), contents(std::move(contents))
    {
    }

    const std::string fileName;
    const std::vector<std::uint8_t> contents;
};

} // namespace tavlo
