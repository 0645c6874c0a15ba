#include "engine/render/PixelImage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

Color PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return Color{0, 0, 0, 0};
    }
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return Color{rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

namespace {
void AppendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* begin = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

// The file writer of the PNG library ignores failed writes, so a full disk would pass as saved: the
// picture is encoded in memory and every step of writing it out is checked here, the close included.
bool WriteAll(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    const int writeErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = std::strerror(written ? errno : writeErrno);
        return false;
    }
    return true;
}
} // namespace

bool PixelImage::SavePng(const std::string& path) const {
    std::string ignored;
    return SavePng(path, ignored);
}

bool PixelImage::SavePng(const std::string& path, std::string& error) const {
    if (width <= 0 || height <= 0) {
        error = "the picture is empty";
        return false;
    }
    std::vector<unsigned char> bytes;
    if (stbi_write_png_to_func(&AppendBytes, &bytes, width, height, 4, rgba.data(), width * 4) == 0) {
        error = "the picture could not be encoded";
        return false;
    }
    return WriteAll(path, bytes, error);
}

} // namespace engine
