// The renderer's GLSL is written once for desktop 3.3 core and GLES 3.0: each source opens with its
// dialect's version line, and both build and draw on a real context of their kind.
#include "engine/render/gl/ShaderDialect.h"

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/platform/OffscreenView.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/ShaderLibrary.h"
#include "engine/render/gl/ShaderProgram.h"

#include "tests/support/TestWorld.h"

namespace {

using engine::ShaderDialect;
using engine::ShaderKind;
using engine::ShaderLibrary;

// The loops below cast each index from 0 up to this one back to a ShaderKind, so the enumerators
// have to run from 0 without gaps, with Count last.
constexpr int kKinds = static_cast<int>(ShaderKind::Count);

// compare() stops at the end of a shorter text, so a source shorter than the prefix simply comes
// out unequal.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The search resumes one character past each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
int Count(const std::string& text, const std::string& word) {
    int n = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        ++n;
    }
    return n;
}

TEST(ShaderDialectTest, EveryProgramOpensWithItsDialectsVersionAndPrecision) {
    for (int k = 0; k < kKinds; ++k) {
        const auto kind = static_cast<ShaderKind>(k);
        const engine::ShaderText core = ShaderLibrary::Compose(kind, ShaderDialect::Core330);
        const engine::ShaderText es = ShaderLibrary::Compose(kind, ShaderDialect::Es300);
        for (const std::string* source : {&core.vertex, &core.fragment}) {
            EXPECT_TRUE(StartsWith(*source, "#version 330 core\n")) << ShaderLibrary::Name(kind);
            // The trailing space makes this match a precision statement of whatever qualifier and
            // type, not only the highp float one looked for below.
            EXPECT_EQ(Count(*source, "precision "), 0) << ShaderLibrary::Name(kind);
        }
        for (const std::string* source : {&es.vertex, &es.fragment}) {
            EXPECT_TRUE(StartsWith(*source, "#version 300 es\n")) << ShaderLibrary::Name(kind);
            EXPECT_EQ(Count(*source, "precision highp float;"), 1) << ShaderLibrary::Name(kind);
        }
        // GLSL allows nothing but comments and white space before #version. One occurrence,
        // together with the prefix check above, means that it stands at the very start and that
        // nothing was put in front of it.
        EXPECT_EQ(Count(es.fragment, "#version"), 1) << "defines come after the version line";
    }
}

TEST(ShaderDialectTest, MaterialShaderNamesPickTheirPrograms) {
    EXPECT_EQ(ShaderLibrary::FromMaterialName(""), ShaderKind::Lit);
    EXPECT_EQ(ShaderLibrary::FromMaterialName("lit"), ShaderKind::Lit);
    EXPECT_EQ(ShaderLibrary::FromMaterialName("unlit"), ShaderKind::Unlit);
    EXPECT_EQ(ShaderLibrary::FromMaterialName("ground"), ShaderKind::Ground);
}

// One sample is a plain target, more is a multisampled one. The name becomes the end of the test's
// name, so it may hold only letters, digits and underscores, and no two cases may share it.
struct ContextCase {
    const char* name;
    bool gles;
    int samples;
};

class ShaderDialectContextTest : public ::testing::TestWithParam<ContextCase> {};

// Mesa offers both kinds of context offscreen, so both dialects are compiled by a real compiler of
// their own kind, not just by the desktop one; the picture is read back resolved from a
// multisampled target as from a plain one.
TEST_P(ShaderDialectContextTest, EveryProgramBuildsAndAFrameIsDrawn) {
    // The final 0 leaves a driver already chosen in the environment as it is. This has to come
    // before Create, since the video driver is picked when the view's window is made.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    std::unique_ptr<engine::OffscreenView> view =
        engine::OffscreenView::Create({64, 64, GetParam().gles, GetParam().samples}, error);
    // Everything below goes through the view, so the test stops here without one.
    ASSERT_NE(view, nullptr) << error;
    ASSERT_EQ(view->window().isGles(), GetParam().gles) << "got the other kind of context";
    EXPECT_EQ(view->target().samples(), GetParam().samples) << "Mesa offers 4 samples on both kinds";
    const ShaderDialect dialect = GetParam().gles ? ShaderDialect::Es300 : ShaderDialect::Core330;
    EXPECT_EQ(engine::CurrentShaderDialect(), dialect);
    for (int k = 0; k < kKinds; ++k) {
        const engine::ShaderText text = ShaderLibrary::Compose(static_cast<ShaderKind>(k), dialect);
        std::string log;
        // Compiling needs the context that the view made. The text after << is built only once the
        // comparison has failed, so by then log holds what Compile reported.
        EXPECT_NE(engine::ShaderProgram::Compile(text.vertex, text.fragment, log), nullptr)
            << ShaderLibrary::Name(static_cast<ShaderKind>(k)) << ": " << log;
    }
    // A red ball seen from straight above fills the middle of the picture.
    test::TestWorld tw;
    engine::SceneObject* camera = tw->CreateObject("Main Camera");
    camera->setTag("MainCamera");
    camera->transform().setPosition(engine::Vec3(0.0f, 3.0f, 0.0f));
    // The camera looks straight down, so a vertical up vector would be parallel to the view and
    // leave its roll undefined; Forward settles it instead.
    camera->transform().setRotation(
        engine::math::LookRotation(engine::Vec3(0, -1, 0), engine::math::Forward));
    camera->AddComponent<engine::Camera>();
    auto* ball = tw->CreateObject("Ball")->AddComponent<engine::MeshRenderer>();
    ball->mesh = "sphere";
    ball->material()->SetColor("_Tint", engine::Color{1.0f, 0.1f, 0.1f, 1.0f});
    view->Draw(tw.world());
    const engine::Color middle = view->ReadPixels().At(32, 32);
    // Shading changes the brightness, so the channels are compared with each other and not with an
    // exact colour. The tint puts red 0.9 above green, and the margin of 0.4 leaves room for the
    // light.
    EXPECT_GT(middle.r, middle.g + 0.4f);
    EXPECT_EQ(view->renderer().stats().drawCalls, 1);
    // GL keeps an error until it is asked for, so this also catches one raised by an earlier call,
    // such as while compiling.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShaderDialectContextTest,
                         ::testing::Values(ContextCase{"DesktopCore", false, 1},
                                           ContextCase{"DesktopCoreMultisampled", false, 4},
                                           ContextCase{"GlesMultisampled", true, 4}),
                         [](const ::testing::TestParamInfo<ContextCase>& param) { return param.param.name; });

} // namespace
