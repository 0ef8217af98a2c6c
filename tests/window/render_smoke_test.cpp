/*
 * Draws scenes through the OpenGL renderer in a hidden window, reads the pixels back and checks
 * colours at chosen points or over whole pictures. A test fills a RenderList, Render turns it into
 * an Image, and small helpers turn world or interface points into pixels and measure how far
 * colours are apart. The suite shares one renderer, so what it keeps between frames carries over
 * from one Render call to the next; the tests of kept layers count on that order of frames. Pixel
 * limits are loose where edges or rounding may differ and exact where two ways of drawing must
 * agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "hidden_window.hpp"
#include "platform/render/figure_shape.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/render/gl/gl_stream_buffer.hpp"
#include "platform/render/gl/window/window.hpp"
#include "platform/render/mesh_library.hpp"

namespace engine {
namespace {

// One hidden window and renderer for the whole suite (GLFW allows one window at a time here).
class GlRenderTest : public test::RendererSuite {
protected:
    // Stats() and Picture() are read after this call and tell of the frame it drew. The default
    // size is 9:16, the shape TrackCamera's projection is made for.
    static Image Render(const RenderList& list, int width = 540, int height = 960) {
        renderer_->BeginFrame(width, height);
        renderer_->Draw(list);
        Image image;
        EXPECT_TRUE(renderer_->ReadPixels(image));
        return image;
    }

    // Takes no image: it writes what the renderer holds, so it must follow the Render call it is
    // meant to record, before another frame is drawn. Without the environment variable the file
    // goes to the system's temporary folder.
    static void Save(const std::string& name) {
        const char* dir = std::getenv("CROWDFORGE_SCREENSHOT_DIR");
        const std::filesystem::path folder =
            dir != nullptr ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(folder);
        std::string error;
        EXPECT_TRUE(renderer_->WritePng((folder / name).string(), error)) << error;
    }
};

// Stands at height 9 and z 11 and looks down the track towards negative z. What lies beyond z 11
// is behind it, which the frame stats test uses.
CameraView TrackCamera() {
    CameraView camera;
    camera.position = {0.0f, 9.0f, 11.0f};
    camera.view = glm::lookAt(camera.position, glm::vec3(0.0f, 0.0f, -3.0f), glm::vec3(0, 1, 0));
    camera.projection = glm::perspective(glm::radians(50.0f), 9.0f / 16.0f, 0.1f, 100.0f);
    return camera;
}

// Image coordinates (origin top-left) of a world point.
glm::ivec2 Project(const CameraView& camera, glm::vec3 world, const Image& image) {
    // The point must lie in front of the camera, as w is not checked before the division. The
    // camera's target (0, 0, -3) comes out at ndc (0, 0), so at pixel (270, 480) of a 540 by 960
    // image.
    const glm::vec4 clip = camera.projection * camera.view * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Clip space has y pointing up and image rows count downwards, hence the minus on y alone.
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * image.width),
            static_cast<int>((0.5f - ndc.y * 0.5f) * image.height)};
}

// Channels are scaled from 0..255 to 0..1, so they compare directly with the colours put in a
// RenderList. Alpha is dropped.
glm::vec3 At(const Image& image, glm::ivec2 p) {
    const std::uint8_t* px = image.Pixel(p.x, p.y);
    return glm::vec3(px[0], px[1], px[2]) / 255.0f;
}

// Distance of a pixel's colour from `color`, 0..sqrt(3).
float Off(const Image& image, glm::ivec2 p, glm::vec3 color) {
    return glm::length(At(image, p) - color);
}

MeshInstance Mesh(MeshId id, glm::vec3 position, glm::vec3 scale, glm::vec4 color) {
    MeshInstance m;
    m.mesh = id;
    // The scale applies first, about the mesh's own origin, so it never shifts the position.
    // Negative factors mirror the mesh and zero shrinks it to a point; tests below rely on both.
    m.model = glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
    m.color = color;
    return m;
}

// Picture pixels (origin bottom-left) to image coordinates.
glm::ivec2 Ui(const Image& image, float x, float y) {
    // The bottom row, y 0, is image row height - 1: y 232 in a picture 960 high is row 727.
    // Fractions are cut off.
    return {static_cast<int>(x), image.height - 1 - static_cast<int>(y)};
}

// Puts many kinds of mesh, particle, picture and text in one frame, then checks a handful of
// points. The rest can be judged by eye in the saved picture.
TEST_F(GlRenderTest, SmokeSceneShowsMeshesParticlesPicturesAndText) {
    RenderList list;
    list.camera = TrackCamera();
    const glm::vec4 red(0.9f, 0.12f, 0.1f, 1.0f);
    list.meshes.push_back(Mesh(MeshId::Plane, {0, 0, -10}, {14, 1, 40}, {0.4f, 0.75f, 0.35f, 1}));
    MeshInstance box = Mesh(MeshId::Box, {-2.0f, 0.6f, 0.0f}, glm::vec3(1.2f), red);
    box.castsShadow = true;
    box.shadowRadius = 1.0f;
    list.meshes.push_back(box);
    for (int i = 0; i < 5; ++i) {
        MeshInstance enemy = Mesh(MeshId::Cylinder, {-2.0f + i, 0.5f, -6.0f}, {0.6f, 1.0f, 0.6f},
                                  {0.25f, 0.35f, 0.9f, 1.0f});
        enemy.castsShadow = true;
        enemy.shadowRadius = 0.45f;
        list.meshes.push_back(enemy);
        list.meshes.push_back(Mesh(MeshId::Sphere, {-2.0f + i, 1.25f, -6.0f}, glm::vec3(0.5f),
                                   {1.0f, 0.8f, 0.6f, 1.0f}));
    }
    list.meshes.push_back(
        Mesh(MeshId::Crown, {2.0f, 0.4f, 0.0f}, glm::vec3(0.8f), {1, 0.8f, 0.1f, 1}));
    list.meshes.push_back(
        Mesh(MeshId::SwordBlade, {0.5f, 0.2f, 1.5f}, glm::vec3(1.5f), {0.8f, 0.85f, 0.9f, 1}));
    list.meshes.push_back(
        Mesh(MeshId::AxeHead, {-0.5f, 1.0f, 1.5f}, glm::vec3(1.5f), {0.7f, 0.7f, 0.75f, 1}));
    list.meshes.push_back(
        Mesh(MeshId::HammerHead, {3.0f, 1.0f, -2.0f}, glm::vec3(1.5f), {0.5f, 0.4f, 0.3f, 1}));
    list.meshes.push_back(
        Mesh(MeshId::Cone, {-3.5f, 0.5f, -3.0f}, glm::vec3(1.0f), {0.95f, 0.5f, 0.1f, 1}));
    // The one mesh with alpha below 1, so see-through drawing shares the frame with solid meshes.
    list.meshes.push_back(Mesh(MeshId::Box, {2.0f, 1.0f, 3.0f}, glm::vec3(1.0f), {1, 1, 1, 0.4f}));
    const glm::vec3 particleAt(0.5f, 3.0f, -1.0f);
    const glm::vec3 cyan(0.1f, 0.9f, 1.0f);
    list.particles.push_back({particleAt, 0.7f, glm::vec4(cyan, 1.0f), ParticleShape::Disc});
    list.particles.push_back(
        {{1.5f, 3.0f, -1.0f}, 0.4f, {1, 0.3f, 0.6f, 0.8f}, ParticleShape::Square});

    list.AddQuad({{0, 900, 540, 60}, 0, {0, 0, 0, 0.25f}, PictureId::RoundedRect, 1, 0});
    list.AddQuad({{12, 905, 50, 50}, 0, {1, 1, 1, 1}, PictureId::Coin});
    const glm::vec3 gold(1.0f, 0.85f, 0.1f);
    UiText coins;
    coins.rect = {70, 905, 200, 50};
    coins.fontSize = 40;
    coins.color = glm::vec4(gold, 1);
    coins.align = TextAlign::Left;
    coins.outlineColor = {0.2f, 0.1f, 0.0f, 1};
    coins.outlineWidth = 2;
    list.AddText(coins, "1,250");
    UiText level;
    level.rect = {270, 905, 260, 50};
    level.fontSize = 34;
    level.align = TextAlign::Right;
    list.AddText(level, "LEVEL 12");
    list.AddQuad({{170, 40, 200, 200}, 0.2f, {1, 0.95f, 0.6f, 0.8f}, PictureId::RayBurst});
    const glm::vec4 green(0.2f, 0.8f, 0.3f, 1.0f);
    list.AddQuad({{120, 90, 300, 100},
                  0,
                  green,
                  PictureId::RoundedRect,
                  1,
                  0.5f,
                  {0.05f, 0.3f, 0.1f, 1},
                  4});
    UiText tap;
    tap.rect = {120, 90, 300, 100};
    tap.fontSize = 44;
    tap.outlineColor = {0.05f, 0.3f, 0.1f, 1};
    tap.outlineWidth = 3;
    list.AddText(tap, "TAP TO FIGHT");
    const glm::vec3 barColor(1.0f, 0.3f, 0.2f);
    list.AddQuad({{120, 220, 300, 24}, 0, {0.1f, 0.1f, 0.1f, 0.6f}, PictureId::RoundedRect, 1, 1});
    // Lies exactly over the dark bar before it and is filled to 0.5: of x 120 to 420, the colour
    // should stop at 270. The checks at x 190 and 350 fall on either side of that.
    list.AddQuad({{120, 220, 300, 24}, 0, glm::vec4(barColor, 1), PictureId::RoundedRect, 0.5f, 1});
    list.AddQuad({{400, 20, 90, 110},
                  -0.3f,
                  {1, 1, 1, 1},
                  PictureId::Finger,
                  1,
                  0,
                  {0.1f, 0.1f, 0.1f, 1},
                  3});
    const PictureId icons[] = {PictureId::Star, PictureId::Heart, PictureId::Skull,
                               PictureId::Circle, PictureId::Ring};
    const glm::vec4 iconColors[] = {{1, 0.85f, 0.1f, 1},
                                    {0.95f, 0.2f, 0.3f, 1},
                                    {0.95f, 0.95f, 0.9f, 1},
                                    {0.3f, 0.6f, 1, 1},
                                    {1, 1, 1, 1}};
    for (int i = 0; i < 5; ++i) {
        // The star has the same gold as the coin text and spans x 20 to 70 and y 830 to 880. The
        // stray count further down covers some of those rows but starts at x 70, so moving the
        // star right would break it.
        list.AddQuad({{20.0f + i * 60.0f, 830, 50, 50}, 0, iconColors[i], icons[i]});
    }

    const Image image = Render(list);
    Save("render_smoke.png");
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);

    // The red box's lit top face.
    const glm::vec3 boxPixel = At(image, Project(list.camera, {-2.0f, 1.2f, 0.0f}, image));
    // The box is 1.2 high around y 0.6, which puts its top face at y 1.2. Light changes the exact
    // shade, so the limits ask just for a clear red.
    EXPECT_GT(boxPixel.r, 0.5f);
    EXPECT_LT(boxPixel.g, 0.3f);
    EXPECT_LT(boxPixel.b, 0.3f);
    // Needs a clear line from the camera to the particle's centre; a mesh moved in front of it
    // would change this pixel.
    EXPECT_LT(Off(image, Project(list.camera, particleAt, image), cyan), 0.1f);
    // Coin centre: gold, not the bar's dark grey.
    const glm::vec3 coin = At(image, Ui(image, 37, 930 + 12));
    // The coin's quad spans x 12 to 62 and y 905 to 955, so its middle is (37, 930); the sampled
    // point is 12 pixels above that.
    EXPECT_GT(coin.r, 0.8f);
    EXPECT_GT(coin.g, 0.5f);
    EXPECT_LT(coin.b, 0.4f);
    // Text: gold ink inside its rect, none of that colour just below it.
    int inked = 0, stray = 0;
    for (int y = 905; y < 955; ++y) {
        // The 0.15 limit leaves out the dark outline and edge pixels blended far from gold. What
        // is left must still come to more than 300 of the 10,000 pixels in the rect.
        for (int x = 70; x < 270; ++x) inked += Off(image, Ui(image, x, y), gold) < 0.15f;
    }
    for (int y = 850; y < 900; ++y) {
        for (int x = 70; x < 270; ++x) stray += Off(image, Ui(image, x, y), gold) < 0.15f;
    }
    EXPECT_GT(inked, 300);
    EXPECT_EQ(stray, 0);
    // Half-filled bar: colour on the left half only.
    EXPECT_LT(Off(image, Ui(image, 190, 232), barColor), 0.1f);
    // The unfilled half shows the dark bar beneath, so it must be far from the fill colour and not
    // merely a little off.
    EXPECT_GT(Off(image, Ui(image, 350, 232), barColor), 0.4f);
}

// Frames take turns over the buffers however often a frame refills one, so a refill never writes
// into a buffer the last two frames drew from.
TEST_F(GlRenderTest, AStreamBufferTakesTheNextBufferOnceAFrame) {
    // Lives in the test itself but needs the GL context of the suite's window, which the fixture
    // has made sure of.
    GlStreamBuffer buffer;
    const float data[4] = {};
    std::vector<GLuint> used;
    for (std::uint64_t frame = 1; frame <= 4; ++frame) {
        buffer.Upload(GL_ARRAY_BUFFER, data, sizeof data, frame);
        used.push_back(buffer.Get());
        buffer.Upload(GL_ARRAY_BUFFER, data, sizeof data, frame);
        // The same frame number must keep the same buffer; moving on at each refill would run
        // through the ring within one frame.
        EXPECT_EQ(buffer.Get(), used.back()) << "a second refill in frame " << frame;
    }
    EXPECT_NE(used[0], used[1]);
    EXPECT_NE(used[1], used[2]);
    EXPECT_NE(used[0], used[2]);
    // Fixes the ring at three buffers: frame 4 comes back to the one frame 1 used, after frames 2
    // and 3 had their own. A longer ring would fail here.
    EXPECT_EQ(used[3], used[0]);
}

TEST_F(GlRenderTest, SkyRunsFromTopColourToHorizonColour) {
    RenderList list;
    list.camera = TrackCamera();
    list.sky.top = {0.1f, 0.2f, 0.8f};
    list.sky.horizon = {0.9f, 0.9f, 0.7f};
    const Image image = Render(list);
    // With no meshes in the list the sky fills the picture. The horizon colour belongs to the
    // picture's bottom row, wherever the camera's own horizon would lie.
    EXPECT_LT(Off(image, {270, 0}, list.sky.top), 0.02f);
    EXPECT_LT(Off(image, {270, image.height - 1}, list.sky.horizon), 0.02f);
    const glm::vec3 middle = At(image, {270, image.height / 2});
    // The middle must be well away from both end colours, which a sky of two flat halves would
    // fail.
    EXPECT_GT(Off(image, {270, image.height / 2}, list.sky.top), 0.2f);
    EXPECT_GT(glm::length(middle - list.sky.horizon), 0.2f);
}

TEST_F(GlRenderTest, OverlappingBlobShadowsDarkenNoMoreThanOne) {
    RenderList list;
    list.camera.position = {0.0f, 20.0f, 0.01f};
    // The camera looks almost straight down, so the usual up of +y would be nearly parallel to the
    // view and the picture's turn would hang on the tiny z offset. With -z as up, world x runs
    // right and world z runs down the picture.
    list.camera.view = glm::lookAt(list.camera.position, glm::vec3(0.0f), glm::vec3(0, 0, -1));
    list.camera.projection = glm::perspective(glm::radians(50.0f), 9.0f / 16.0f, 0.1f, 100.0f);
    const glm::vec3 ground(0.8f, 0.8f, 0.8f);
    list.meshes.push_back(Mesh(MeshId::Plane, {0, 0, 0}, {40, 1, 40}, glm::vec4(ground, 1)));
    // Casters scaled to nothing: only their shadows show.
    auto caster = [&](float x) {
        MeshInstance m = Mesh(MeshId::Box, {x, 0.0f, 0.0f}, glm::vec3(0.0f), {1, 1, 1, 1});
        m.castsShadow = true;
        m.shadowRadius = 1.5f;
        list.meshes.push_back(m);
    };
    // One caster on the left against three on the same spot on the right, all of radius 1.5. The
    // bare point at z 5 is about 5.8 from either spot, well outside their shadows.
    caster(-3.0f);
    caster(3.0f);
    caster(3.0f);
    caster(3.0f);
    const Image image = Render(list);
    const glm::vec3 single = At(image, Project(list.camera, {-3.0f, 0.0f, 0.0f}, image));
    const glm::vec3 stacked = At(image, Project(list.camera, {3.0f, 0.0f, 0.0f}, image));
    const glm::vec3 bare = At(image, Project(list.camera, {0.0f, 0.0f, 5.0f}, image));
    EXPECT_LT(glm::length(single), glm::length(bare) - 0.2f) << "shadow visible";
    // If each blob darkened what was already there, three of them would leave the right spot
    // darker than the left.
    EXPECT_LT(glm::length(single - stacked), 0.02f) << "overlaps do not stack";
}

// A blob's shadow fades from full strength inside 0.35 of its radius to nothing at its rim, the
// same all round: the shape it is drawn on must reach every pixel the fade does.
TEST_F(GlRenderTest, ABlobShadowFadesAsItsProfileAllRound) {
    constexpr float kPixelsPerUnit = 100.0f, kRadius = 2.0f;
    RenderList list;
    list.camera.position = {0.0f, 10.0f, 0.0f};
    list.camera.view = glm::lookAt(list.camera.position, glm::vec3(0.0f), glm::vec3(0, 0, -1));
    // The view is 5.4 by 9.6 units on 540 by 960 pixels, which gives the 100 pixels per unit
    // above. Without perspective the blob is a true circle of radius 200 pixels, wholly inside the
    // picture.
    list.camera.projection = glm::ortho(-2.7f, 2.7f, -4.8f, 4.8f, 0.1f, 100.0f);
    list.meshes.push_back(Mesh(MeshId::Plane, {0, 0, 0}, {40, 1, 40}, {0.9f, 0.9f, 0.9f, 1}));
    MeshInstance caster = Mesh(MeshId::Box, {0, 0, 0}, glm::vec3(0.0f), {1, 1, 1, 1});
    caster.castsShadow = true;
    caster.shadowRadius = kRadius;
    list.meshes.push_back(caster);
    list.light.shadowColor = {0, 0, 0};
    // The first picture has everything but the shadow's effect, so the expected colours start from
    // the ground as really lit. With a black shadow at strength 1, each pixel should then be the
    // bare one times 1 - coverage.
    list.light.shadowStrength = 0.0f;
    const Image bare = Render(list);
    list.light.shadowStrength = 1.0f;
    const Image shadowed = Render(list);

    int wrong = 0, shaded = 0;
    for (int y = 0; y < shadowed.height; ++y) {
        for (int x = 0; x < shadowed.width; ++x) {
            // Half a pixel is added to measure from pixel centres; the blob's middle is at (270,
            // 480). The fade is the same in all directions, so the flipped y needs no care.
            const glm::vec2 offset(x + 0.5f - shadowed.width / 2.0f,
                                   y + 0.5f - shadowed.height / 2.0f);
            const float d = glm::length(offset) / (kPixelsPerUnit * kRadius);
            // Halfway through the fade, 135 pixels out: d is 135 / 200 = 0.675, which is midway
            // between 0.35 and 1, so smoothstep gives 0.5 and the ground should be half as bright.
            const float coverage = 1.0f - glm::smoothstep(0.35f, 1.0f, d);
            const glm::vec3 expected = At(bare, {x, y}) * (1.0f - coverage);
            const glm::vec3 got = At(shadowed, {x, y});
            const glm::vec3 off = glm::abs(got - expected) * 255.0f;
            // Three steps of 255 are allowed per channel for rounding. The worst channel decides,
            // and a pixel counts once however many channels are off.
            wrong += std::max({off.r, off.g, off.b}) > 3.0f;
            shaded += coverage > 0.0f;
        }
    }
    // A circle of radius 200 covers about 125,700 pixels, so this proves the loop really compared
    // a large shadow. The count comes from the formula, not from what was drawn.
    EXPECT_GT(shaded, 100000);
    EXPECT_EQ(wrong, 0) << "of " << shadowed.width * shadowed.height << " pixels";
}

// The page hands in the unmasked name; the masked one ("WebKit WebGL") says nothing either way.
TEST(GlRendererName, SoftwareRasterisersAreToldByTheirNames) {
    // A plain TEST that takes just strings, so it runs even where there is no display and the
    // suite is skipped. A software driver may be named deep inside the name a wrapping layer
    // reports, so matching the start of the string would not be enough.
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader "
         "driver)",
         true},
        {"ANGLE (Mesa, llvmpipe (LLVM 15.0.6 256 bits), OpenGL 4.5)", true},
        {"Microsoft Basic Render Driver (Software)", true},
        {"WebKit WebGL", false},
        {"ANGLE (NVIDIA, NVIDIA GeForce RTX 3060 Direct3D11 vs_5_0 ps_5_0, D3D11)", false},
        {"Mali-G78", false},
        {"", false},
    };
    for (const auto& [name, soft] : cases)
        EXPECT_EQ(GlRenderer::IsSoftwareRasteriser(name), soft) << name;
}

// No bars: the picture is the whole framebuffer, whatever its shape.
TEST_F(GlRenderTest, PictureFillsTheFramebuffer) {
    RenderList list;
    list.camera = TrackCamera();
    // Wider than high, while the camera is made for 9:16, so a renderer that kept the camera's
    // shape would leave bars and report a smaller rect.
    const Image image = Render(list, 1000, 700);
    EXPECT_EQ(image.width, 1000);
    EXPECT_EQ(image.height, 700);
    EXPECT_EQ(renderer_->Picture(), (PictureRect{0, 0, 1000, 700}));
}

// Regressions: normals scaled by the model matrix overflowed in the fragment shader, leaving
// stretched meshes (the ground!) lit by ambient light only; a left-handed camera (the engine's
// own) or a mirroring scale culled the outside of meshes and showed their inside.
TEST_F(GlRenderTest, MeshesAreLitAlikeWhateverTheScaleMirroringOrCameraHandedness) {
    struct Case {
        const char* name;
        glm::vec3 scale;
        bool leftHanded;
    };
    // Draws one box and returns the colour at the middle of its top face. That face looks the same
    // way in all cases, so the light on it must not change with scale or camera.
    auto topColour = [&](const Case& c) {
        RenderList list;
        list.camera = TrackCamera();
        if (c.leftHanded) {
            list.camera.view = glm::lookAtLH(list.camera.position, glm::vec3(0.0f, 0.0f, -3.0f),
                                             glm::vec3(0, 1, 0));
            // The projection must change with the view: a left-handed view puts what is ahead at
            // positive z, a right-handed one at negative z. The NO form keeps depth in -1..1,
            // OpenGL's clip range.
            list.camera.projection =
                glm::perspectiveLH_NO(glm::radians(50.0f), 9.0f / 16.0f, 0.1f, 100.0f);
        }
        list.meshes.push_back(Mesh(MeshId::Box, {0, 0, 0}, c.scale, {0.4f, 0.75f, 0.35f, 1}));
        const Image image = Render(list);
        // The box is centred on the origin, so its top is at half its height, mirrored or not: y
        // scales of 3 and -2 give 1.5 and 1.
        return At(image, Project(list.camera, {0.0f, 0.5f * std::abs(c.scale.y), 0.0f}, image));
    };
    const glm::vec3 reference = topColour({"unit", glm::vec3(1.0f), false});
    // An odd number of negative factors turns the triangles' winding round, and so does a
    // left-handed camera. So (-1, 1, 1) and -2 on all axes each flip it, and the last case flips
    // it twice, back to the usual.
    const Case cases[] = {
        {"stretched", {14, 1, 40}, false},
        {"thin", {0.2f, 1, 0.2f}, false},
        {"uniform", glm::vec3(3.0f), false},
        {"mirrored in x", {-1, 1, 1}, false},
        {"mirrored in every axis", glm::vec3(-2.0f), false},
        {"left-handed camera", glm::vec3(1.0f), true},
        {"left-handed camera, mirrored", {-1, 1, 1}, true},
    };
    for (const auto& c : cases) EXPECT_LT(glm::length(topColour(c) - reference), 0.02f) << c.name;
}

// The bench line reports these: what is left out of view must not count.
TEST_F(GlRenderTest, FrameStatsCountOnlyTheMeshesInView) {
    RenderList list;
    list.camera = TrackCamera();
    list.meshes.push_back(Mesh(MeshId::Box, {0, 0, 0}, glm::vec3(1.0f), {1, 0, 0, 1}));
    list.meshes.push_back(Mesh(MeshId::Sphere, {0, 0, -3}, glm::vec3(1.0f), {0, 0, 1, 0.5f}));
    list.meshes.push_back(Mesh(MeshId::Box, {0, 0, 60}, glm::vec3(1.0f), {1, 0, 0, 1}));  // behind
    // The picture is not needed here, just the counts the frame leaves behind.
    Render(list);
    const MeshLibrary meshes;
    EXPECT_EQ(renderer_->Stats().meshesDrawn, 2u);
    // A fresh MeshLibrary gives the index counts, three to a triangle. The see-through sphere
    // counts like the solid box, and the box at z 60 adds nothing.
    EXPECT_EQ(
        renderer_->Stats().trianglesDrawn,
        (meshes.Mesh(MeshId::Box).indices.size() + meshes.Mesh(MeshId::Sphere).indices.size()) / 3);
}

// A figure of parts hanging three deep (turned at rest, one piece mirrored, one on the root),
// drawn as whole figures posed by the vertex shader and as its pieces posed on the CPU
// (AppendPieces): the two pictures and their shadows are the same but for edge pixels.
TEST_F(GlRenderTest, FiguresPosedInTheShaderStandWhereTheirPiecesPosedOnTheCpuStand) {
    auto shape = std::make_shared<FigureShape>();
    // The third value of a part is its parent's index, -1 for the root, so the blade hangs on part
    // 1, which hangs on the body. Parents stand before their children here, and inserting a part
    // shifts the indices that the parts and pieces below use.
    shape->parts = {
        {{0, 0.8f, 0}, glm::quat(1, 0, 0, 0), -1, 1.0f, {1, 0, 0, 0}},  // body
        {{0.45f, 0.5f, 0.1f}, glm::angleAxis(0.4f, glm::vec3(0, 0, 1)), 0, 0, {0, -1, 0, 0}},
        {{0, -0.5f, 0}, glm::angleAxis(-0.3f, glm::vec3(0, 1, 0)), 1, 0, {0, 0, 0, 1}},  // blade
        {{0.2f, 0.8f, 0}, glm::quat(1, 0, 0, 0), -1, 0, {0, 0, 1, 0}},                   // leg
    };
    auto placed = [](glm::vec3 at, glm::vec3 size, float turnX = 0.0f) {
        // Scales in the mesh's own axes, then turns about x, then moves, so a size is never
        // sheared by the turn. A turn of pi stands the pyramid on its head.
        return glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), at), turnX, {1, 0, 0}), size);
    };
    // The number after each colour is the part the piece hangs on, -1 for the root. The blade's x
    // scale of -0.12 mirrors it, which would show its inside if the shader path got the winding
    // wrong.
    shape->pieces = {
        {MeshId::Box, placed({0, 0.4f, 0}, {0.6f, 0.8f, 0.4f}), {1, 1, 1, 1}, 0, true},
        {MeshId::Pyramid,
         placed({0, -0.25f, 0}, {0.15f, 0.5f, 0.15f}, glm::pi<float>()),
         {0.9f, 0.7f, 0.2f, 1},
         1,
         false},
        {MeshId::Pyramid,
         placed({0, -0.35f, 0}, {-0.12f, 0.7f, 0.06f}),
         {0.8f, 0.8f, 0.9f, 1},
         2,
         false},
        {MeshId::Pyramid,
         placed({0, -0.4f, 0}, {0.2f, 0.8f, 0.2f}, glm::pi<float>()),
         {0.3f, 0.2f, 0.6f, 1},
         3,
         false},
        {MeshId::Box, placed({0, 0.05f, 0.3f}, glm::vec3(0.2f)), {0.2f, 0.6f, 0.3f, 1}, -1, false},
    };
    shape->shadowPiece = 0;
    shape->shadowRadius = 0.5f;

    RenderList figures;
    figures.camera = TrackCamera();
    figures.light.shadowStrength = 0.6f;
    for (int i = 0; i < 6; ++i) {
        FigureInstance f;
        f.shape = shape;
        // The six figures run from (-3, 0, 1.5) to (3, 0, -3.5), each with its own turn, pose and
        // tint, so one drawn with another's values would stand out.
        glm::mat4 model = glm::translate(glm::mat4(1.0f), {-3.0f + 1.2f * i, 0, 1.5f - i});
        model = glm::rotate(model, 0.7f * i, {0, 1, 0});
        // The fifth figure is mirrored as a whole; its blade, mirrored already, is thereby turned
        // back.
        f.model = glm::scale(model, glm::vec3(i == 4 ? -1.3f : 1.3f, 1.3f, 1.3f));
        f.pose = {0.05f * i, 12.0f - 6.0f * i, 40.0f - 15.0f * i, 25.0f * i - 30.0f, 30.0f * i};
        f.tint = {0.2f + 0.1f * i, 0.3f, 0.8f - 0.1f * i, 1.0f};
        f.shadowRadius = shape->shadowRadius;
        // Column 3 of the placement is the piece's centre as a point with w 1. It goes from the
        // part through the pose to the root, then through the model into the world. Both zeros
        // belong together: piece 0 is the shadow piece and hangs on part 0, so a new shadowPiece
        // changes them too.
        f.shadowOrigin =
            glm::vec3(f.model * shape->PartToRoot(0, f.pose) * shape->pieces[0].placement[3]);
        figures.figures.push_back(f);
    }
    // Copying first keeps the same camera and light. The loop then reads the figures from the
    // untouched list, since this one's are cleared.
    RenderList pieces = figures;
    pieces.figures.clear();
    for (const FigureInstance& f : figures.figures) AppendPieces(f, pieces.meshes);

    // Neither meshes nor figures are left, so this picture is the bare background that covered
    // pixels are told from.
    RenderList empty = pieces;
    empty.meshes.clear();
    const Image nothing = Render(empty);
    const Image whole = Render(figures);
    // Must come before the pieces are drawn, or the file would show them instead of the whole
    // figures.
    Save("figures_whole.png");
    const Image byPiece = Render(pieces);
    int covered = 0, differing = 0;
    for (int y = 0; y < whole.height; ++y) {
        for (int x = 0; x < whole.width; ++x) {
            const glm::vec3 expected = At(byPiece, {x, y});
            // The two limits differ on purpose of their counts: 0.02 off the background already
            // counts as covered, while the two drawings must be 0.1 apart to count as differing.
            covered += Off(nothing, {x, y}, expected) > 0.02f;
            differing += Off(whole, {x, y}, expected) > 0.1f;
        }
    }
    // A fiftieth of the picture is 10,368 pixels. Without this, two empty pictures would agree and
    // say nothing about the figures.
    EXPECT_GT(covered, whole.width * whole.height / 50) << "the figures are in view";
    // At most about 0.5% of the covered pixels may differ: with 20,000 covered, fewer than 100.
    EXPECT_LT(differing, covered / 200) << "of " << covered << " pixels drawn";
}

// Translucent panels over each other, outlined text, turned pictures and a soft-edged one: where
// copying a kept layer could blend otherwise than drawing the interface, or leave a part out.
void AddLayeredInterface(RenderList& list, std::string_view label, glm::vec4 tint) {
    // The order of these calls matters: the pieces are translucent and overlap, so another order
    // blends to other colours. The test with a moved picture also picks a quad by its index.
    list.AddQuad({{0, 880, 540, 80}, 0, {0, 0, 0, 0.35f}, PictureId::RoundedRect, 1, 0});
    list.AddQuad({{20, 890, 200, 60},
                  0,
                  tint,
                  PictureId::RoundedRect,
                  1,
                  0.5f,
                  {0.1f, 0.1f, 0.1f, 0.8f},
                  3});
    UiText text;
    text.rect = {20, 890, 200, 60};
    text.fontSize = 40;
    text.color = {1, 1, 1, 0.9f};
    text.outlineColor = {0.1f, 0.05f, 0, 0.7f};
    text.outlineWidth = 3;
    list.AddText(text, label);
    list.AddQuad({{100, 300, 340, 340}, 0.4f, {1, 0.95f, 0.6f, 0.7f}, PictureId::RayBurst});
    list.AddQuad({{170, 370, 200, 200}, 0, {0.9f, 0.2f, 0.2f, 0.6f}, PictureId::Skull});
    // The fractional position and the turn put the edges between pixels, where partly covered
    // pixels have to blend alike on each path.
    list.AddQuad({{401.5f, 20.25f, 90, 110},
                  -0.3f,
                  {1, 1, 1, 1},
                  PictureId::Finger,
                  1,
                  0,
                  {0.1f, 0.1f, 0.1f, 1},
                  3});
    // Turned, its corners reach rows of the picture that nothing else covers.
    list.AddQuad(
        {{300, 100, 120, 40}, 0.5f, {0.9f, 0.9f, 0.2f, 0.9f}, PictureId::RoundedRect, 1, 0});
    // A thin veil over the upper half, added after the rest. Its lower edge at y 480 cuts through
    // the ray burst and the skull.
    list.AddQuad({{0, 480, 540, 480}, 0, {0.05f, 0.05f, 0.2f, 0.2f}, PictureId::RoundedRect, 1, 0});
}

// Puts a ground and a red box behind the interface, so its translucent parts have different
// colours to blend with. The label "1,250" with the default tint is the scene the tests take as
// unchanged.
RenderList LayeredScene(std::string_view label, glm::vec4 tint = {0.2f, 0.7f, 0.3f, 0.8f}) {
    RenderList list;
    list.camera = TrackCamera();
    list.meshes.push_back(Mesh(MeshId::Plane, {0, 0, -10}, {14, 1, 40}, {0.4f, 0.75f, 0.35f, 1}));
    list.meshes.push_back(Mesh(MeshId::Box, {-1, 0.6f, 0}, glm::vec3(1.2f), {0.9f, 0.1f, 0.1f, 1}));
    AddLayeredInterface(list, label, tint);
    return list;
}

struct PictureDifference {
    int pixels = 0;  // differing in any colour channel
    int most = 0;    // the largest difference of a channel, 0..255
};

PictureDifference Compare(const Image& a, const Image& b) {
    PictureDifference d;
    // Pictures of different sizes count as different in full, with the largest possible channel
    // difference, so a limit on either number fails rather than reading past the smaller image.
    if (a.width != b.width || a.height != b.height) return {a.width * a.height, 255};
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int most = 0;
        // Channels 0 to 2 are compared and alpha is left out.
        for (std::size_t c = 0; c < 3; ++c)
            most = std::max(most, std::abs(a.rgba[i + c] - b.rgba[i + c]));
        d.pixels += most > 0;
        d.most = std::max(d.most, most);
    }
    return d;
}

// Rounding to 8 bits in another order moves a channel by a step or two, no more.
constexpr int kLayerRounding = 2;

// The first frame of an interface draws it directly, the second fills its layer, the third
// copies the layer kept: all three show the same picture.
TEST_F(GlRenderTest, AKeptInterfaceLooksAsDrawnDirectly) {
    const RenderList list = LayeredScene("1,250");
    // Kept stands twice so that a copy is also checked after an earlier copy. The first entry
    // needs the frame before this test to have shown another interface, as the renderer is shared
    // by the suite.
    const GlUiPass::Path paths[] = {GlUiPass::Path::Direct, GlUiPass::Path::Redraw,
                                    GlUiPass::Path::Kept, GlUiPass::Path::Kept};
    Image direct;
    for (std::size_t frame = 0; frame < std::size(paths); ++frame) {
        const Image image = Render(list);
        EXPECT_EQ(renderer_->Stats().interfacePath, paths[frame]) << "frame " << frame;
        // The directly drawn frame is what the later ones are measured against, not their
        // neighbour, so small errors can't add up unseen from frame to frame.
        if (frame == 0) {
            direct = image;
            continue;
        }
        const PictureDifference d = Compare(direct, image);
        EXPECT_LE(d.most, kLayerRounding) << "frame " << frame << ", " << d.pixels << " pixels";
    }
}

// A kept layer never shows an interface that has changed since: the change shows on its own
// frame and stays on the frames after.
TEST_F(GlRenderTest, AChangedInterfaceShowsOnItsFrameAndAfter) {
    struct Case {
        const char* name;
        RenderList changed;
        // Cases that give no size keep 540 by 960; the last one changes nothing but the size.
        int width = 540, height = 960;
    };
    Case cases[] = {
        {"a label's text", LayeredScene("1,260")},
        {"a tint", LayeredScene("1,250", {0.8f, 0.6f, 0.1f, 0.8f})},
        {"a moved picture", LayeredScene("1,250")},
        {"a smaller picture", LayeredScene("1,250"), 390, 844},
    };
    // The index follows the order in which AddLayeredInterface fills the list; a quad added ahead
    // of it there would make another one move.
    cases[2].changed.quads[4].rect.x -= 60.0f;
    for (const Case& c : cases) {
        const RenderList before = LayeredScene("1,250");
        Image old;
        // Three frames reach the Kept path whatever the case before left behind: direct, redraw,
        // kept. The assert below makes sure a kept layer exists, as the change would otherwise
        // prove nothing.
        for (int frame = 0; frame < 3; ++frame) old = Render(before);
        ASSERT_EQ(renderer_->Stats().interfacePath, GlUiPass::Path::Kept) << c.name;
        const Image changed = Render(c.changed, c.width, c.height);
        // 40 steps is far above the rounding allowed, so a stale layer can't pass as a change. For
        // the smaller picture Compare reports 255 because the sizes differ.
        EXPECT_GT(Compare(old, changed).most, 40) << c.name << ": the change itself shows";
        for (int frame = 1; frame < 3; ++frame) {
            // These two frames take the changed interface through filling its layer and copying
            // it, each held against the frame on which the change first appeared.
            const PictureDifference d = Compare(changed, Render(c.changed, c.width, c.height));
            EXPECT_LE(d.most, kLayerRounding)
                << c.name << ", frame " << frame << " after: " << d.pixels << " pixels off";
        }
    }
}

// A single-sampled picture keeps its sky and copies it in; a multisampled one draws it. Each
// frame shows the sky of its own list and size, whatever the frames before showed.
TEST_F(GlRenderTest, AKeptSkyFollowsItsColoursAndThePictureSize) {
    std::string error;
    // A second renderer beside the suite's, in the same window and context. The suite's own one
    // serves as the reference.
    const std::unique_ptr<GlRenderer> single = GlRenderer::Create({.samples = 0}, error);
    ASSERT_TRUE(single) << error;
    SkyGradient dusk;
    dusk.top = {0.3f, 0.1f, 0.4f};
    dusk.horizon = {0.9f, 0.5f, 0.2f};
    const SkyGradient day;
    struct Frame {
        SkyGradient sky;
        int width, height;
    };
    // Frame 1 repeats frame 0, so a kept sky can be used again. After that one thing changes at a
    // time: colours, size, colours, size. A sky kept for the wrong colours or the wrong size
    // therefore shows on the very next frame.
    const Frame frames[] = {{day, 540, 960},  {day, 540, 960}, {dusk, 540, 960},
                            {dusk, 390, 844}, {day, 390, 844}, {day, 540, 960}};
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        RenderList list;
        list.camera = TrackCamera();
        list.sky = frames[i].sky;
        // The reference is read back before the other renderer begins its frame, so the two never
        // mix.
        const Image drawn = Render(list, frames[i].width, frames[i].height);
        single->BeginFrame(frames[i].width, frames[i].height);
        single->Draw(list);
        Image kept;
        ASSERT_TRUE(single->ReadPixels(kept));
        const PictureDifference d = Compare(drawn, kept);
        // No rounding is allowed here. The list holds no meshes, so there are no edges that
        // multisampling would smooth in one picture and not in the other.
        EXPECT_EQ(d.most, 0) << "frame " << i << ": " << d.pixels << " pixels off";
    }
}

}  // namespace
}  // namespace engine
