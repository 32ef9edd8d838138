/*
 * Works on modifier rows, not key codes: held and wanted keys are both looked up in the server's
 * modifier map and compared by row. One pass over the held keys decides which to lift, and a pass
 * over the wanted keys then decides which to press. The strokes in `after` are built from those
 * same two lists, so they undo what `before` did.
 */
#include "Platform/Desktop/XTestModifierPlan.h"

#include <algorithm>
#include <optional>
#include <set>

namespace tavlo {

namespace {

std::optional<int> rowOf(const KeyboardModifierState& state, std::uint32_t key)
{
    const auto found = state.rowOfKey.find(key);
    return found == state.rowOfKey.end() ? std::nullopt : std::optional<int>(found->second);
}

} // namespace

bool KeyboardModifierState::holdsModifiersBeyond(const std::vector<std::uint32_t>& wantedKeys) const
{
    std::set<int> wantedRows;
    for (const std::uint32_t key : wantedKeys)
        if (const std::optional<int> row = rowOf(*this, key))
            wantedRows.insert(*row);
    return std::ranges::any_of(heldKeys, [&](std::uint32_t key) {
        const std::optional<int> row = rowOf(*this, key);
        return row && *row != lockRow && !wantedRows.contains(*row);
    });
}

XTestModifierPlan XTestModifierPlan::make(const std::vector<std::uint32_t>& wantedKeys, const KeyboardModifierState& state)
{
    std::set<int> wantedRows;
    for (const std::uint32_t key : wantedKeys) {
        if (const std::optional<int> row = rowOf(state, key))
            wantedRows.insert(*row);
    }

    XTestModifierPlan plan;
    std::set<int> providedRows;
    std::vector<std::uint32_t> lifted;
    for (const std::uint32_t key : state.heldKeys) {
        const std::optional<int> row = rowOf(state, key);
        if (!row || *row == KeyboardModifierState::lockRow)
            continue;
        // A held key counts for its whole row, so a held right Ctrl serves a wanted left Ctrl.
        // With Ctrl (row 2) and Alt (row 3) held and Ctrl wanted, `before` is only Alt up and
        // `after` only Alt down.
        if (wantedRows.contains(*row)) {
            providedRows.insert(*row);
            continue;
        }
        plan.before.push_back({key, false});
        lifted.push_back(key);
    }

    std::vector<std::uint32_t> pressed;
    for (const std::uint32_t key : wantedKeys) {
        const std::optional<int> row = rowOf(state, key);
        // A wanted key without a row cannot be matched to a held one, so it is pressed regardless.
        if (row && providedRows.contains(*row))
            continue;
        plan.before.push_back({key, true});
        pressed.push_back(key);
    }

    // Our keys come up in the reverse of their pressing order, before the lifted ones go down
    // again.
    for (auto key = pressed.rbegin(); key != pressed.rend(); ++key)
        plan.after.push_back({*key, false});
    for (const std::uint32_t key : lifted)
        plan.after.push_back({key, true});
    return plan;
}

} // namespace tavlo
