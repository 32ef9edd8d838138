/*
 * Writes an answer or a transport failure to the two streams and picks the exit status. Streamed
 * content takes two steps: writeStreamed() passes on each piece and remembers its last byte, and
 * show() is called afterwards with the closing response to finish the line. Text that comes whole
 * goes through printText(), which ends in the same endTextLine().
 */
#include "TavloTool/ToolOutput.h"

#include "TavloIPC/IPCErrorCode.h"

#include <cstring>

namespace tavlo {

namespace {

// The text on one line: every control character (C0, DEL) becomes a space.
std::string oneLine(std::string_view text)
{
    std::string line(text);
    for (char& character : line) {
        // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would
        // pass for control characters; as unsigned they are 0x80 or more and stay untouched.
        const auto byte = static_cast<unsigned char>(character);
        if (byte < 0x20 || byte == 0x7F)
            character = ' ';
    }
    return line;
}

std::string clipLine(const ClipSummary& clip)
{
    // Sensitivity is tested first, so neither the title nor the preview of a sensitive clip
    // reaches the line.
    std::string shown = clip.sensitivity != Sensitivity::none ? "(sensitive)" : clip.title.value_or(clip.previewText);
    return clip.id.uuid().uuidString() + "\t" + std::string(rawValue(clip.kind)) + "\t" + oneLine(shown);
}

std::string listed(const std::vector<std::filesystem::path>& sockets)
{
    std::string text;
    for (const std::filesystem::path& socket : sockets)
        text += (text.empty() ? "" : ", ") + socket.string();
    return text.empty() ? "no usable socket path" : text;
}

// The time-out as it was given: whole seconds and up to nine decimals, without trailing zeros.
// Not through a floating-point format, whose code would bring the maths library into the tool.
std::string secondsText(Duration span)
{
    constexpr std::int64_t nanosecondsPerSecond = 1'000'000'000;
    // A nanosecond is 1,000,000,000 attoseconds, so this looks at the part below one nanosecond
    // and rounds halves up. Without it a value such as 0.3, which a double holds slightly too low,
    // could show as 0.299999999.
    const bool roundsUp = span.attosecondRemainder() % nanosecondsPerSecond >= nanosecondsPerSecond / 2;
    const std::int64_t nanoseconds = span.wholeNanoseconds() + (roundsUp ? 1 : 0);
    std::string text = std::to_string(nanoseconds / nanosecondsPerSecond);
    if (const std::int64_t fraction = nanoseconds % nanosecondsPerSecond; fraction != 0) {
        // Adding a whole second keeps the leading zeros: for 0.05 s the fraction 50000000 becomes
        // 1050000000, then "050000000" without its first digit, and "05" once the trailing zeros
        // go.
        std::string digits = std::to_string(nanosecondsPerSecond + fraction).substr(1);
        digits.erase(digits.find_last_not_of('0') + 1);
        text += "." + digits;
    }
    return text;
}

} // namespace

ToolExitStatus ToolOutput::show(const IPCResponse& response)
{
    if (const auto* text = std::get_if<IPCResponse::Text>(&response.value)) {
        printText(text->text);
    } else if (const auto* error = std::get_if<IPCResponse::Error>(&response.value)) {
        errors_ << "tavlo: " << error->message << " (" << error->code << ")\n";
        // A held copy gets its own status, so that a script does not take it for a refusal and
        // send the text again.
        return error->code == rawValue(IPCErrorCode::copyHeld) ? ToolExitStatus::held : ToolExitStatus::refused;
    } else if (const auto* clips = std::get_if<IPCResponse::Clips>(&response.value)) {
        for (const ClipSummary& clip : clips->clips)
            output_ << clipLine(clip) << '\n';
    } else if (const auto* content = std::get_if<IPCResponse::Content>(&response.value)) {
        // The bytes of a streamed text are already written, so only its line end is left to do. An
        // empty one has no last byte to judge by and gets no line end.
        if (content->content.streamed && content->content.streamed->isText && content->content.streamed->byteCount > 0)
            endTextLine(lastStreamed_);
        else if (content->content.text)
            printText(*content->content.text);
        else if (content->content.data)
            output_.write(*content->content.data);
    } else if (const auto* boards = std::get_if<IPCResponse::Pinboards>(&response.value)) {
        for (const IPCPinboard& board : boards->pinboards)
            output_ << board.board.id.uuid().uuidString() << '\t' << board.clipCount << '\t' << oneLine(board.board.name) << '\n';
    }
    // Answers with nothing to print also come here and count as done.
    output_.flush();
    return ToolExitStatus::done;
}

ToolExitStatus ToolOutput::show(const IPCError& error, const std::vector<std::filesystem::path>& sockets, Duration timeout)
{
    errors_ << "tavlo: ";
    // Only the first case has a status of its own; the others break out to the shared
    // transportFailed below.
    switch (error.errorCase()) {
    case IPCError::Case::serverNotRunning:
        errors_ << "Tavlo is not running (nothing answers at " << listed(sockets) << ").\n";
        return ToolExitStatus::notRunning;
    case IPCError::Case::socketPathTooLong:
        errors_ << "the socket path is too long for a socket address (" << error.bytes()
                << " bytes); use a data folder with a shorter path.\n";
        break;
    case IPCError::Case::peerNotSameUser:
        errors_ << "the Tavlo at " << listed(sockets) << " runs as another user; nothing was sent.\n";
        break;
    case IPCError::Case::timedOut:
        errors_ << "Tavlo did not answer within " << secondsText(timeout) << " s; try again or raise --timeout.\n";
        break;
    case IPCError::Case::connectionClosed:
        errors_ << "Tavlo closed the connection without answering; it may be busy, try again.\n";
        break;
    case IPCError::Case::messageTooLarge:
        errors_ << "the message is larger than the 16 MiB one request or answer can carry.\n";
        break;
    case IPCError::Case::malformedMessage:
        errors_ << "the answer was not understood; check that the tavlo tool matches the app version.\n";
        break;
    case IPCError::Case::system:
        errors_ << error.call() << " failed: " << std::strerror(error.errorNumber()) << ".\n";
        break;
    case IPCError::Case::addressInUse:
    case IPCError::Case::pathOccupied:
        errors_ << error.what() << "\n";
        break;
    }
    return ToolExitStatus::transportFailed;
}

void ToolOutput::writeStreamed(std::span<const std::uint8_t> bytes)
{
    // An empty piece has no last byte to read, and the one remembered from the piece before must
    // stay.
    if (bytes.empty())
        return;
    output_.write(bytes);
    lastStreamed_ = static_cast<char>(bytes.back());
}

void ToolOutput::printText(const std::string& text)
{
    output_ << text;
    if (!text.empty())
        endTextLine(text.back());
}

void ToolOutput::endTextLine(char last)
{
    if (outputIsTerminal_ && last != '\n')
        output_ << '\n';
}

} // namespace tavlo
