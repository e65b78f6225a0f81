/*
 * Checks four helpers on their own: statistics over a list, a counter of events per second, an XML
 * log and the fading of a renderer. The fixture supplies what they need around them: a data folder
 * for the log, time that run_for moves on, and spawned objects.
 */
#include <gmock/gmock.h>

#include "engine/render/mesh_renderer.h"
#include "sdk/utility/counter.h"
#include "sdk/utility/list_extensions.h"
#include "sdk/utility/renderer_extension.h"
#include "sdk/utility/xmlog.h"
#include "tests/support/world_test.h"

namespace nubo {
namespace {

class Utility : public support::WorldTest {};

TEST_F(Utility, VarianceIsOfASampleOnlyWhenTheRangeStartsLater) {
    const std::vector<float> values{1, 2, 3, 4};
    // The squares about the mean 2.5 sum to 5, over 4 values. From index 1 those about the given
    // mean 3 sum to 2, over 3 - 1. Vectors count by length: 5 and 7 about 6.
    EXPECT_EQ(ListExtensions::Variance(values), 1.25f);
    EXPECT_EQ(ListExtensions::Variance(values, 3, 1, 4), 1);
    EXPECT_EQ(ListExtensions::Variance(std::vector<engine::Vec3>{{3, 4, 0}, {0, 0, -7}}), 1);
    EXPECT_THROW(ListExtensions::Mean(values, 2, 5), std::out_of_range);
}

TEST_F(Utility, CounterClosesOneHalfSecondAtATime) {
    Counter counter("Things");
    for (int i = 0; i < 37; ++i) counter.Increment();
    counter.UpdateRate();
    EXPECT_EQ(counter.CurrentRate(), 0);
    run_for(2);
    counter.UpdateRate();
    // 37 in half a second is 74 a second; the next call closes another half second, an empty one.
    EXPECT_EQ(counter.CurrentRate(), 74);
    counter.UpdateRate();
    EXPECT_EQ(counter.CurrentRate(), 0);
}

TEST_F(Utility, XmlogMendsNamesAndEscapesValues) {
    Xmlog log("log", data.path(), "root");
    log.AppendNode("raw data", {"sample rate"}, {"6 & 0"}, "a < b");
    ASSERT_TRUE(log.SaveDocument());
    EXPECT_THAT(engine::read_text(data.path() + "/log.xml").value(),
                testing::HasSubstr(R"(<raw_data sample_rate="6 &amp; 0">a &lt; b</raw_data>)"));
}

TEST_F(Utility, FadingARendererLeavesItsSharedMaterialAlone) {
    const auto renderer = spawn("MeshRenderer: {mesh: cube}")->get<engine::MeshRenderer>();
    const auto shared = renderer->shared_material();
    RendererExtension::FadeOpaqueRenderer(*renderer, 0.25f);
    const engine::Material& own = *renderer->material();
    EXPECT_EQ(own.color().a, 0.25f);
    EXPECT_EQ((std::array{own.get_int("_SrcBlend"), own.get_int("_DstBlend"), own.get_int("_ZWrite"), own.queue}),
              (std::array{5, 10, 0, 3000}));
    EXPECT_EQ(shared->color().a, 1);
}

}  // namespace
}  // namespace nubo
