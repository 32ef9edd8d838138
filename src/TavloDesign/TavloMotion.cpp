// The motion table.
#include "TavloDesign/TavloMotion.h"

#include <string>
#include <utility>

namespace tavlo::TavloMotion {
namespace {

using Token = TavloMotionToken;
using Reduction = TavloMotionToken::Reduction;

// Stands both as the curve of `none` and as the replacement curve of tokens whose reduction leaves
// nothing to time, such as instant, omitted or steps.
constexpr Token::None noCurve{};

// Leaves at speed and slows to a stop: the first control point sits on the start and the second,
// at (0.58, 1), flattens the end.
constexpr Token::Timing easeOut(double duration)
{
    return Token::Timing{0, 0, 0.58, 1, duration};
}

// The mirror image of `easeOut`: it starts slowly and is still moving when it ends, which suits
// things that leave.
constexpr Token::Timing easeIn(double duration)
{
    return Token::Timing{0.42, 0, 1, 1, duration};
}

// Takes the response alone, since damping and blend are fixed where the curve is turned into an
// animation.
constexpr Token::Spring spring(double response)
{
    return Token::Spring{response};
}

// The braces fill the token by position, so the arguments must stay in the order in which the
// struct declares its fields.
Token token(std::string name, Token::Curve curve, Reduction reduction, Token::Curve reducedCurve)
{
    return Token{std::move(name), std::move(curve), reduction, std::move(reducedCurve)};
}

} // namespace

// Like the other tokens, a function-local static: it is built on the first call, even when threads
// race for it, and later calls return a reference to the same object.
const Token& none()
{
    static const Token motion = token("none", noCurve, Reduction::unchanged, noCurve);
    return motion;
}

const Token& panelClose()
{
    static const Token motion = token("panelClose", easeIn(0.09), Reduction::instant, noCurve);
    return motion;
}

const Token& crossfade()
{
    static const Token motion = token("crossfade", easeOut(0.08), Reduction::unchanged, easeOut(0.08));
    return motion;
}

const Token& fadeIn()
{
    static const Token motion = token("fadeIn", easeOut(0.12), Reduction::unchanged, easeOut(0.12));
    return motion;
}

const Token& fadeOut()
{
    static const Token motion = token("fadeOut", easeIn(0.09), Reduction::unchanged, easeIn(0.09));
    return motion;
}

const Token& hover()
{
    // Keeps its timing under reduce motion because the change of elevation is still animated.
    static const Token motion = token("hover", easeOut(0.08), Reduction::shadowOnly, easeOut(0.08));
    return motion;
}

const Token& press()
{
    static const Token motion = token("press", easeOut(0.06), Reduction::omitted, noCurve);
    return motion;
}

const Token& snappy()
{
    // Under reduce motion the spring gives way to a plain timing curve, so `reduced().duration()`
    // is 0.12 instead of the response 0.16.
    static const Token motion = token("snappy", spring(0.16), Reduction::crossfadeInPlace, easeOut(0.12));
    return motion;
}

const Token& lift()
{
    static const Token motion = token("lift", spring(0.18), Reduction::crossfadeInPlace, easeOut(0.12));
    return motion;
}

const Token& liftClose()
{
    static const Token motion = token("liftClose", spring(0.15), Reduction::crossfadeInPlace, easeIn(0.1));
    return motion;
}

const Token& settle()
{
    static const Token motion = token("settle", spring(0.18), Reduction::instant, noCurve);
    return motion;
}

const Token& arrive()
{
    // This response equals `maximumDuration`; a larger one would make that constant untrue.
    static const Token motion = token("arrive", spring(0.2), Reduction::crossfadeInPlace, easeOut(0.08));
    return motion;
}

const Token& collapse()
{
    static const Token motion = token("collapse", spring(0.16), Reduction::crossfadeInPlace, easeOut(0.08));
    return motion;
}

const Token& travel()
{
    static const Token motion = token("travel", easeIn(0.16), Reduction::flash, easeOut(0.12));
    return motion;
}

const Token& depart()
{
    // Written out because its first control point is 0.4, not the 0.42 that `easeIn` uses.
    static const Token motion = token("depart", Token::Timing{0.4, 0, 1, 1, 0.18}, Reduction::omitted, noCurve);
    return motion;
}

const Token& hudIn()
{
    static const Token motion = token("hudIn", spring(0.15), Reduction::crossfadeInPlace, easeOut(0.12));
    return motion;
}

const Token& hudOut()
{
    static const Token motion = token("hudOut", easeIn(0.1), Reduction::unchanged, easeIn(0.1));
    return motion;
}

const Token& digitRoll()
{
    static const Token motion = token("digitRoll", easeOut(0.12), Reduction::instant, noCurve);
    return motion;
}

const Token& shake()
{
    // The offsets begin and end at 0, so the shaken view comes back to its place. `animation()`
    // gives none for these keyframes, but `animation(true)` gives the 0.12 ease-out of the flash.
    static const Token motion = token("shake", Token::Keyframes{{0, -4, 4, -4, 4, -2, 0}, 0.2}, Reduction::flash, easeOut(0.12));
    return motion;
}

const Token& countdown()
{
    // Neither curve has a length, so `duration()` is 0 and `animation()` gives none with or
    // without reduce motion.
    static const Token motion = token("countdown", Token::Continuous{}, Reduction::steps, noCurve);
    return motion;
}

const std::vector<Token>& all()
{
    // Holds copies, made by calling each function once. The list is kept by hand, so a new token
    // must be added here as well as declared.
    static const std::vector<Token> tokens{
        none(),   panelClose(), crossfade(), fadeIn(), fadeOut(), hover(), press(),  snappy(),    lift(),  liftClose(),
        settle(), arrive(),     collapse(),  travel(), depart(),  hudIn(), hudOut(), digitRoll(), shake(), countdown(),
    };
    return tokens;
}

} // namespace tavlo::TavloMotion
