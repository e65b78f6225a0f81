/*
 * Checks that layer masks read from YAML hold exactly the layers named, as a number, a list, an
 * exception or a word.
 */
#include "engine/scene/layers.h"

#include <gtest/gtest.h>

#include "engine/base/yaml.h"

namespace engine {
namespace {

TEST(Layers, AMaskHoldsWhatItNamesFromTheFirstLayerToTheLast) {
    struct Case {
        const char* data;
        std::vector<int> in, out;
    };
    // Layers run from 0 to 31, and both ends are tried because a range that is off by one fails
    // there first.
    const Case cases[] = {
        {"0", {0}, {1, 31}},  {"31", {31}, {0, 30}}, {"[0, 5]", {0, 5}, {1, 31}}, {"{except: [0]}", {1, 31}, {0}},
        {"all", {0, 31}, {}}, {"none", {}, {0, 31}},
    };
    for (const Case& each : cases) {
        const LayerMask mask = LayerMask::from_data(parse_yaml(each.data));
        for (const int layer : each.in) EXPECT_TRUE(mask.contains(layer)) << each.data << " holds " << layer;
        for (const int layer : each.out) EXPECT_FALSE(mask.contains(layer)) << each.data << " leaves out " << layer;
    }
    EXPECT_FALSE(LayerMask::all().contains(32)) << "there is no such layer";
}

}  // namespace
}  // namespace engine
