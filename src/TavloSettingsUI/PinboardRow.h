// One manual pinboard in the Pinboards and Snippets pane: a drag handle, its colour and icon
// menus, its name (committed on Return and when the field loses the focus), its sort menu, the
// global shortcut that opens it, up and down buttons and delete (which only asks the pane to
// confirm). The row changes nothing itself; the organization and profiles models do, and the pane
// rebuilds the rows from their lists.
//
// Reordering by drag and drop stays inside Tavlo: the drag carries a private object with the
// board's reference ("tavlo-pinboard:" and the upper-case UUID) that lists no data format, so no
// other application receives anything, and a row accepts nothing but that object. A drop onto a
// row moves the dragged board to the row's position among the other boards (the organization
// model's rule: before the target when it came from below, after it when it came from above). The
// drag offers Copy only; no drop highlight is drawn.
#pragma once

#include "TavloDesign/TavloPinboardColor.h"
#include "TavloDomain/Pinboard.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QLineEdit;
class QMimeData;

namespace tavlo::settingsui {

struct SettingsPaneEnvironment;

class PinboardRow final : public QWidget {
public:
    static constexpr std::string_view referencePrefix = "tavlo-pinboard:";

    // The drag's reference text for a board.
    static std::string reference(const PinboardID& board);
    // The board a dropped reference names; none for text without the prefix, a malformed UUID, or
    // the row's own board.
    static std::optional<PinboardID> droppedBoard(std::string_view reference, const PinboardID& own);
    // What dragging the board's row carries: its reference, in no data format at all.
    static QMimeData* dragData(const PinboardID& board);
    // The board's colour; graphite when it has none or names no colour of the palette.
    static TavloPinboardColor color(const Pinboard& board);
    // The name a commit saves: the typed text without spaces and tabs around it, unless that is
    // empty or the current name (then nothing is saved and the field shows the current name).
    static std::optional<std::string> committedName(std::string_view typed, const std::string& current);

    PinboardRow(Pinboard board, int index, int count, std::function<void()> deleteAction, const SettingsPaneEnvironment& environment,
                QWidget* parent = nullptr);
    ~PinboardRow() override;

    const Pinboard& board() const;
    QLineEdit* nameField() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace tavlo::settingsui
