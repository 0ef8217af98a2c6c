#pragma once
// The interface names the counters as the layers below it do.

#include "utils/counter_type.hpp"

namespace ui {

using CounterType = utils::CounterType;

}  // namespace ui
