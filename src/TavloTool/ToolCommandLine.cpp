/*
 * Turns the tool's arguments into a ToolInvocation, going through them once from left to right.
 * parse() takes the leading options and the command's name, then request() picks the command and
 * lets a helper read what belongs to it. They share one Arguments cursor, so whatever one step
 * takes is gone for the next, and the order of the calls decides what each argument means.
 * Anything unusable leaves as a ToolUsageError, so no half-filled request is returned.
 */
#include "TavloTool/ToolCommandLine.h"

#include "Platform/Files/FileDescriptor.h"
#include "TavloIPC/IPCRequestBounds.h"
#include "TavloIPC/UnixSocket.h"
#include "TavloSupport/DecimalInteger.h"
#include "TavloSupport/UUID.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <iterator>

namespace tavlo {

namespace {

using R = IPCRequest;

// The limits and defaults quoted here are plain text, while the parser takes most limits from
// IPCRequestBounds and its defaults from the code. A change to one needs the same change in the
// other.
constexpr std::string_view usageText = R"(Usage: tavlo [--data-dir FOLDER] [--timeout SECONDS] COMMAND [ARGUMENTS]

Drives the running Tavlo. Sensitive clips are listed without their text and never pasted or shown.

Commands:
  ping                       check that Tavlo is running
  paste [N | CLIP] [--shape SHAPE] [--transform ID]...
                             paste the Nth newest clip that is not sensitive (1 by default, at
                             most 1000) or the clip with that identifier; SHAPE is original,
                             plainText, markdown, html, codeBlock, quote, titledLink or file
  push [TEXT...]             make a clip of the words, or of standard input without any
  pop                        print the newest plain clip's text and delete the clip
  queue add TEXT...          add the texts to the paste queue
  queue next                 paste the next entry of the paste queue
  queue clear                empty the paste queue
  pause [MINUTES]            pause capture for 1 to 1440 minutes, or until resumed
  resume                     resume capture
  open [QUERY...]            open the panel, searching for the query
  delete CLIP...             delete the clips
  clear-history              erase the history
  history [--limit N] [--board BOARD] [--since TIME] [QUERY...]
                             list the newest clips (20 by default, at most 10000), or the clips
                             the query finds;
                             TIME is YYYY-MM-DD, YYYY-MM-DDTHH:MM[:SS] (local time) or
                             milliseconds since 1970
  clip N | CLIP              show the Nth newest clip (N at most 10000) or the clip with that
                             identifier
  content CLIP               print the clip's text, or write the bytes of its first stored format
  pinboards                  list the pinboards and the number of their clips
  doctor                     print Tavlo's diagnostics report
  shortcut ACTION            do what the global shortcut of ACTION does (skipInQueue,
                             toggleQueueCollect, captureSelection, ...): for a compositor's
                             binding, where Tavlo's own shortcuts see no keys

Options:
  --help                     print this text
  --data-dir FOLDER          talk to the Tavlo running with this data folder
  --timeout SECONDS          how long to wait for an answer (10 by default)

Each clip is printed on one line: its identifier, kind and text, separated by tabs.

Exit status: 0 done, 1 Tavlo refused the request (its code and message go to standard error),
2 usage error, 3 Tavlo is not running, 4 the request could not be sent or answered, 5 Tavlo
holds the pushed text in memory until its library can store it again (automation.copy_held):
it is stored by itself then, so do not send it again.
)";

// The arguments still to read.
class Arguments {
public:
    // Keeps iterators only, so the vector they come from must outlive this object and stay
    // unchanged.
    Arguments(std::vector<std::string>::const_iterator begin, std::vector<std::string>::const_iterator end) : next_(begin), end_(end) { }

