// Draws every picture of the window once and writes the C++ source of the picture table the
// editor shows them from: velk_picture_table OUTPUT.cpp
#include "picturedrawing.h"
#include "pictures.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

bool writeTable(std::FILE* out) {
    std::fprintf(out,
                 "// Made by velk_picture_table from ui/picturedrawing.cpp; not to be edited.\n"
                 "#include \"picturetable.h\"\n\n"
                 "namespace velk::ui {\n\nnamespace {\n\n"
                 "const std::uint32_t kPixels[] = {");
    int starts[velk::ui::kPictureCount];
    int start = 0;
    for (int picture = 0; picture < velk::ui::kPictureCount; ++picture) {
        const QImage image = velk::ui::DrawPicture(picture);
        starts[picture] = start;
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                std::fprintf(out, "%s0x%08xu,", x % 8 == 0 ? "\n    " : " ", row[x]);
            }
        }
        start += image.width() * image.height();
    }
    std::fprintf(out, "\n};\n\nconst int kStarts[] = {");
    for (int picture = 0; picture < velk::ui::kPictureCount; ++picture) {
        std::fprintf(out, "%s%d", picture == 0 ? "" : ", ", starts[picture]);
    }
    std::fprintf(out, "};\n\n} // namespace\n\n"
                      "const std::uint32_t* StoredPicturePixels(int picture) {\n"
                      "    return kPixels + kStarts[picture];\n}\n\n"
                      "} // namespace velk::ui\n");
    return std::ferror(out) == 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: velk_picture_table OUTPUT.cpp\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::fprintf(stderr, "velk_picture_table: cannot create %s: %s\n", argv[1],
                     std::strerror(errno));
        return 1;
    }
    const bool written = writeTable(out);
    const int error = errno;
    if (std::fclose(out) != 0 || !written) {
        std::fprintf(stderr, "velk_picture_table: cannot write %s: %s\n", argv[1],
                     written ? std::strerror(errno) : std::strerror(error));
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
