// What one drag carries out of a view, in the form the desktop's drag and drop (XDND) takes: one
// data object. Public representations are named by their MIME types and are what every
// application is offered; their bytes may be filled in later, while the drag lasts (a type
// declared without bytes yet answers empty data until then). Private representations are named by
// this program's own type identifiers; they never appear among the offered types, so no other
// client learns of them, and only drop targets of this process read them (DropInfo.h).
//
// Shared between the drag and the work that fills it: main executor only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::ui {

class DragContent {
public:
    // Declares a public type, or replaces its bytes; `bytes` none leaves them to be filled later.
    void setPublic(std::string mimeType, std::optional<std::string> bytes);
    void setPrivate(std::string typeName, std::string bytes);

    // In the order first declared.
    std::vector<std::string> publicTypes() const;
    std::vector<std::string> privateTypes() const;
    bool hasPublic(std::string_view mimeType) const;
    bool hasPrivate(std::string_view typeName) const;
    // A public type declared whose bytes are not filled in yet.
    bool isPending(std::string_view mimeType) const;
    // Empty while a public type's bytes are not filled in; none for a type not carried.
    std::optional<std::string> publicData(std::string_view mimeType) const;
    std::optional<std::string> privateData(std::string_view typeName) const;

private:
    struct Entry {
        std::string type;
        std::optional<std::string> bytes;
    };
    std::vector<Entry> public_;
    std::vector<Entry> private_;
};

} // namespace tavlo::ui
