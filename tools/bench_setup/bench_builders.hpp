#pragma once
// The measuring crowd and battle as the drawn runs take them (app/run/view_flags.hpp): the
// programs' mains pass these to their runners.

#include "app/run/view_flags.hpp"

namespace app {

BenchBuilders MeasuringBuilders();

}  // namespace app
