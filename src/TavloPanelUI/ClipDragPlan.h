// What a drag of clips out of the panel carries, planned at the drag's start. The desktop's drags
// (XDND) carry one data object, so the plan's entries meet in one: their texts joined by line
// feeds as plain text, the files of file clips as one text/uri-list, and the references of every
// dragged clip (clip-id lines and the JSON clip reference) as private types that stay in the
// process. Only clips of sensitivity none are carried out; a drag of none still carries the
// references, so the panel's own drop targets take it.
//
// The mode: Shift with several clips merges them into one entry; else Alt drags each clip in the
// resolved paste shape; else each clip goes as it is, files as files. Entry texts start as the
// clips' preview texts and are replaced as the drag session loads them (ClipDragSession.h).
#pragma once

#include "Platform/UI/EventModifiers.h"
#include "TavloDomain/ClipDetail.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/ClipSummary.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavlo::ui {
class DragContent;
}

namespace tavlo {

struct ClipDragPlan {
    enum class Mode { plain, shaped, merged };

    struct Entry {
        enum class Kind { file, stored, shaped, merged };
        Kind kind = Kind::stored;
        std::vector<ClipID> clips;
        // The text offered until the loaded one replaces it; for a file, its URL.
        std::string text;
        bool operator==(const Entry&) const = default;
    };

    static Mode mode(ui::EventModifiers held, std::size_t clipCount);
    static std::vector<Entry> entries(const std::vector<ClipID>& clipIDs, Mode mode,
                                      const std::unordered_map<ClipID, ClipSummary>& summariesByID,
                                      const std::unordered_map<ClipID, ClipDetail>& details);
    // The one data object of the drag, filled with the entries' current texts.
    static std::shared_ptr<ui::DragContent> content(const std::vector<Entry>& entries, const std::vector<ClipID>& clipIDs);
    // Writes the entries' texts into the drag's plain text again.
    static void refill(ui::DragContent& content, const std::vector<Entry>& entries);

    static constexpr std::string_view plainTextMIME = "text/plain;charset=utf-8";
    static constexpr std::string_view uriListMIME = "text/uri-list";
};

} // namespace tavlo
