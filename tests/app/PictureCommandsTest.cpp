/*
 * Runs the commands that draw pictures or open a window and checks the files they leave behind. A
 * small reader takes the size from a PNG header, so a picture is judged by its format and
 * dimensions, not by its pixels. The screenshot and window tests choose the offscreen video
 * driver, while the demo test removes the display variables to force the headless path. The files
 * go into a temporary folder that lives for one test.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/RunCommand.h"

namespace {

const std::string kContent = std::string(SLINGDASH_SOURCE_DIR) + "/content";

// Zero by zero stands for a file that could not be read as a PNG.
struct PngSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Width and height from the PNG header; zero when the file is not a PNG.
PngSize ReadPngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Enough for the 8 signature bytes, the first chunk's length and name at 4 bytes each, and the
    // width and height at 4 bytes each.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A missing file or one shorter than 24 bytes leaves the stream in a failed state, so it is
    // turned away before the header is looked at.
    if (!in || !std::equal(signature, signature + 8, header) ||
        std::string(header + 12, header + 16) != "IHDR") {
        return {};
    }
    // PNG stores numbers with the highest byte first: 0, 0, 2, 28 gives 2 * 256 + 28 = 540. Each
    // byte is widened to 32 unsigned bits before the shift, since a large top byte would overflow
    // a signed int.
    auto word = [&](int at) {
        return std::uint32_t{header[at]} << 24 | std::uint32_t{header[at + 1]} << 16 |
               std::uint32_t{header[at + 2]} << 8 | std::uint32_t{header[at + 3]};
    };
    return {word(16), word(20)};
}

class PictureCommands : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The process id in the name separates test programs running side by side.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("slingdash-pictures-" + std::to_string(::getpid()));
};

TEST_F(PictureCommands, ScreenshotRendersTheArenaOffscreenAtTheAskedSize) {
    const auto out = dir / "shot.png";
    const test::CommandResult run =
        test::RunCommand("SDL_VIDEODRIVER=offscreen " +
                         test::GameCommand("screenshot --content " + kContent +
                                           " --frames 30 --width 135 --height 240 --out " + out.string()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const PngSize size = ReadPngSize(out);
    EXPECT_EQ(size.width, 135u);
    EXPECT_EQ(size.height, 240u);
    EXPECT_NE(run.output.find("wrote " + out.string()), std::string::npos) << run.output;
}

TEST_F(PictureCommands, ScreenshotOfRefusedContentWritesNothingAndExitsTwo) {
    // The temporary stream is closed at the end of this statement, so the scene is completely
    // written before the program reads it. The test's folder then serves as the content folder.
    std::ofstream(dir / "scene.json")
        << R"({"objects": [{"name": "A", "components": [{"type": "Hovercraft"}]}]})";
    const auto out = dir / "shot.png";
    const test::CommandResult run = test::RunCommand(
        "SDL_VIDEODRIVER=offscreen " +
        test::GameCommand("screenshot --content " + dir.string() + " --frames 5 --out " + out.string()));
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("unknown component type \"Hovercraft\""), std::string::npos) << run.output;
    // A refused scene must not leave an empty or partial picture.
    EXPECT_FALSE(std::filesystem::exists(out));
}

// With no display, play runs the bot headless and names every picture it saves.
TEST_F(PictureCommands, PlayWithoutADisplayRunsTheDemoAndSavesPictures) {
    const auto shots = dir / "shots";
    const test::CommandResult run = test::RunCommand(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
        test::GameCommand("play --content " + kContent + " --frames 40 --shots " + shots.string()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("no display here"), std::string::npos) << run.output;
    // Forty frames give four pictures, one for each tenth frame.
    for (int frame : {10, 20, 30, 40}) {
        const auto picture = shots / ("frame-" + std::to_string(frame) + ".png");
        EXPECT_NE(run.output.find("-> " + picture.string()), std::string::npos) << run.output;
        // The width also proves that the file is a PNG, because the reader returns 0 for anything
        // else.
        EXPECT_EQ(ReadPngSize(picture).width, 540u) << picture;
    }
}

// The real window loop (touch input, renderer, buffer swaps, frame pacing) on the offscreen driver.
TEST_F(PictureCommands, TheWindowLoopPlaysItsFramesAndQuits) {
    // The explicit window option asks for the real loop, and the frame limit ends it without
    // anyone closing the window.
    const test::CommandResult run =
        test::RunCommand("SDL_VIDEODRIVER=offscreen XDG_DATA_HOME=" + dir.string() + " " +
                         test::GameCommand("play --window --content " + kContent + " --frames 20"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("slingdash: no "), std::string::npos) << run.output;
}

} // namespace
