// The programs of this build that tests run as a user would: the application, the command-line
// tool, the application's media helper, the defaults tool, the view gallery and another
// application to drag into; and the build folder they were made in.
//
// Their paths are compiled into one generated source file (see tests/TestSupport/CMakeLists.txt),
// so that no other object of the test build carries an absolute path. A suite that runs one of
// them depends on its target, so that the program is built first.
#pragma once

#include <filesystem>

namespace tavlo::testing::programs {

const std::filesystem::path& app();
const std::filesystem::path& tool();
const std::filesystem::path& mediaHelper();
const std::filesystem::path& defaults();
const std::filesystem::path& gallery();
// The drop peer of the drag-and-drop end to end (tests/Tavlo/DropPeer/DropPeer.cpp).
const std::filesystem::path& dropPeer();
// The build folder itself, above the installed programs' bin/: what `cmake --install` and CPack
// read.
const std::filesystem::path& buildTree();

} // namespace tavlo::testing::programs
