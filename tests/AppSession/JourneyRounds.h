// How many rounds each journey runs in its one session. A journey earns its keep by repeating a
// person's steps until timing faults show, so by hand it runs 20 rounds a layout; the test build's
// pass over every suite (`make test`, CI) sets TAVLO_JOURNEY_ROUNDS lower to fit its time, and
// `make journeys` runs the full count.
#pragma once

namespace tavlo::testing {

int journeyRounds();

}
