// The panel's vocabulary of actions on clips: from what the user has in hand (one clip, a snippet
// or several clips, where a paste would go, the pinboard open, the applications that open the
// clip) it builds the ordered sections of the context menu and the actions overlay, and it filters
// and ranks items by what is typed into the overlay. It only describes actions; the controller
// runs them.
//
// Pure functions over values, callable on any thread. Titles come from the panel's texts in the
// input's locale, transform titles from AppModel::transformTitle. Shortcut labels are the keycaps
// of the input's key map (PanelKeycaps), so an item names the key that runs it, or none.
#pragma once

#include "Platform/Text/MessageLanguage.h"
#include "Platform/Text/URL.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/Pinboard.h"
#include "TavloPanelUI/OpenWithApp.h"
#include "TavloPanelUI/Overlays/PanelActionItem.h"
#include "TavloPanelUI/Keys/PanelKeycaps.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct TransformChain;
struct TransformDescriptor;

namespace ActionCatalog {

// Which clips the desktop can hand to another application: a phone number to call ("tel:") or to
// message ("sms:"), an address to show on a map ("geo:"). An action is offered only where the
// desktop has a handler for its scheme.
struct Handlers {
    bool call = false;
    bool message = false;
    bool maps = false;

    // Asks the desktop's scheme handlers now.
    static Handlers ofDesktop();
    bool operator==(const Handlers&) const = default;
};

struct Input {
    // One clip, several for a selection, none or one for a snippet.
    std::vector<ClipSummary> clips;
    // The application a paste would go into; none when the panel would only copy.
    std::optional<std::string> destination;
    // The pinboard whose scope the panel shows.
    std::optional<Pinboard> currentBoard;
    bool isSnippet = false;
    Locale locale = MessageLanguage::locale();
    std::vector<OpenWithApp> openWithApps;
    // The clip is a link cleaned of tracking when captured, whose original can still be pasted.
    bool isCleanedLink = false;
    Handlers handlers;
    // The keys of the panel as the user has bound them.
    PanelKeycaps keycaps;
};

using Sections = std::vector<std::vector<PanelActionItem>>;

// The sections for the input: none without clips and snippet, one item for a snippet, the
// selection's sections for several clips, seven sections (six for a masked clip or a clip with
// nothing to open) for one clip.
Sections clipActions(const Input& input);
Sections selectionActions(const Input& input);
// One item per transform, in order; only each descriptor's id is read.
std::vector<PanelActionItem> transformItems(const std::vector<TransformDescriptor>& transforms);
// One item per chain with at least one step, in order.
std::vector<PanelActionItem> chainItems(const std::vector<TransformChain>& chains);

// The items whose titles match the query, best first: titles that begin with it, then titles with
// a word that begins with it, then fuzzy matches; within a class the most often used ids of
// `recent` (newest first) lead, then the given order.
std::vector<PanelActionItem> filtered(const std::vector<PanelActionItem>& items, std::string_view query,
                                      const std::vector<std::string>& recent);
// Case- and accent-insensitive: the text contains the query, or holds its characters (spaces
// skipped) in order. A query of spaces and tabs matches every text.
bool matches(std::string_view text, std::string_view query);

} // namespace ActionCatalog
} // namespace tavlo
