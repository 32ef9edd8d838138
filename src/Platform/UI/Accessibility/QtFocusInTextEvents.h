// Qt hands a widget the keyboard in two steps: it delivers the widget's focus-in event, on which a
// line edit moves its caret (to the end of its text, or over all of it on Tab) and says so to
// assistive technologies, and only then tells them of the focus. A screen reader told of a caret in
// an object that is not its focus yet takes that object as its focus without a word (Orca's caret
// handler does), and the focus event that follows finds the focus it already has and says nothing:
// Tab into a text field would be heard as silence.
//
// The caret a widget takes as it gains the focus is part of gaining it, and a screen reader reads
// it from the field once it speaks the focus: from a widget's focus-in until Qt has made it the
// focus widget, that widget's caret and selection events are held back from the bridge. Every text
// field and editor of the application gains the focus this way, hosted in a view or not.
#pragma once

namespace tavlo::ui {

// Once per application, after the QApplication is made; main thread only.
void holdBackTextEventsOfFocusIn();

} // namespace tavlo::ui
