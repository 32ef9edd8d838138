// The detail of a JSON document whose root is an object or an array: one row per visible member,
// indented 14 points a level, a chevron on every object and array (turned down while open), the key
// and the value in short, syntax coloured, in a padded well that scrolls along both axes and reads
// left to right in every locale. The root starts open. A click on a chevron opens or closes its
// member; a click into the outline gives it the keyboard, and then the arrows move a row cursor
// (Down, Up), open the cursor's member (Right) and close it or step to its parent (Left).
//
// The open members are kept by path ("/key/child"), so closing a member keeps its open descendants
// for when it opens again; members with equal paths open and close together. The cursor is an
// index into the visible rows and may point past the last one after a member closes.
#pragma once

#include "TavloPreviews/JSONNode.h"

#include "Platform/UI/View.h"

#include <set>
#include <string>
#include <vector>

namespace tavlo {

struct JSONOutline {
    static constexpr double indentPerLevel = 14;
    static constexpr double rowHeight = 22;

    struct Row {
        std::string id;
        int depth = 0;
        previews::JSONMember member;

        bool operator==(const Row&) const = default;
    };

    // What the keyboard moves: the open members and the cursor row.
    struct Navigation {
        std::set<std::string> expanded{""};
        int cursor = 0;

        // Each says whether it handled the key (Right and Left pass it on when the cursor is on no row).
        bool moveDown(const std::vector<Row>& rows);
        bool moveUp();
        bool expandAtCursor(const std::vector<Row>& rows);
        bool collapseOrParent(const std::vector<Row>& rows);
        void toggle(const std::string& id);

        bool operator==(const Navigation&) const = default;
    };

    previews::JSONNode root;

    // The open members in document order, each followed by its own visible descendants; a root
    // without members is one row of its own under an empty key.
    static std::vector<Row> visibleRows(const previews::JSONNode& root, const std::set<std::string>& expanded);

    ui::View body(ui::Context& context) const;

    bool operator==(const JSONOutline&) const = default;
};

} // namespace tavlo
