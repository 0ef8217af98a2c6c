/*
 * Holds the one shared random source, constructed on the first call.
 */
#include "utils/linq_utils.hpp"

namespace utils {

engine::Random& LinqUtils::Source() {
    static engine::Random source;
    return source;
}

}  // namespace utils
