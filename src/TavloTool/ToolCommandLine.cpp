#include "TavloTool/ToolCommandLine.h"

#include "Platform/Files/FileDescriptor.h"
#include "TavloIPC/IPCRequestBounds.h"
#include "TavloIPC/UnixSocket.h"
#include "TavloSupport/DecimalInteger.h"
#include "TavloSupport/UUID.h"
#include "TavloTool/ToolTexts.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <iterator>

namespace tavlo {

namespace {

using R = IPCRequest;

// The arguments still to read.
class Arguments {
public:
    Arguments(std::vector<std::string>::const_iterator begin, std::vector<std::string>::const_iterator end) : next_(begin), end_(end) { }

    bool empty() const { return next_ == end_; }
    const std::string& peek() const { return *next_; }
    // `missing` is the key of the text that says what is missing.
    std::string take(std::string_view missing)
    {
        if (empty())
            throw ToolUsageError(std::string(ToolTexts::text(missing)));
        return *next_++;
    }
    std::vector<std::string> rest()
    {
        std::vector<std::string> taken(next_, end_);
        next_ = end_;
        return taken;
    }
    void expectEnd(std::string_view command) const
    {
        if (!empty())
            throw ToolUsageError(ToolTexts::format("tool.unexpected %@ %@", {*next_, command}));
    }

private:
    std::vector<std::string>::const_iterator next_;
    std::vector<std::string>::const_iterator end_;
};

// A whole number from `lowest` to `highest`; `what` names it in the refusal.
std::int64_t integer(const std::string& text, std::string_view what, std::int64_t lowest, std::int64_t highest)
{
    const std::optional<std::int64_t> value = decimalInteger(text);
    if (value && *value >= lowest && *value <= highest)
        return *value;
    throw ToolUsageError(ToolTexts::format("tool.range %@ %@ %@ %@", {what, std::to_string(lowest), std::to_string(highest), text}));
}

ClipID clipID(const std::string& text)
{
    if (std::optional<UUID> uuid = UUID::parse(text))
        return ClipID(*uuid);
    throw ToolUsageError(ToolTexts::format("tool.notClip %@", {text}));
}

std::string joined(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

// A position among the newest clips, from 1 to `deepest`, or a clip identifier.
std::pair<std::optional<std::int64_t>, std::optional<ClipID>> positionOrClip(const std::string& text, std::int64_t deepest)
{
    if (!text.empty() && text.find_first_not_of("+-0123456789") == std::string::npos)
        return {integer(text, ToolTexts::text("tool.range.position"), 1, deepest), std::nullopt};
    return {std::nullopt, clipID(text)};
}

// Milliseconds since 1970, or a date with an optional time of day in local time.
Timestamp moment(const std::string& text)
{
    if (std::optional<std::int64_t> milliseconds = decimalInteger(text))
        return Timestamp(*milliseconds);
    for (const char* format : {"%Y-%m-%dT%H:%M:%S", "%Y-%m-%dT%H:%M", "%Y-%m-%d %H:%M:%S", "%Y-%m-%d %H:%M", "%Y-%m-%d"}) {
        std::tm parts{};
        const char* end = ::strptime(text.c_str(), format, &parts);
        if (end == nullptr || *end != '\0')
            continue;
        parts.tm_isdst = -1;
        const std::time_t seconds = std::mktime(&parts);
        if (seconds != -1)
            return Timestamp(static_cast<std::int64_t>(seconds) * 1000);
    }
    throw ToolUsageError(ToolTexts::format("tool.notTime %@", {text}));
}

Duration seconds(const std::string& text)
{
    std::size_t used = 0;
    double value = -1;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || !std::isfinite(value) || value < 0 || value > 86'400)
        throw ToolUsageError(ToolTexts::format("tool.timeout %@", {text}));
    return Duration::secondsDouble(value);
}

R::Paste paste(Arguments& arguments)
{
    R::Paste paste{.index = 1};
    while (!arguments.empty()) {
        const std::string argument = arguments.take("tool.missing.argument");
        if (argument == "--shape") {
            const std::string shape = arguments.take("tool.missing.shape");
            paste.shape = fromRawValue<PasteShape>(shape);
            if (!paste.shape)
                throw ToolUsageError(ToolTexts::format("tool.unknown.shape %@", {shape}));
        } else if (argument == "--transform") {
            paste.transforms.push_back(TransformID{arguments.take("tool.missing.transform")});
        } else {
            std::tie(paste.index, paste.clip) = positionOrClip(argument, IPCRequestBounds::deepestPasteIndex);
        }
    }
    return paste;
}

R::History history(Arguments& arguments)
{
    IPCHistoryQuery query{.limit = 20};
    std::vector<std::string> words;
    while (!arguments.empty()) {
        const std::string argument = arguments.take("tool.missing.argument");
        if (argument == "--limit")
            query.limit = integer(arguments.take("tool.missing.limit"), "--limit", 1, IPCRequestBounds::mostListedClips);
        else if (argument == "--board")
            query.board = arguments.take("tool.missing.board");
        else if (argument == "--since")
            query.since = moment(arguments.take("tool.missing.since"));
        else
            words.push_back(argument);
    }
    if (!words.empty())
        query.text = joined(words);
    return R::History{std::move(query)};
}

// The text to push: the words, or everything on standard input, which must fit one frame.
std::string pushedText(Arguments& arguments, int input)
{
    if (!arguments.empty())
        return joined(arguments.rest());
    const std::optional<std::vector<std::uint8_t>> bytes = readAll(input, UnixSocket::maximumFrameBytes);
    if (!bytes && errno == EFBIG)
        throw ToolUsageError(std::string(ToolTexts::text("tool.input.tooLarge")));
    if (!bytes)
        throw ToolUsageError(ToolTexts::format("tool.input.unreadable %@", {std::strerror(errno)}));
    return std::string(bytes->begin(), bytes->end());
}

IPCRequest request(const std::string& command, Arguments& arguments, int input)
{
    auto done = [&](IPCRequest::Value value) {
        arguments.expectEnd(command);
        return IPCRequest{std::move(value)};
    };
    if (command == "ping")
        return done(R::Ping{});
    if (command == "paste")
        return {paste(arguments)};
    if (command == "push")
        return {R::Push{pushedText(arguments, input)}};
    if (command == "pop")
        return done(R::Pop{});
    if (command == "queue") {
        const std::string action = arguments.take("tool.missing.queueAction");
        if (action == "add")
            return {R::QueueAdd{arguments.rest()}};
        if (action == "next")
            return done(R::QueueNext{});
        if (action == "clear")
            return done(R::QueueClear{});
        throw ToolUsageError(ToolTexts::format("tool.unknown.queueAction %@", {action}));
    }
    if (command == "pause") {
        std::optional<std::int64_t> seconds;
        if (!arguments.empty()) {
            seconds = 60
                * integer(arguments.take("tool.missing.minutes"), ToolTexts::text("tool.range.pause"), IPCRequestBounds::fewestPauseMinutes,
                          IPCRequestBounds::mostPauseMinutes);
        }
        return done(R::Pause{seconds});
    }
    if (command == "resume")
        return done(R::Resume{});
    if (command == "open") {
        std::vector<std::string> words = arguments.rest();
        return {R::OpenPanel{words.empty() ? std::nullopt : std::optional(joined(words))}};
    }
    if (command == "delete") {
        std::vector<ClipID> clips;
        for (const std::string& text : arguments.rest())
            clips.push_back(clipID(text));
        if (clips.empty())
            throw ToolUsageError(std::string(ToolTexts::text("tool.missing.deletedClip")));
        return {R::Delete{std::move(clips)}};
    }
    if (command == "clear-history")
        return done(R::ClearHistory{});
    if (command == "history")
        return {history(arguments)};
    if (command == "clip") {
        auto [index, id] = positionOrClip(arguments.take("tool.missing.clipPositionOrIdentifier"), IPCRequestBounds::mostListedClips);
        return done(R::Clip{.index = index, .id = id});
    }
    if (command == "content")
        return done(R::Content{.clip = clipID(arguments.take("tool.missing.clipIdentifier")), .streams = true});
    if (command == "pinboards")
        return done(R::Pinboards{});
    if (command == "doctor")
        return done(R::Doctor{});
    if (command == "shortcut")
        return done(R::Shortcut{arguments.take("tool.missing.shortcutAction")});
    throw ToolUsageError(ToolTexts::format("tool.unknown.command %@", {command}));
}

} // namespace

ToolInvocation ToolCommandLine::parse(const std::vector<std::string>& arguments, int input)
{
    ToolInvocation invocation;
    Arguments remaining(arguments.begin(), arguments.end());
    while (!remaining.empty() && remaining.peek().starts_with("--")) {
        const std::string option = remaining.take("tool.missing.option");
        if (option == "--help")
            return invocation;
        if (option == "--data-dir")
            invocation.dataFolder = std::filesystem::absolute(remaining.take("tool.missing.folder"));
        else if (option == "--timeout")
            invocation.timeout = seconds(remaining.take("tool.missing.seconds"));
        else
            throw ToolUsageError(ToolTexts::format("tool.unknown.option %@", {option}));
    }
    // Without anything to do, the tool says what it can do.
    if (arguments.empty())
        return invocation;
    const std::string command = remaining.take("tool.missing.command");
    if (command == "help")
        return invocation;
    invocation.request = request(command, remaining, input);
    return invocation;
}

std::string_view ToolCommandLine::usage()
{
    return ToolTexts::text("tool.usage");
}

} // namespace tavlo
