// An object text editor over plain runs, for owners tested without Qt: one element per UTF-16
// unit or object, a selection, and records of the menus it opened. User actions (`type`, `paste`,
// `bringIn`, `backspace`) go through the delegate as the hosted widget's do.
#pragma once

#include "Platform/Text/UTF16.h"
#include "Platform/UI/ObjectTextEditor.h"

#include <algorithm>
#include <variant>

namespace tavlo::testing {

// The text is a flat list in which an object takes one place, like a UTF-16 unit, so positions and
// ranges are indexes into it. Edits meet in splice(), which moves the caret and tells the
// delegate. setRuns() and redrawObjects() change the content without calling the delegate.
class RunsTextEditor final : public ui::ObjectTextEditor {
public:
    // Keeps the callback, so a test can choose an item later by calling `picked` with its index.
    struct Menu {
        ui::Point point;
        std::vector<std::string> titles;
        std::function<void(std::size_t)> picked;
    };

    ui::ObjectTextEditorDelegate delegate;
    std::vector<Menu> menus;
    bool focused = true;
    bool rightAligned = false;
    ui::TextViewStyle typingStyle;
    // Counts whole-text replacements through setRuns(); replace() does not add to it.
    int setRunsCount = 0;

    void setDelegate(ui::ObjectTextEditorDelegate newDelegate) override { delegate = std::move(newDelegate); }
    std::size_t length() const override { return units_.size(); }

    // Neighbouring units come back as one text run and each object as a run of its own, so text
    // set as "ab" and "c" reads back as "abc".
    std::vector<ui::TextViewRun> runs(ui::TextViewRange range) const override
    {
        std::vector<ui::TextViewRun> result;
        std::u16string text;
        // Ends the text run gathered so far. The empty check keeps blank runs from appearing
        // before, between or after objects.
        const auto flush = [&] {
            if (text.empty())
                return;
            std::vector<std::uint8_t> bytes;
            for (char16_t unit : text) {
                // Low byte first, to match the little-endian decoding below.
                bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
                bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
            }
            result.emplace_back(decodedUTF16(bytes, ByteOrder::littleEndian).value_or(""));
            text.clear();
        };
        // The end is clipped to the text, so a range reaching past it gives what is there.
        for (std::size_t index = range.location; index < std::min(range.end(), units_.size()); ++index) {
            if (const auto* unit = std::get_if<char16_t>(&units_[index])) {
                text += *unit;
                continue;
            }
            flush();
            result.emplace_back(std::get<ui::TextObject>(units_[index]));
        }
        // Text after the last object would be lost without this.
        flush();
        return result;
    }

    void setRuns(const std::vector<ui::TextViewRun>& runs) override
    {
        ++setRunsCount;
        units_ = unitsOf(runs);
        // Uses the new length, so it has to follow the assignment above. A caret at 8 moves to 5
        // when the new text has 5 units, and any selected length is dropped.
        selection_ = {std::min(selection_.location, units_.size()), 0};
    }

    // Returns false and leaves the text alone when the delegate refuses. The delegate is asked
    // with an empty replacement text whatever `runs` holds.
    bool replace(ui::TextViewRange range, const std::vector<ui::TextViewRun>& runs) override
    {
        if (delegate.shouldChange && !delegate.shouldChange(range, {}))
            return false;
        splice(range, runs);
        return true;
    }

    // Swaps each object for its redrawn form in the same place, so positions and the selection
    // stay valid.
    void redrawObjects(const std::function<ui::TextObject(const ui::TextObject&)>& redraw) override
    {
        for (Unit& unit : units_) {
            if (auto* object = std::get_if<ui::TextObject>(&unit))
                *object = redraw(*object);
        }
    }

    ui::TextViewRange selection() const override { return selection_; }
    // Stored as given, without clipping. The range has to lie within the text, because the next
    // edit erases exactly that range.
    void select(ui::TextViewRange range) override { selection_ = range; }
    // Lays the text out on one line with 7 points for each unit or object: position 3 gives x = 12
    // + 21 = 33.
    ui::Rect caretRect(std::size_t position) const override { return {{12 + 7.0 * static_cast<double>(position), 12}, {1, 17}}; }
    void popUpMenu(ui::Point point, const std::vector<std::string>& titles, std::function<void(std::size_t)> picked) override
    {
        menus.push_back({point, titles, std::move(picked)});
    }
    void setTypingStyle(const ui::TextViewStyle& style) override { typingStyle = style; }
    void setRightAligned(bool isRightAligned) override { rightAligned = isRightAligned; }
    void takeFocus() override { focused = true; }
    bool hasFocus() const override { return focused; }

    // The user types or pastes text over the selection.
    void type(const std::string& text)
    {
        if (delegate.shouldChange && !delegate.shouldChange(selection_, text))
            return;
        splice(selection_, {text});
    }
    // An edit the widget makes without asking: a dropped object.
    void bringIn(ui::TextObject object) { splice(selection_, {std::move(object)}); }
    void backspace()
    {
        // At the very start with nothing selected there is nothing to delete, and the delegate is
        // not asked.
        if (selection_.length == 0 && selection_.location == 0)
            return;
        // A selection is deleted whole; otherwise the one place before the caret goes, so a caret
        // at 3 gives {2, 1}.
        const ui::TextViewRange range = selection_.length > 0 ? selection_ : ui::TextViewRange{selection_.location - 1, 1};
        if (delegate.shouldChange && !delegate.shouldChange(range, {}))
            return;
        splice(range, {});
    }

private:
    using Unit = std::variant<char16_t, ui::TextObject>;

    // Flattens runs into units, the reverse of what runs() does. Empty text adds nothing.
    static std::vector<Unit> unitsOf(const std::vector<ui::TextViewRun>& runs)
    {
        std::vector<Unit> units;
        for (const ui::TextViewRun& run : runs) {
            if (const auto* object = std::get_if<ui::TextObject>(&run)) {
                units.emplace_back(*object);
                continue;
            }
            const std::vector<std::uint8_t> bytes = encodedUTF16(std::get<std::string>(run), ByteOrder::littleEndian);
            // Puts two bytes together into one unit, low byte first. The check on index + 1 keeps
            // the second read inside the buffer.
            for (std::size_t index = 0; index + 1 < bytes.size(); index += 2)
                units.emplace_back(static_cast<char16_t>(bytes[index] | (bytes[index + 1] << 8)));
        }
        return units;
    }

    // Replaces the range without asking, so callers ask shouldChange first where the edit may be
    // refused. The range must lie within the text.
    void splice(ui::TextViewRange range, const std::vector<ui::TextViewRun>& runs)
    {
        const std::vector<Unit> inserted = unitsOf(runs);
        units_.erase(units_.begin() + static_cast<std::ptrdiff_t>(range.location),
                     units_.begin() + static_cast<std::ptrdiff_t>(range.end()));
        units_.insert(units_.begin() + static_cast<std::ptrdiff_t>(range.location), inserted.begin(), inserted.end());
        // The caret goes behind what was inserted: two units put in place of {2, 3} leave it at 4.
        // It is set before didChange, so the delegate sees the finished text and selection.
        selection_ = {range.location + inserted.size(), 0};
        if (delegate.didChange)
            delegate.didChange();
    }

    std::vector<Unit> units_;
    ui::TextViewRange selection_;
};

} // namespace tavlo::testing
