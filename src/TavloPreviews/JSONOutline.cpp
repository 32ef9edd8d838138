/*
 * Flattens the tree into the rows that are visible for a set of open paths, and draws one view per
 * row. Chevron clicks and arrow keys both work on a copy of the Navigation state and store it
 * back, and the rows are derived again from the stored set. The cursor is only an index into those
 * rows, so the steps that look up its row check it first.
 */
#include "TavloPreviews/JSONOutline.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironmentTraits.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPreviews/CodeBlock.h"
#include "TavloPreviews/DetailWell.h"
#include "TavloPreviews/JSONCard.h"

#include "Platform/UI/Text/AttributedText.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/KeyPress.h"
#include "Platform/UI/Layout/LazyVStack.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/State.h"
#include "Platform/UI/Text/StyledText.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"

#include <algorithm>
#include <numbers>

namespace tavlo {

using previews::JSONMember;
using previews::JSONNode;

namespace {

constexpr double outlineRowSpacing = 4;
constexpr double outlineChevronSize = 8;
constexpr double outlineCursorRadius = 4;

// Adds the node's descendants depth first, but not the node itself; depth is that of its children.
// For {"a":{"b":1}} with "" and "/a" open, it adds "/a" at depth 0 and then "/a/b" at depth 1.
void appendOutlineRows(std::vector<JSONOutline::Row>& rows, const JSONNode& node, const std::string& id, int depth,
                       const std::set<std::string>& expanded)
{
    if (!expanded.contains(id))
        return;
    // An open path can belong to a leaf, since expandAtCursor adds the cursor's path without
    // looking at the value.
    const auto children = node.children();
    if (!children)
        return;
    for (const JSONMember& child : *children) {
        std::string childID = id + "/" + child.key;
        rows.push_back({childID, depth, child});
        appendOutlineRows(rows, child.value, childID, depth + 1, expanded);
    }
}

bool isOnOutlineRow(int cursor, const std::vector<JSONOutline::Row>& rows)
{
    // The sign is tested before the cast, which would turn a negative cursor into a large index.
    return cursor >= 0 && static_cast<std::size_t>(cursor) < rows.size();
}

} // namespace

std::vector<JSONOutline::Row> JSONOutline::visibleRows(const JSONNode& root, const std::set<std::string>& expanded)
{
    std::vector<Row> rows;
    appendOutlineRows(rows, root, "", 0, expanded);
    // Reached for a leaf root or an empty container. The id is "/" and not the root's own "", so
    // toggling this row leaves the root's entry in the set alone.
    if (rows.empty())
        rows.push_back({"/", 0, JSONMember{"", root}});
    return rows;
}

bool JSONOutline::Navigation::moveDown(const std::vector<Row>& rows)
{
    // The inner max covers an empty list, giving 0 and not -1. With 4 rows, a cursor at 3 stays
    // there, and one left at 9 comes back to 3.
    cursor = std::min(cursor + 1, std::max(static_cast<int>(rows.size()) - 1, 0));
    // The key counts as handled even at the last row, so it is not passed on there.
    return true;
}

bool JSONOutline::Navigation::moveUp()
{
    cursor = std::max(cursor - 1, 0);
    return true;
}

bool JSONOutline::Navigation::expandAtCursor(const std::vector<Row>& rows)
{
    if (!isOnOutlineRow(cursor, rows))
        return false;
    // Inserting a path that is already open changes nothing, so repeated presses are harmless.
    expanded.insert(rows[static_cast<std::size_t>(cursor)].id);
    return true;
}

bool JSONOutline::Navigation::collapseOrParent(const std::vector<Row>& rows)
{
    if (!isOnOutlineRow(cursor, rows))
        return false;
    const Row& row = rows[static_cast<std::size_t>(cursor)];
    // erase reports how many entries it removed: an open row is closed and the step ends, and a
    // closed row goes on to the parent search.
    if (expanded.erase(row.id) > 0)
        return true;
    for (int index = static_cast<int>(rows.size()) - 1; index >= 0; --index) {
        const Row& candidate = rows[static_cast<std::size_t>(index)];
        // The depth test rejects a grandparent: "/a" at depth 0 is also a prefix of "/a/b/c" at
        // depth 2. The added slash keeps "/a" from matching "/ab/c".
        if (candidate.depth == row.depth - 1 && row.id.starts_with(candidate.id + "/")) {
            cursor = index;
            break;
        }
    }
    // A top row has depth 0 and no row has depth -1, so the cursor stays where it is and the key
    // is still handled.
    return true;
}

void JSONOutline::Navigation::toggle(const std::string& id)
{
    // The result of erase tells whether the path was open, so one call both tests and closes.
    if (expanded.erase(id) == 0)
        expanded.insert(id);
}

ui::View JSONOutline::body(ui::Context& context) const
{
    const ui::State<Navigation> navigation = context.state(Navigation{});
    const ui::State<bool> isFocused = context.state(false);
    const TavloEnvironmentTraits traits(context);
    const TavloTheme theme = traits.theme();
    const std::vector<Row> rows = visibleRows(root, navigation->expanded);

    std::vector<ui::View> views;
    views.reserve(rows.size());
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const Row& row = rows[index];
        const bool isOpen = navigation->expanded.contains(row.id);
        const bool hasChildren = row.member.value.children().has_value();
        SyntaxRun::Line runs;
        if (!row.member.key.empty()) {
            runs.push_back({row.member.key, TavloSyntaxColor::type});
            runs.push_back({": ", TavloSyntaxColor::punctuation});
        }
        runs.push_back(JSONCard::previewText(row.member.value));
        ui::View chevron = ui::Button(
                               [navigation, id = row.id] {
                                   // The path is captured by copy, because the local rows are gone
                                   // by the time a click arrives.
                                   Navigation changed = *navigation;
                                   changed.toggle(id);
                                   navigation.set(std::move(changed));
                               },
                               ui::Symbol("chevron.forward", outlineChevronSize, ui::Font::Weight::semibold)
                                   .foregroundStyle(TavloColor::textTertiary().color(theme))
                                   .rotationEffect(isOpen ? std::numbers::pi / 2 : 0)
                                   .frame(ui::FixedFrame{.width = indentPerLevel, .height = rowHeight})
                                   .contentShape(ui::Rectangle()))
                               .buttonStyle(ui::plainButtonStyle())
                               .testTag("json.chevron");
        // A leaf's chevron is hidden but keeps its frame, so texts at the same depth line up;
        // disabling it stops clicks from toggling a leaf.
        if (!hasChildren)
            chevron = chevron.opacity(0).disabled().accessibilityHidden(true);
        ui::View view =
            ui::HStack({.spacing = outlineRowSpacing},
                       {
                           chevron,
                           ui::Text(highlightedLine(runs, traits.appearance(), TavloFont::mono, traits.textScale(), std::nullopt))
                               .modifier(tavloFont(TavloFont::mono))
                               .textSelection(true)
                               .fixedSize(),
                       })
                .padding(ui::EdgeInsets{.leading = row.depth * indentPerLevel})
                .frame(ui::FixedFrame{.height = rowHeight});
        // A cursor past the last row equals no index, so no row is highlighted until a key brings
        // it back.
        if (*isFocused && navigation->cursor == static_cast<int>(index))
            view = view.background(ui::RoundedRectangle(outlineCursorRadius).fill(TavloColor::surfaceWell().color(theme)))
                       .testTag("json.cursor");
        views.push_back(std::move(view));
    }

