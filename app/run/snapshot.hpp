#pragma once
// Snapshots of the game state: one line of JSON per `dump`.
//
// Keys are snake_case and, once published, never renamed; later work only adds keys. Numbers
// that are not whole are written with at most 4 decimals (fixed, '.', no exponent, no "-0"), so
// the same run prints the same bytes on every machine. A value the game cannot give yet (its
// component is not built) is null.

#include <string>

#include "app/assembly/game_session.hpp"
#include "app/scene_file/scene_reader.hpp"

namespace app {

Json TakeSnapshot(GameSession& session);

// One line, no trailing newline.
std::string WriteSnapshotLine(const Json& snapshot);

// The fixed formatting used for every non-whole number ("1.5", "0.0333", "-2").
std::string FormatSnapshotNumber(double value);

}  // namespace app
