// How the `tavlo` tool shows an answer or a failure, and the exit status that goes with it.
//
// Text answers are printed as they came (a line end is added only on a terminal); clips one line
// each: identifier, kind and text (the title when the clip has one) separated by tabs, with line
// breaks and other control characters shown as spaces, and "(sensitive)" for a sensitive clip;
// pinboards one line each: identifier, clip count and name. Bytes of stored content go to standard
// output unchanged, as they arrive when the content streams. Refusals and failures go to standard
// error.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "TavloIPC/IPCError.h"
#include "TavloIPC/IPCResponse.h"
#include "TavloTool/ToolStream.h"

#include <filesystem>
#include <cstdint>
#include <span>
#include <vector>

namespace tavlo {

enum class ToolExitStatus {
    done = 0,
    refused = 1, // an error answer
    usage = 2,
    notRunning = 3,
    transportFailed = 4,
    // The answer "automation.copy_held": not refused, nor stored yet; the copy is held in memory
    // until the library can store it, and sending it again would make a second.
    held = 5,
};

class ToolOutput {
public:
    ToolOutput(ToolStream& output, ToolStream& errors, bool outputIsTerminal)
        : output_(output), errors_(errors), outputIsTerminal_(outputIsTerminal)
    {
    }

    ToolExitStatus show(const IPCResponse& response);
    // Writes the bytes of a streamed content as they arrive; show() then ends a streamed text as
    // it ends a text answer.
    void writeStreamed(std::span<const std::uint8_t> bytes);
    // What went wrong on the way, in words that say what to do.
    ToolExitStatus show(const IPCError& error, const std::vector<std::filesystem::path>& sockets, Duration timeout);

private:
    void printText(const std::string& text);
    void endTextLine(char last);

    ToolStream& output_;
    ToolStream& errors_;
    bool outputIsTerminal_;
    char lastStreamed_ = '\n';
};

} // namespace tavlo
