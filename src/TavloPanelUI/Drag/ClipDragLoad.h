// The full data of one entry of a clip drag, loaded while the drag lasts (ClipDragSession.h), by
// type: a stored clip's representations of its first item as copied (its plain text rendered in
// the original shape when it was stored without one); a shaped clip's text in the paste shape; a
// merge's text, else the clips' original texts joined by line feeds. Nothing for a file, nothing
// while the application is locked, and nothing of a clip that is sensitive or gone: the entry
// then keeps its preview text.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/MergeOptions.h"
#include "TavloDomain/PasteShape.h"
#include "TavloPanelUI/Drag/ClipDragPlan.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class AppModel;
class PanelModel;

Task<ClipDragPlan::Loaded> loadClipDragData(std::weak_ptr<AppModel> app, PasteShape shape, MergeOptions::Separator separator,
                                            ClipDragPlan::Entry entry);

// The text of a merged drag, for either kind of drag: the merge of those clips that may still be
// shared when it loads (each one's sensitivity is asked again), else their original texts joined
// by line feeds; none when no clip may be shared or none gives a text.
Task<std::optional<std::string>> loadMergedDragText(std::shared_ptr<PanelModel> panel, std::vector<ClipID> clips, MergeOptions options);

} // namespace tavlo
