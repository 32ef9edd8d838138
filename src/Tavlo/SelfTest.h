// The self-test: prints the language the texts are shown in and one sample text from every text
// table of the program, so a glance shows which are present and translated. Creates no window
// and needs no display; touches no stored data.
#pragma once

#include <ostream>

namespace tavlo::SelfTest {

// The eleven lines: "language: " and the language, then one "label: text" per table.
void write(std::ostream& output);

} // namespace tavlo::SelfTest