    // Runs one key step on a copy of the state. The step is a plain function pointer, which is
    // enough because the lambdas passed in capture nothing. Capturing the root by copy shares its
    // payload.
    const auto handle = [navigation, root = root](bool (*step)(Navigation&, const std::vector<Row>&)) {
        Navigation changed = *navigation;
        // The rows are computed from the current open set, not taken from the last drawing, and
        // are a separate vector, so the step may change that set while it reads them.
        const bool handled = step(changed, visibleRows(root, changed.expanded));
        navigation.set(std::move(changed));
        return handled;
    };
    return ui::LazyVStack({.estimatedRowHeight = rowHeight}, std::move(views))
        .modifier(DetailWell{.isPadded = true, .axes = ui::ScrollAxes::both, .tracksVisibleRows = true})
        .environment(ui::env::layoutDirection, ui::LayoutDirection::leftToRight)
        .focusable(true, ui::FocusInteractions::click)
        .focused(isFocused.binding())
        .onKeyPress([handle](const ui::KeyPress& press) {
            // Arrows pressed with a modifier are passed on unhandled.
            if (press.modifiers != ui::EventModifiers{})
                return false;
            switch (press.key) {
            case ui::KeyPress::Key::down:
                return handle([](Navigation& nav, const std::vector<Row>& rows) { return nav.moveDown(rows); });
            case ui::KeyPress::Key::up:
                // Takes the rows only to fit the common signature; moving up needs no more than
                // the lower bound of 0.
                return handle([](Navigation& nav, const std::vector<Row>&) { return nav.moveUp(); });
            case ui::KeyPress::Key::right:
                return handle([](Navigation& nav, const std::vector<Row>& rows) { return nav.expandAtCursor(rows); });
            case ui::KeyPress::Key::left:
                return handle([](Navigation& nav, const std::vector<Row>& rows) { return nav.collapseOrParent(rows); });
            default:
                return false;
            }
        });
}

} // namespace tavlo
