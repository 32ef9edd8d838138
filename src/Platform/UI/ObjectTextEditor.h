// The Qt-free face of a hosted rich-text editor whose text holds objects: what its owner reads and
// changes, and what the editor asks and tells its owner. The hosted widget (ObjectTextView.h) is
// the one implementation on screen; owners are tested over a plain implementation of runs.
//
// The content is a list of runs: text, and objects. An object is one U+FFFC character drawn as
// its image (at the image's point size, lowered by `baselineOffset` below the text's baseline),
// with a tooltip and an opaque payload only its owner reads; an object the editor brought in by
// itself (an image dropped in) has no payload. Every run takes the typing style that holds when
// it goes in. Positions and lengths count UTF-16 code units, as the widget's cursor does; an
// object counts one.
//
// Every insertion the user makes (keys, input-method commits, paste) first goes to `shouldChange`
// with the range it replaces and the text; a refusal leaves the text alone. Paste takes plain text
// only; copy writes what `copiedText` makes of the selected runs. `replace` asks `shouldChange`
// with no text, and both it and the user's edits then call `didChange`; `setRuns` replaces the
// whole content without asking or telling anyone; `redrawObjects` gives the objects new images
// and leaves the text, the selection and the undo history alone. Undo is on. The caret takes the
// accent colour, as in every hosted editor.
#pragma once

#include "Platform/UI/Drawing/Color.h"
#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Input/KeyPress.h"
#include "Platform/UI/Text/Font.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavlo::ui {

// What an owner attaches to an object; the editor never looks inside.
class TextObjectPayload {
public:
    virtual ~TextObjectPayload() = default;
};

struct TextObject {
    std::shared_ptr<const TextObjectPayload> payload;
    std::optional<Image> image;
    // The size the image is drawn at, in points.
    Size size;
    double baselineOffset = 0;
    std::string tooltip;
};

// Text (UTF-8) or one object.
using TextViewRun = std::variant<std::string, TextObject>;

struct TextViewRange {
    std::size_t location = 0;
    std::size_t length = 0;

    std::size_t end() const { return location + length; }
    bool operator==(const TextViewRange&) const = default;
};

struct TextViewStyle {
    Font font;
    Color color;
    // Every line exactly this high; 0 leaves the font's own height.
    double lineHeight = 0;
    double kern = 0;

    bool operator==(const TextViewStyle&) const = default;
};

struct ObjectTextEditorDelegate {
    // A user's insertion of `text` over `range`; an empty text for a change `replace` makes.
    std::function<bool(TextViewRange range, std::string_view text)> shouldChange;
    std::function<void()> didChange;
    // A click on the object at that position.
    std::function<void(std::size_t position)> clickedObject;
    // A key with Ctrl, Alt or Super, before the editor's own bindings; true consumes it.
    std::function<bool(const KeyPress& press)> keyEquivalent;
    // The text a copy or drag of these runs writes.
    std::function<std::string(const std::vector<TextViewRun>& runs)> copiedText;
};

class ObjectTextEditor {
public:
    virtual ~ObjectTextEditor() = default;

    virtual void setDelegate(ObjectTextEditorDelegate delegate) = 0;

    virtual std::size_t length() const = 0;
    virtual std::vector<TextViewRun> runs(TextViewRange range) const = 0;
    virtual void setRuns(const std::vector<TextViewRun>& runs) = 0;
    // False, and nothing changes, when `shouldChange` refuses.
    virtual bool replace(TextViewRange range, const std::vector<TextViewRun>& runs) = 0;
    // Replaces every object the editor holds, those undo may bring back too, by what `redraw`
    // makes of it; neither asks nor tells. Only a change of an object's size lays the text out again.
    virtual void redrawObjects(const std::function<TextObject(const TextObject&)>& redraw) = 0;

    virtual TextViewRange selection() const = 0;
    virtual void select(TextViewRange range) = 0;
    // The caret's rectangle in front of that position, in the editor's own coordinates (y down).
    virtual Rect caretRect(std::size_t position) const = 0;
    // Opens a menu of these titles with its top-left corner at that point; `picked` gets the index.
    virtual void popUpMenu(Point point, const std::vector<std::string>& titles, std::function<void(std::size_t)> picked) = 0;

    virtual void setTypingStyle(const TextViewStyle& style) = 0;
    // Right-aligned, or aligned as each paragraph's own direction says.
    virtual void setRightAligned(bool isRightAligned) = 0;
    virtual void takeFocus() = 0;
    virtual bool hasFocus() const = 0;

    std::vector<TextViewRun> allRuns() const { return runs({0, length()}); }
};

// The UTF-16 length of a run of UTF-8 text.
std::size_t utf16Length(std::string_view text);

} // namespace tavlo::ui
