// A hosted rich-text editor (a QTextEdit in the shape of every hosted editor, HostedTextEditing.h)
// whose text holds objects, offered to its owner through the Qt-free ObjectTextEditor. Objects are
// U+FFFC characters drawn through a QTextObjectInterface at their image's point size, lowered by
// their baseline offset, with their tooltip under the pointer.
//
// The owner is made once per widget (`makeOwner`, given the editor to wire) and lives as long as
// the widget; `update` brings it in line with the view's latest value after every layout. The
// document has a 12-point margin all round and wraps at the view's width; the view takes what it
// is offered.
#pragma once

#include "Platform/UI/EnvironmentValues.h"
#include "Platform/UI/ObjectTextEditor.h"
#include "Platform/UI/View.h"

#include <functional>
#include <memory>
#include <string>

namespace tavlo::ui {

struct ObjectTextViewConfiguration {
    std::function<std::shared_ptr<void>(ObjectTextEditor& editor)> makeOwner;
    std::function<void(void* owner, ObjectTextEditor& editor, const EnvironmentValues& environment)> update;
    std::string accessibilityLabel;
};

View ObjectTextView(ObjectTextViewConfiguration configuration);

} // namespace tavlo::ui
