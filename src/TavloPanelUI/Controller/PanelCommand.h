// Everything the user can ask the floating panel to do, from a key, a button, a menu or the
// command palette. Whatever names a command, the controller's dispatcher carries it out, so a
// rebound key and a button that name one command behave alike.
//
// Commands compare by case and payload; payloads a case does not carry keep their defaults.
#pragma once

#include "Platform/UI/Layout/LayoutDirection.h"
#include "TavloAppCore/FocusMove.h"

#include <optional>

namespace tavlo {

enum class CommandID;

struct PanelCommand {
    enum class VisualDirection { left, right };

    enum class Case {
        // With a payload.
        move,
        moveVisual,
        page,
        extend,
        extendVisual,
        dayOrMove,
        moveToEnd,
        cycleScope,
        selectScope,
        pasteAt,
        pastePlainAt,
        cycleShape,
        // Plain.
        selectQuery,
        toggleFilterTray,
        removeLastChip,
        searchEverywhere,
        saveSmartPinboard,
        showInHistory,
        paste,
        pastePlain,
        pasteKeepOpen,
        pasteOriginalLink,
        copy,
        pasteCode,
        transforms,
        actions,
        preview,
        edit,
        rename,
        note,
        info,
        open,
        pin,
        addToPinboard,
        removeFromPinboard,
        newPinboard,
        tags,
        saveAsSnippet,
        enqueue,
        merge,
        delete_,
        undo,
        redo,
        mark,
        selectAll,
        exportSelected,
        peel,
        close,
        newSnippet,
        togglePause,
        keepOpen,
        switchLayout,
        togglePreviewPane,
        larger,
        smaller,
        settings,
        shortcutSheet,
        quit,
    };

    Case commandCase = Case::close;
    // `move`, `extend`.
    FocusMove focusMove{};
    // `moveVisual`, `extendVisual`: the arrow's side of the screen, and the layout direction of the
    // view that read it, which decides whether that side is forward.
    VisualDirection direction = VisualDirection::left;
    ui::LayoutDirection layoutDirection = ui::LayoutDirection::leftToRight;
    // `forward` of `page`, `dayOrMove`, `cycleScope`, `cycleShape`; `top` of `moveToEnd`.
    bool flag = false;
    // `selectScope` (1-based scope), `pasteAt` and `pastePlainAt` (badge number).
    int number = 0;

    // A plain case; payload cases are made by the functions below.
    constexpr PanelCommand(Case plain) : commandCase(plain) { }

    static PanelCommand move(FocusMove to) { return withMove(Case::move, to); }
    static PanelCommand extend(FocusMove to) { return withMove(Case::extend, to); }
    static PanelCommand moveVisual(VisualDirection to, ui::LayoutDirection in) { return withDirection(Case::moveVisual, to, in); }
    static PanelCommand extendVisual(VisualDirection to, ui::LayoutDirection in) { return withDirection(Case::extendVisual, to, in); }
    static PanelCommand page(bool forward) { return withFlag(Case::page, forward); }
    static PanelCommand dayOrMove(bool forward) { return withFlag(Case::dayOrMove, forward); }
    static PanelCommand moveToEnd(bool top) { return withFlag(Case::moveToEnd, top); }
    static PanelCommand cycleScope(bool forward) { return withFlag(Case::cycleScope, forward); }
    static PanelCommand cycleShape(bool forward) { return withFlag(Case::cycleShape, forward); }
    static PanelCommand selectScope(int scope) { return withNumber(Case::selectScope, scope); }
    static PanelCommand pasteAt(int badge) { return withNumber(Case::pasteAt, badge); }
    static PanelCommand pastePlainAt(int badge) { return withNumber(Case::pastePlainAt, badge); }

    bool operator==(const PanelCommand&) const = default;

private:
    static PanelCommand withMove(Case commandCase, FocusMove to);
    static PanelCommand withDirection(Case commandCase, VisualDirection to, ui::LayoutDirection in);
    static PanelCommand withFlag(Case commandCase, bool flag);
    static PanelCommand withNumber(Case commandCase, int number);
};

// The command a rebindable key yields; none for `split`, whose binding is passed over.
std::optional<PanelCommand> panelCommand(CommandID id);

} // namespace tavlo
