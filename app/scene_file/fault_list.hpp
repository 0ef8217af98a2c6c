#pragma once
// The faults of one input (a scene file, a script), one message each. Only the first
// kMaxListedFaults are kept: a file of millions of bad lines must not give millions of messages
// (nor hold them all in memory); the rest are counted and summed up in one last line.

#include <cstddef>
#include <string>
#include <vector>

namespace app {

inline constexpr size_t kMaxListedFaults = 50;

class FaultList {
public:
    void Add(std::string message);

    // Every fault added, listed or not.
    size_t Count() const { return listed_.size() + unlisted_; }
    bool Empty() const { return Count() == 0; }
    const std::vector<std::string>& Listed() const { return listed_; }

    // The listed messages, then "and N more faults (only the first 50 are listed)" when some
    // were not kept.
    std::vector<std::string> Lines() &&;

private:
    std::vector<std::string> listed_;
    size_t unlisted_ = 0;
};

}  // namespace app
