// The programs that run other programs' scripts: the shells and the interpreters of scripting
// languages. A D-Bus caller is known by the file its process runs, so every script one of them
// runs is the same caller: allowing "python3" allows any python3 program.
#pragma once

#include <string_view>

namespace tavlo::ScriptInterpreters {

// Whether an executable's file name ("python3.11", "bash") names a shell or a script interpreter;
// version suffixes are allowed after the name.
bool isInterpreter(std::string_view fileName);

} // namespace tavlo::ScriptInterpreters
