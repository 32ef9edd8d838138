// Stack traces: the marker gate, header lines, the frame rules per runtime and the vote.
#include "TavloDetection/StackTrace.h"

#include <gtest/gtest.h>

namespace tavlo::StackTrace {
namespace {

TEST(StackTrace, NamesTheRuntimeThatWroteTheTrace)
{
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"Traceback (most recent call last):\n  whatever follows", "python"},
        {"  File \"app.py\", line 3, in <module>\n  File \"lib.py\", line 9, in run\nValueError: bad", "python"},
        {"panic: boom\n\ngoroutine 1 [running]:\nmain.main()", "go"},
        {"main.main()\n\t/src/main.go:12 +0x1d\nmain.run()\n\t/src/run.go:4 +0x2f", "go"},
        {"thread 'main' panicked at src/main.rs:2:5:\nboom", "rust"},
        {"Exception in thread \"main\" java.lang.Error\n    at com.example.App.run(App.java:14)\n"
         "    at com.example.App.main(App.java:5)",
         "java"},
        {"    at com.example.App.run(App.java:14)", std::nullopt}, // one frame is not enough
        {"    at java.base/jdk.internal.Reflect.invoke(Native Method)\n    at Main.kt(Main.kt:3)", "java"},
        {"TypeError: x is undefined\n    at render (/app/src/view.js:10:15)\n    at /app/src/index.js:3:1", "javascript"},
        {"app.rb:3:in `run': boom\n\tfrom app.rb:7:in `<main>'\napp.rb:9:in `x'", "ruby"},
        {"0   libswiftCore.dylib   0x00000001a2b3c4d5 swift_crash + 20\n"
         "1   MyApp                0x0000000100004f00 main + 40",
         "swift"},
        {"0   libsystem_kernel.dylib 0x00000001a2b3c4d5 __pthread_kill + 8\n"
         "1   libsystem_c.dylib      0x0000000180a1b2c3 abort + 120",
         "native"},
        {"3 App 0x1 main\n4 App 0x2 main", std::nullopt}, // addresses too short
        {"1 MyApp 0x0000000100004f00 main + 40 at /src/View.swift:12\n2 Other.swift:9 at x", "swift"},
        {"the goroutine docs say nothing\nof frames at all", std::nullopt},
        {"Fatal (Native Method) reached\nagain (Native Method)", std::nullopt},
        {"No markers in this text at all", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(language(text), expected);
    }
}

// Two languages with equal frame counts: the one named first among the result words wins.
TEST(StackTrace, BreaksATieByTheOrderOfTheLanguages)
{
    const std::string java = "    at A.b(A.java:1)\n    at A.c(A.java:2)\n";
    const std::string go = "main.x()\n\t/a.go:1 +0x1\nmain.y()\n\t/b.go:2 +0x2\n";
    EXPECT_EQ(language(java + go), "go");
    EXPECT_EQ(language(go + java), "go");
}

} // namespace
} // namespace tavlo::StackTrace
