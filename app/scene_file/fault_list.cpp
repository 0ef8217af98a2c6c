/*
 * Splits incoming messages into a kept list and a bare count, and joins the two again as lines.
 */
#include "app/scene_file/fault_list.hpp"

namespace app {

void FaultList::Add(std::string message) {
    if (listed_.size() < kMaxListedFaults) {
        listed_.push_back(std::move(message));
    } else {
        ++unlisted_;
    }
}

// Moves the messages out, so the list is spent afterwards. With 53 faults added it returns 51
// lines, the last starting "and 3 more faults".
std::vector<std::string> FaultList::Lines() && {
    std::vector<std::string> lines = std::move(listed_);
    if (unlisted_ > 0) {
        lines.push_back("and " + std::to_string(unlisted_) +
                        (unlisted_ == 1 ? " more fault" : " more faults") + " (only the first " +
                        std::to_string(kMaxListedFaults) + " are listed)");
    }
    return lines;
}

}  // namespace app
