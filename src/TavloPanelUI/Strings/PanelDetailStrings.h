// Texts of the clip's detail surfaces, in the table "PanelDetails": the zoom controls of an image in
// the Preview Lift, the detached preview windows, the note field's label, the redo button, the
// search button of narrow displays and the spoken names of the panel's regions. None is cached.
#pragma once

#include "TavloPanelUI/PanelRegion.h"
#include "TavloPanelUI/Strings/PanelString.h"

#include <cstdint>
#include <span>
#include <string>

// clang-format off
#define TAVLO_PANEL_DETAIL_STRINGS(TEXT, OWN, COUNTED, CASE) \
    TEXT(detailImageZoomOut, "detail.image.zoomOut", "Zoom Out", "Button that zooms out of the image in the Preview Lift; also its tooltip.") \
    OWN(detailImageZoomLevel, "detail.image.zoomLevel", "%lld%%", "Current zoom level of the image in the Preview Lift. The argument is the level in percent.") \
    TEXT(detailImageZoomIn, "detail.image.zoomIn", "Zoom In", "Button that zooms into the image in the Preview Lift; also its tooltip.") \
    TEXT(detailImageZoomToFit, "detail.image.zoomToFit", "Zoom to Fit", "Button that shows the whole image in the Preview Lift; also its tooltip.") \
    TEXT(detailImageLiveText, "detail.image.liveText", "Select Text", "Toggle that lets the user select the text recognised in the image; also its tooltip.") \
    TEXT(detailWindowOpen, "detail.window.open", "Open in Window", "Button that opens the clip in a preview window of its own, which stays after the panel closes; also its tooltip.") \
    TEXT(detailWindowUntitled, "detail.window.untitled", "Clip", "Title of a preview window whose clip has no title.") \
    TEXT(detailWindowCopy, "detail.window.copy", "Copy", "Button of a preview window that copies the clip.") \
    TEXT(detailWindowPaste, "detail.window.paste", "Paste", "Button of a preview window that pastes the clip into the app in front.") \
    TEXT(detailNoteLabel, "detail.note.label", "Note", "Screen-reader label of the note field in the Preview Lift.") \
    TEXT(detailRedo, "detail.redo", "Redo", "Footer button shown after an undo; redoes the panel action last undone.") \
    TEXT(detailQueryButton, "detail.query.button", "Search Clips", "Tooltip and screen-reader label of the search button that stands for the search field on narrow displays.") \
    CASE(detailRegionQuery, regionName, "detail.region.query", "Search field", "Announced when screen-reader focus moves to the search field.") \
    CASE(detailRegionScopeBar, regionName, "detail.region.scopeBar", "Scopes", "Announced when screen-reader focus moves to the scope bar.") \
    CASE(detailRegionStatus, regionName, "detail.region.status", "Status", "Announced when screen-reader focus moves to the status cluster.") \
    CASE(detailRegionBanner, regionName, "detail.region.banner", "Banner", "Announced when screen-reader focus moves to the banner.") \
    CASE(detailRegionCodeSlot, regionName, "detail.region.codeSlot", "One-time code", "Announced when screen-reader focus moves to the one-time code slot.") \
    CASE(detailRegionQueueTray, regionName, "detail.region.queueTray", "Queue", "Announced when screen-reader focus moves to the queue tray.") \
    CASE(detailRegionClips, regionName, "detail.region.clips", "Clips", "Announced when screen-reader focus moves to the clip area.") \
    CASE(detailRegionPreview, regionName, "detail.region.preview", "Preview", "Announced when screen-reader focus moves to the preview pane.") \
    CASE(detailRegionFooter, regionName, "detail.region.footer", "Footer", "Announced when screen-reader focus moves to the footer.")
// clang-format on

namespace tavlo {
namespace PanelUIStrings {

// Declares the accessors of the TEXT rows, each taking no argument of its own for the text, and
// skips the other kinds. The zoom level is an OWN row and so is declared by hand below; its value
// must already be in percent, so a scale of 1.5 is passed as 150, and the doubled %% in the row
// prints as one sign. The nine region rows share regionName, which picks one through an array
// ordered like PanelRegion. A new region needs both a CASE row and a pointer at its place in that
// array. The list has no COUNTED row, but the parameter must still be filled.
TAVLO_PANEL_DETAIL_STRINGS(TAVLO_PANEL_DECLARE_TEXT, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP)
// "150%".
std::string detailImageZoomLevel(std::int64_t percent, const Locale& locale);
// The whole announcement made when focus moves to the region.
std::string regionName(PanelRegion region, const Locale& locale);

} // namespace PanelUIStrings

namespace PanelStringTables {
// Gives access to the rows of the list above as a view, without copying or owning them. The name
// must agree with the one passed to TAVLO_PANEL_FAMILY in the .cpp file. Keys in this list begin
// with "detail.", and the names of the rows begin with "detail" too, which keeps them apart from
// other accessors in the PanelUIStrings namespace; a new row should follow both habits.
std::span<const PanelString> details();
} // namespace PanelStringTables
} // namespace tavlo
