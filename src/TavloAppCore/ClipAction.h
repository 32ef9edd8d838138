// Everything that can be done to clips from the panel, the menu-bar item, hotkeys, automation, peek
// mode and the preview windows. `PanelModel::perform` runs every case; the cases with a payload come
// first. A plain value without equality: callers match on the case, never compare actions.
#pragma once

#include "TavloDomain/MergeOptions.h"
#include "TavloDomain/PasteShape.h"
#include "TavloDomain/PinboardID.h"
#include "TavloDomain/SplitRule.h"
#include "TavloDomain/TagID.h"
#include "TavloDomain/TransformChainID.h"
#include "TavloDomain/TransformID.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavlo {

struct ClipAction {
    // No shape lets the shape resolution choose; the transforms run in order before pasting.
    struct Paste {
        std::optional<PasteShape> shape;
        std::vector<TransformID> transforms;
    };
    struct AddToPinboard {
        PinboardID board;
    };
    struct RemoveFromPinboard {
        PinboardID board;
    };
    // The complete new tag set of every clip.
    struct SetTags {
        std::vector<TagID> tags;
    };
    // No title removes the title.
    struct Rename {
        std::optional<std::string> title;
    };
    // No note removes the note.
    struct Annotate {
        std::optional<std::string> note;
    };
    struct Edit {
        std::string text;
    };
    struct Merge {
        MergeOptions options;
    };
    // `toQueue` puts the parts into the paste queue instead of the library.
    struct Split {
        SplitRule rule;
        bool toQueue;
    };
    struct RunChain {
        TransformChainID chain;
    };
    // The actions without a payload, in their fixed order.
    enum class Simple {
        pastePlain,
        copy,
        copyOnly,
        delete_,
        pin,
        unpin,
        enqueue,
        quickLook,
        openSource,
        revealInFileManager,
        lock,
        unlock,
        revertEdit,
        markSensitive,
        markNotSensitive,
    };

    std::variant<Paste, AddToPinboard, RemoveFromPinboard, SetTags, Rename, Annotate, Edit, Merge, Split, RunChain, Simple> action;

    static ClipAction paste(std::optional<PasteShape> shape = std::nullopt, std::vector<TransformID> transforms = {})
    {
        return {Paste{shape, std::move(transforms)}};
    }
    static ClipAction simple(Simple simpleCase) { return {simpleCase}; }
};

} // namespace tavlo
