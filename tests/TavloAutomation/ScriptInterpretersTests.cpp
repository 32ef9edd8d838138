/*
 * Checks which program names count as script interpreters: a known name, alone or followed by its
 * version, does.
 */
#include "TavloAutomation/ScriptInterpreters.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(ScriptInterpreters, ShellsAndInterpretersAreKnownWithOrWithoutTheirVersion)
{
    for (const char* interpreter :
         {"python3", "python3.11", "python", "perl", "perl5.36", "bash", "sh", "node", "lua5.4", "tclsh8.6", "gjs"})
        EXPECT_TRUE(ScriptInterpreters::isInterpreter(interpreter)) << interpreter;
    // "bashbug" and "nodes" begin with known names, so comparing only the beginning would not do.
    for (const char* program : {"gdbus", "tavlo", "firefox-esr", "python3-config", "shred", "bashbug", "nodes", ""})
        EXPECT_FALSE(ScriptInterpreters::isInterpreter(program)) << program;
}

} // namespace
} // namespace tavlo