    bool empty() const { return next_ == end_; }
    // Must not be called at the end, where there is nothing to dereference; parse() asks empty()
    // first.
    const std::string& peek() const { return *next_; }
    // `what` completes the message: take("command") at the end gives "missing command".
    std::string take(std::string_view what)
    {
        if (empty())
            throw ToolUsageError("missing " + std::string(what));
        return *next_++;
    }
    // Takes options along with words, so "push --help" pushes the text "--help".
    std::vector<std::string> rest()
    {
        std::vector<std::string> taken(next_, end_);
        next_ = end_;
        return taken;
    }
    // Called once a command has read its own arguments; a leftover is refused rather than ignored,
    // so "ping now" is a usage error.
    void expectEnd(std::string_view command) const
    {
        if (!empty())
            throw ToolUsageError("unexpected argument \"" + *next_ + "\" for " + std::string(command));
    }

private:
    std::vector<std::string>::const_iterator next_;
    std::vector<std::string>::const_iterator end_;
};

// A whole number from `lowest` to `highest`; `what` names it in the refusal.
std::int64_t integer(const std::string& text, std::string_view what, std::int64_t lowest, std::int64_t highest)
{
    // Both ends belong to the range, and text that is no number gets the same refusal as a number
    // outside it.
    const std::optional<std::int64_t> value = decimalInteger(text);
    if (value && *value >= lowest && *value <= highest)
        return *value;
    throw ToolUsageError(std::string(what) + " must be a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest)
                         + ", not \"" + text + "\"");
}

ClipID clipID(const std::string& text)
{
    if (std::optional<UUID> uuid = UUID::parse(text))
        return ClipID(*uuid);
    throw ToolUsageError("\"" + text + "\" is not a clip identifier (8-4-4-4-12 hexadecimal digits)");
}

std::string joined(const std::vector<std::string>& words)
{
    std::string text;
    // The space goes before every word but the first: "a" and "b" give "a b". No words give an
    // empty text.
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

// A position among the newest clips, from 1 to `deepest`, or a clip identifier.
std::pair<std::optional<std::int64_t>, std::optional<ClipID>> positionOrClip(const std::string& text, std::int64_t deepest)
{
    if (!text.empty() && text.find_first_not_of("+-0123456789") == std::string::npos)
        return {integer(text, "the clip's position", 1, deepest), std::nullopt};
    return {std::nullopt, clipID(text)};
}

// Milliseconds since 1970, or a date with an optional time of day in local time.
Timestamp moment(const std::string& text)
{
    // Tried before the dates, so a bare "2024" means 2024 milliseconds after the start of 1970,
    // not the year.
    if (std::optional<std::int64_t> milliseconds = decimalInteger(text))
        return Timestamp(*milliseconds);
    // A format counts only if it uses up the whole text. "2024-05-01T10:30" fails the first for
    // want of seconds and fits the second; the last would stop at the "T" and be passed over.
    for (const char* format : {"%Y-%m-%dT%H:%M:%S", "%Y-%m-%dT%H:%M", "%Y-%m-%d %H:%M:%S", "%Y-%m-%d %H:%M", "%Y-%m-%d"}) {
        // Cleared for each format, so fields filled by a failed attempt do not carry over, and a
        // date without a time means midnight.
        std::tm parts{};
        const char* end = ::strptime(text.c_str(), format, &parts);
        if (end == nullptr || *end != '\0')
            continue;
        // A negative value lets mktime find out whether daylight saving time holds on that date.
        // Zero would claim standard time and move summer times by the offset.
        parts.tm_isdst = -1;
        const std::time_t seconds = std::mktime(&parts);
        if (seconds != -1)
            return Timestamp(static_cast<std::int64_t>(seconds) * 1000);
    }
    throw ToolUsageError("\"" + text + "\" is not a time: use YYYY-MM-DD, YYYY-MM-DDTHH:MM or milliseconds since 1970");
}

Duration seconds(const std::string& text)
{
    std::size_t used = 0;
    // Starts out of range for the sake of empty text: there `used` and the size are both 0, and
    // only the negative value gets it refused.
    double value = -1;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // std::stod stops at the first character it cannot use, so "10s" gives 10 with `used` at 2 of
    // 3 and is refused here. It also accepts "inf" and "nan", which the finite check turns away.
    if (used != text.size() || !std::isfinite(value) || value < 0 || value > 86'400)
        throw ToolUsageError("--timeout takes a number of seconds from 0 to 86400, not \"" + text + "\"");
    return Duration::secondsDouble(value);
}

R::Paste paste(Arguments& arguments)
{
    // The newest clip is the default; it stays in force when only a shape or transforms are given.
    R::Paste paste{.index = 1};
    while (!arguments.empty()) {
        const std::string argument = arguments.take("argument");
        if (argument == "--shape") {
            const std::string shape = arguments.take("shape after --shape");
            paste.shape = fromRawValue<PasteShape>(shape);
            if (!paste.shape)
                throw ToolUsageError("unknown shape \"" + shape + "\"");
        } else if (argument == "--transform") {
            paste.transforms.push_back(TransformID{arguments.take("transform after --transform")});
        } else {
            // Sets both fields at once, so a clip identifier also clears the default index of 1,
            // and the last position or identifier given wins.
            std::tie(paste.index, paste.clip) = positionOrClip(argument, IPCRequestBounds::deepestPasteIndex);
        }
    }
    return paste;
}

// Options and query words may be mixed in any order: "--limit 5 red --board B shoes" searches for
// "red shoes". An argument that is none of the three options counts as a word, and a repeated
// option replaces its earlier value.
R::History history(Arguments& arguments)
{
    IPCHistoryQuery query{.limit = 20};
    std::vector<std::string> words;
    while (!arguments.empty()) {
        const std::string argument = arguments.take("argument");
        if (argument == "--limit")
            query.limit = integer(arguments.take("number after --limit"), "--limit", 1, IPCRequestBounds::mostListedClips);
        else if (argument == "--board")
            query.board = arguments.take("pinboard after --board");
        else if (argument == "--since")
            query.since = moment(arguments.take("time after --since"));
        else
            words.push_back(argument);
    }
    // Without words the query's text stays unset, which asks for a plain listing rather than a
    // search for an empty text.
    if (!words.empty())
        query.text = joined(words);
    return R::History{std::move(query)};
}

// The text to push: the words, or everything on standard input, which must fit one frame.
std::string pushedText(Arguments& arguments, int input)
{
    if (!arguments.empty())
        return joined(arguments.rest());
    // The limit stops the reading of an endless or huge input. A failure leaves its reason in
    // errno, which has to be looked at before another call can change it; EFBIG gets a message of
    // its own.
    const std::optional<std::vector<std::uint8_t>> bytes = readAll(input, UnixSocket::maximumFrameBytes);
    if (!bytes && errno == EFBIG)
        throw ToolUsageError("the text on standard input is larger than the 16 MiB a request can carry");
    if (!bytes)
        throw ToolUsageError(std::string("could not read the text on standard input: ") + std::strerror(errno));
    return std::string(bytes->begin(), bytes->end());
}

IPCRequest request(const std::string& command, Arguments& arguments, int input)
{
    // For commands with a fixed number of arguments. The value passed in is built before this body
    // runs, so a take() inside it has already happened when expectEnd() looks for leftovers.
    // Commands that read to the end of the line do without it.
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
        const std::string action = arguments.take("queue action (add, next or clear)");
        if (action == "add")
            return {R::QueueAdd{arguments.rest()}};
        if (action == "next")
            return done(R::QueueNext{});
        if (action == "clear")
            return done(R::QueueClear{});
        throw ToolUsageError("unknown queue action \"" + action + "\" (add, next or clear)");
    }
    if (command == "pause") {
        std::optional<std::int64_t> seconds;
        if (!arguments.empty()) {
            // The request carries seconds: "pause 5" sends 300. Without an argument the value
            // stays unset, which is a pause until resumed.
            seconds = 60
                * integer(arguments.take("minutes"), "the pause in minutes", IPCRequestBounds::fewestPauseMinutes,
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
        // Every identifier is checked before the request exists, so one bad identifier means that
        // none of the clips is deleted.
        for (const std::string& text : arguments.rest())
            clips.push_back(clipID(text));
        if (clips.empty())
            throw ToolUsageError("missing clip identifier for delete");
        return {R::Delete{std::move(clips)}};
    }
    if (command == "clear-history")
        return done(R::ClearHistory{});
    if (command == "history")
        return {history(arguments)};
    if (command == "clip") {
        // Exactly one of the two is set, and the request passes both on as they are.
        auto [index, id] = positionOrClip(arguments.take("clip position or identifier"), IPCRequestBounds::mostListedClips);
        return done(R::Clip{.index = index, .id = id});
    }
    if (command == "content")
        return done(R::Content{.clip = clipID(arguments.take("clip identifier")), .streams = true});
    if (command == "pinboards")
        return done(R::Pinboards{});
    if (command == "doctor")
        return done(R::Doctor{});
    if (command == "shortcut")
        return done(R::Shortcut{arguments.take("shortcut action")});
    throw ToolUsageError("unknown command \"" + command + "\"");
}

} // namespace

ToolInvocation ToolCommandLine::parse(const std::vector<std::string>& arguments, int input)
{
    ToolInvocation invocation;
    Arguments remaining(arguments.begin(), arguments.end());
    // Only options ahead of the command are read here; from the first argument without "--" on,
    // everything belongs to the command.
    while (!remaining.empty() && remaining.peek().starts_with("--")) {
        const std::string option = remaining.take("option");
        // Returns without a request, which stands for help, and leaves the arguments after it
        // unread.
        if (option == "--help")
            return invocation;
        // A relative folder is resolved against the current directory now, so the stored path no
        // longer depends on it.
        if (option == "--data-dir")
            invocation.dataFolder = std::filesystem::absolute(remaining.take("folder after --data-dir"));
        else if (option == "--timeout")
            invocation.timeout = seconds(remaining.take("seconds after --timeout"));
        else
            throw ToolUsageError("unknown option \"" + option + "\"");
    }
    // Without anything to do, the tool says what it can do.
    if (arguments.empty())
        return invocation;
    // Options alone do not bring up the help: "--timeout 5" without a command ends here as
    // "missing command".
    const std::string command = remaining.take("command");
    if (command == "help")
        return invocation;
    invocation.request = request(command, remaining, input);
    return invocation;
}

std::string_view ToolCommandLine::usage()
{
    return usageText;
}

} // namespace tavlo
