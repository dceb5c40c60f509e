#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "render/DrawOrder.h"

namespace {

using Draw = std::pair<float, char>;  // depth in view, name

std::vector<char> Names(const std::vector<Draw>& draws) {
    std::vector<char> names;
    for (const Draw& d : draws) names.push_back(d.second);
    return names;
}

// Opaque draws nearest first, see-through ones farthest first; equal depths keep the order they
// came in, so a still scene is drawn the same way every frame.
TEST(DrawOrderTest, SortsByDepthKeepingTiesInOrder) {
    const std::vector<Draw> draws = {{5, 'a'}, {-1, 'b'}, {2, 'c'}, {5, 'd'}, {2, 'e'}, {9, 'f'}};
    const auto depth = [](const Draw& d) { return d.first; };
    std::vector<Draw> opaque = draws;
    DrawOrder::NearestFirst(opaque, depth);
    EXPECT_EQ(Names(opaque), (std::vector<char>{'b', 'c', 'e', 'a', 'd', 'f'}));
    std::vector<Draw> blended = draws;
    DrawOrder::FarthestFirst(blended, depth);
    EXPECT_EQ(Names(blended), (std::vector<char>{'f', 'a', 'd', 'c', 'e', 'b'}));
    std::vector<Draw> none;
    DrawOrder::NearestFirst(none, depth);
    EXPECT_TRUE(none.empty());
}

}  // namespace
