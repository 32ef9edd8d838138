# Reads the panel of tavlo-app on the accessibility bus as a screen reader would, retrying until
# what argv[1] names shows or 30 s pass, and writes it to the file named last:
# - "peek": a container named "Recent clips" with a selected tile; writes "selected: " and the
#   spoken names of the selected tiles;
# - "rows N": the list named "Clips" with exactly N rows (argv[2]); writes their spoken names, one
#   a line, top to bottom.
# - "cards N": the same for the shelf's cards, left to right, each line "name|x y" with the
#   centre of the card on the screen.
# - "layout N shelf|palette TEXT": the N clip rows (list items) whose names hold TEXT (argv[4]) side by side
#   (the shelf) or one above the other (the palette), as argv[3] names; writes that name.
# On a time-out it writes "not found" and every element it saw, for the test's message. Elements
# come and go while the panel opens; a walk that meets one already gone is tried again.
import sys

import pyatspi

from atspi_walk import descendants, read_until_found

mode, result_path = sys.argv[1], sys.argv[-1]


def read_peek(found):
    strip = next((a for a, _ in found if a.name == "Recent clips"), None)
    if strip is None:
        return None
    selected = [a.name for a, _ in descendants(strip) if a is not strip and a.getState().contains(pyatspi.STATE_SELECTED)]
    return "selected: " + " | ".join(selected) if selected else None


def clip_items(found):
    clips = next((a for a, _ in found if a.name == "Clips"), None)
    if clips is None:
        return None
    return [a for a, _ in descendants(clips) if a is not clips and a.getRoleName() == "list item"]


def read_rows(found):
    rows = clip_items(found)
    if rows is None or len(rows) != int(sys.argv[2]):
        return None
    rows.sort(key=lambda row: row.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).y)
    return "\n".join(row.name for row in rows) + "\n"


def read_cards(found):
    cards = clip_items(found)
    if cards is None or len(cards) != int(sys.argv[2]):
        return None
    boxes = [(card.name, card.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)) for card in cards]
    if any(box.width <= 0 for _, box in boxes):
        return None
    boxes.sort(key=lambda pair: pair[1].x)
    return "".join("%s|%d %d\n" % (name, box.x + box.width // 2, box.y + box.height // 2) for name, box in boxes)


def read_layout(found):
    buttons = [item for item in clip_items(found) or [] if sys.argv[4] in item.name]
    if len(buttons) != int(sys.argv[2]):
        return None
    boxes = [button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS) for button in buttons]
    if any(box.width <= 0 for box in boxes):
        return None
    side_by_side = len({box.y for box in boxes}) == 1 and len({box.x for box in boxes}) == len(boxes)
    stacked = len({box.x for box in boxes}) == 1 and len({box.y for box in boxes}) == len(boxes)
    wanted = sys.argv[3]
    return wanted if (wanted == "shelf" and side_by_side) or (wanted == "palette" and stacked) else None


readers = {"rows": read_rows, "cards": read_cards, "peek": read_peek, "layout": read_layout}
read_until_found(readers[mode], result_path)
