// What a drag of clips out of the panel carries, planned at the drag's start. The mode: Shift with
// several clips merges them into one text; else Alt drags each clip as text in the resolved paste
// shape; else each clip goes as stored, a file clip as its reachable files. Only clips of
// sensitivity none get an entry, and none while the application is locked (the drag start's
// rule); the references of every dragged clip (clip-id lines and the JSON clip reference) always
// go, as private types that stay in the process, so the panel's own targets take any drag.
//
// The desktop's drags (XDND) carry one data object, so the entries meet in one: files become the
// lines of one text/uri-list; a single other entry keeps its types (a stored clip its stored
// representations of the first item, each under its MIME type; a type with no MIME type is left
// out); several give their plain texts joined by line feeds. An image clip dragged alone also
// carries the file name a file manager may give the dropped picture. Texts start as the clips' preview
// texts; the other types are declared empty and filled as the drag session loads them
// (ClipDragSession.h), and a receiver asking before a fill waits for it (QtDragMimeData.h).
#pragma once

#include "Platform/Concurrency/Task.h"
#include "Platform/UI/Input/EventModifiers.h"
#include "TavloDomain/ClipDetail.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/ClipSummary.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tavlo::ui {
class DragContent;
}

namespace tavlo {

enum class ClipDragMode { stored, shape, merged };

struct ClipDragPlan {
    struct Entry {
        enum class Kind { file, stored, shaped, merged };
        Kind kind = Kind::stored;
        std::vector<ClipID> clips;
        // A stored entry's types, the plain-text type last.
        std::vector<std::string> types;
        // The text offered until the loaded one replaces it; for a file, its URL.
        std::string text;
        // A stored entry of an image clip whose detail is known.
        bool isImage = false;
        bool operator==(const Entry&) const = default;
    };
    // An entry's data by type, as loaded.
    using Loaded = std::vector<std::pair<std::string, std::string>>;

    static constexpr std::string_view plainTextType = "public.utf8-plain-text";
    static constexpr std::string_view plainTextMIME = "text/plain;charset=utf-8";
    static constexpr std::string_view uriListMIME = "text/uri-list";
    // The file name a receiver that makes a file of dropped data offers the user (file managers
    // of the KDE desktop read it).
    static constexpr std::string_view suggestedNameMIME = "application/x-kde-suggestedfilename";

    static ClipDragMode mode(ui::EventModifiers held, std::size_t clipCount);
    static std::vector<Entry> entries(const std::vector<ClipID>& clipIDs, ClipDragMode mode,
                                      const std::unordered_map<ClipID, ClipSummary>& summariesByID,
                                      const std::unordered_map<ClipID, ClipDetail>& details);
    // The types of the first copied item, each once in first-seen order, that have a MIME type;
    // none for no detail or a clip of any sensitivity.
    static std::vector<std::string> representationTypes(const ClipDetail* detail);
    // The MIME type other applications know the type by; none for a type the desktop has none for.
    static std::optional<std::string> mimeType(std::string_view type);

    // The one data object of the drag, with the entries' preview texts.
    static std::shared_ptr<ui::DragContent> content(const std::vector<Entry>& entries, const std::vector<ClipID>& clipIDs);
    // "Image 2026-12-15 at 09.41": the day as ISO 8601 and the 24-hour time with "." for ":", in
    // the zone (an IANA name).
    static std::string imageName(std::int64_t milliseconds, std::string_view timeZone);
    // The file name of an image clip dragged alone as stored, by the time of the drag; none for
    // other drags.
    static std::optional<std::string> suggestedName(const std::vector<Entry>& entries, std::size_t draggedCount, std::int64_t milliseconds,
                                                    std::string_view timeZone);
    // Puts one entry's loaded data into the drag: the loaded text replaces the preview text.
    static void fill(ui::DragContent& content, std::vector<Entry>& entries, std::size_t index, const Loaded& loaded);
};

} // namespace tavlo
