// One pass over the bytes, collecting digits and the shape of their groups, then rules on the
// shape that tell a telephone number from dates, versions and addresses.
#include "TavloDetection/PhoneHeuristics.h"

#include "Platform/Text/ASCIIBytes.h"

#include <algorithm>
#include <array>
#include <set>
#include <vector>

namespace tavlo::PhoneHeuristics {

namespace {

// Both limits are in bytes and include a leading label, because they are tested before the label
// is removed.
constexpr std::size_t shortestPhoneText = 7;
constexpr std::size_t longestPhoneText = 32;
constexpr std::size_t mostPhoneDigits = 15;
constexpr std::size_t longestGroup = 5;
constexpr std::size_t longestSecondOfTwoGroups = 8;

// No label is the beginning of another, so their order does not matter. At most one is removed.
constexpr std::array<std::string_view, 4> labels{"telefon:", "phone:", "tel:", "tel."};

bool isPhoneSeparator(char byte)
{
    return byte == ' ' || byte == '-' || byte == '.' || byte == '/';
}

// What reading the number found.
struct Shape {
    std::string digits;
    std::vector<std::size_t> groups; // lengths of the digit runs, in order
    // A set, so that a number written with full stops alone can be recognised by comparing it with
    // a one-element set.
    std::set<char> separators;
    bool hadParentheses = false;
    bool beganWithPlus = false;
};

std::optional<Shape> read(std::string_view bytes)
{
    Shape shape;
    std::size_t group = 0;
    bool parenthesisOpen = false;
    bool previousWasSeparator = false;
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        const char byte = bytes[index];
        if (ASCIIBytes::isDigit(byte)) {
            shape.digits.push_back(byte);
            ++group;
            previousWasSeparator = false;
            continue;
        }
        // Any byte that is not a digit closes the group, parentheses included: "(212) 555" gives
        // the groups 3 and 3.
        if (group > 0)
            shape.groups.push_back(group);
        group = 0;
        if (isPhoneSeparator(byte)) {
            // Two separators in a row end the reading. A parenthesis resets the flag, so the space
            // in "(212) 555" is accepted.
            if (previousWasSeparator)
                return std::nullopt;
            shape.separators.insert(byte);
            previousWasSeparator = true;
            continue;
        }
        previousWasSeparator = false;
        const bool isLast = index + 1 == bytes.size();
        if (byte == '(') {
            // At most one pair of parentheses is allowed, and it cannot open on the last byte.
            if (parenthesisOpen || shape.hadParentheses || isLast)
                return std::nullopt;
            parenthesisOpen = true;
        } else if (byte == ')') {
            if (!parenthesisOpen)
                return std::nullopt;
            parenthesisOpen = false;
            shape.hadParentheses = true;
        } else if (byte == '+' && index == 0) {
            const char next = isLast ? '\0' : bytes[index + 1];
            // A plus sign counts only as the first byte; one found later falls through to the
            // refusal at the end of this chain.
            if (!isLast && !isPhoneSeparator(next) && next != '(' && next != ')' && !ASCIIBytes::isDigit(next))
                return std::nullopt;
            shape.beganWithPlus = true;
        } else {
            return std::nullopt;
        }
    }
    if (group > 0)
        shape.groups.push_back(group);
    // An opening parenthesis without its partner is noticed only here, once all bytes have been
    // read.
    if (parenthesisOpen || shape.digits.size() < fewestDigits || shape.digits.size() > mostPhoneDigits)
        return std::nullopt;
    return shape;
}

bool isPlainRunAccepted(const Shape& shape)
{
    const std::size_t count = shape.digits.size();
    // Reading has already capped the digits at 15, so a run with a plus sign has 10 to 15. Without
    // one it must begin with 0, which keeps out ordinary long numbers and identifiers.
    if (shape.beganWithPlus)
        return count >= 10;
    return shape.digits.front() == '0' && (count == 10 || count == 11);
}

bool isGroupedAccepted(const Shape& shape)
{
    const std::vector<std::size_t>& groups = shape.groups;
    if (groups.size() < 2)
        return false;
    const bool hasLongGroup = std::ranges::any_of(groups, [](std::size_t length) { return length > longestGroup; });
    // A long group is tolerated in a two-part number such as "0212 5551234", with groups of 4 and
    // 7. In three or more parts, every group must have at most five digits.
    if (hasLongGroup && !(groups.size() == 2 && groups[1] <= longestSecondOfTwoGroups))
        return false;
    // Two bare groups are too weak a sign, so "555 1234" is refused. A plus sign, a leading 0 or
    // parentheses make up for it.
    if (groups.size() == 2 && !shape.beganWithPlus && shape.digits.front() != '0' && !shape.hadParentheses)
        return false;
    // Day, month and year in either order.
    if (groups.size() == 3 && !shape.beganWithPlus && !shape.hadParentheses
        && ((groups[0] == 4 && groups[1] <= 2 && groups[2] <= 2) || (groups[0] <= 2 && groups[1] <= 2 && groups[2] == 4)))
        return false;
    // Numbers written with full stops alone look like versions and network addresses.
    // "212.555.0100" passes through its first group of three, four groups as in an IPv4 address
    // are refused, and five or more pass.
    if (shape.separators == std::set<char>{'.'})
        return (groups.size() == 3 && groups[0] == 3) || groups.size() >= 5;
    return true;
}

} // namespace

std::optional<std::string> phoneNumber(std::string_view text)
{
    if (text.size() < shortestPhoneText || text.size() > longestPhoneText)
        return std::nullopt;
    for (std::string_view label : labels) {
        if (ASCIIBytes::startsWithIgnoringCase(text, label)) {
            text.remove_prefix(label.size());
            while (!text.empty() && text.front() == ' ')
                text.remove_prefix(1);
            break;
        }
    }
    // Removing the label and its spaces may leave nothing, so emptiness is tested before the first
    // byte is read.
    if (text.empty() || (text.front() != '(' && text.front() != '+' && !ASCIIBytes::isDigit(text.front())))
        return std::nullopt;
    const std::optional<Shape> shape = read(text);
    if (!shape)
        return std::nullopt;
    // A leading plus sign is not a separator, so "+" followed by unbroken digits still counts as a
    // plain run.
    const bool plainRun = shape->separators.empty() && !shape->hadParentheses;
    if (plainRun ? !isPlainRunAccepted(*shape) : !isGroupedAccepted(*shape))
        return std::nullopt;
    // Separators, parentheses and label are gone from the result: "Tel: +1 (212) 555-0100" becomes
    // "+12125550100".
    return (shape->beganWithPlus ? "+" : "") + shape->digits;
}

} // namespace tavlo::PhoneHeuristics
