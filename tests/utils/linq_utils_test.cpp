/*
 * Checks the random pick from a sequence and the conversion between ground-plane and space
 * vectors. Random is tried on empty, missing, indexed and ordered sequences, drawing from a source
 * shared through Source().
 */
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "utils/linq_utils.hpp"
#include "utils/vector_utils.hpp"

namespace {

TEST(LinqUtilsRandom, EmptySequenceGivesTheEmptyValue) {
    // The empty value is that of the element type: null, 0 or an empty string.
    EXPECT_EQ(utils::LinqUtils::Random(std::vector<int*>{}), nullptr);
    EXPECT_EQ(utils::LinqUtils::Random(std::list<int>{}), 0);
    EXPECT_EQ(utils::LinqUtils::Random(std::vector<std::string>{}), "");
}

TEST(LinqUtilsRandom, MissingSequenceNamesTheParameter) {
    const std::vector<int>* missing = nullptr;
    try {
        utils::LinqUtils::Random(missing);
        FAIL() << "no error for a missing sequence";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("enumerable"), std::string::npos) << e.what();
    }
}

TEST(LinqUtilsRandom, DrawsEveryElementUniformlyFromIndexedAndOtherSequences) {
    // A fixed seed keeps the counts the same from run to run.
    utils::LinqUtils::Source().Seed(7);
    const std::vector<int> indexed{10, 20, 30, 40};
    const std::set<int> ordered{10, 20, 30, 40};  // no random access: copied first
    std::map<int, int> fromIndexed, fromOrdered;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        ++fromIndexed[utils::LinqUtils::Random(indexed)];
        ++fromOrdered[utils::LinqUtils::Random(ordered)];
    }
    for (const auto* counts : {&fromIndexed, &fromOrdered}) {
        ASSERT_EQ(counts->size(), 4u);
        for (const auto& [value, n] : *counts) {
            // 4000 draws over four values give about 1000 each; the bounds are 800 and 1200.
            EXPECT_GT(n, kDraws / 4 * 8 / 10) << value;
            EXPECT_LT(n, kDraws / 4 * 12 / 10) << value;
        }
    }
}

TEST(VectorUtilsFlatten, GroundPlaneKeyIsXAndZ) {
    // Flattening drops y, and the way back fills it with 0.
    EXPECT_EQ(utils::VectorUtils::Flatten(glm::vec3(1, 2, 3)), glm::vec2(1, 3));
    EXPECT_EQ(utils::VectorUtils::Flatten(glm::vec2(1, 3)), glm::vec3(1, 0, 3));
}

}  // namespace
