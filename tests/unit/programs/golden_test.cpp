/*
 * Renders each scene of scenes::all() in a test of its own and compares it with the golden picture
 * of the scene's name.
 */
#include "scenes/scenes.h"
#include "golden.h"

namespace scenes {
void PrintTo(const Scene& aScene, std::ostream* aOut) { *aOut << aScene.name; }
}  // namespace scenes

class Golden : public ::testing::TestWithParam<scenes::Scene> {};

TEST_P(Golden, SceneLooksAsItsPicture) {
    const scenes::Picture picture = GetParam().render();
    // matchesGolden gets a bare pointer without a length, so a picture of another size must end
    // the test here.
    ASSERT_EQ(picture.size(), size_t(640 * 480));
    EXPECT_TRUE(matchesGolden(GetParam().name, picture.data()));
}

INSTANTIATE_TEST_SUITE_P(Scenes, Golden, ::testing::ValuesIn(scenes::all()),
                         [](const ::testing::TestParamInfo<scenes::Scene>& info) {
                             return std::string(info.param.name);
                         });
