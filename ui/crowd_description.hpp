#pragma once
// A crowd in a few words for the lose window: "7 Raiders", "4 Raiders + 3 Warlords".

#include <string>
#include <vector>

namespace ui {

// `counts[t]` warriors of tier t, named by `names[t]` (a tier without a name is "warrior").
// The two biggest groups are named, the strongest first among equals, the rest summed up as
// "+ N more"; a plural adds "s". Empty when the crowd is.
std::string DescribeCrowd(const std::vector<int>& counts, const std::vector<std::string>& names);

}  // namespace ui
