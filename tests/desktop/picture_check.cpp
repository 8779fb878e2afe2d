// SPDX-License-Identifier: Zlib
// Checks a screenshot of a program's window of any size against a screenshot
// of the same picture at 800x600: inside the letterbox every pixel has a colour
// that the picture has at the matching point (nearest scaling) or one picture
// pixel away; outside it, black. Pixels within one window pixel of the
// letterbox's edge may be either, since renderers round the edge differently.
// A seam, a row or column where the colour between two squares shows, or a
// filtered (blended) edge has a colour the picture does not have there.
//
//   picture_check PICTURE.ppm SHOT.ppm    both binary PPM (P6), 8 bits
//
// Prints one line saying how many pixels are wrong and where the first ones
// are, and exits with status 1 if any is; 2 if a file cannot be read.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Image {
    int widthPx = 0;
    int heightPx = 0;
    std::vector<std::uint8_t> rgb;  // row by row, three bytes a pixel

    std::uint32_t at(int x, int y) const {
        const std::size_t i =
            3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(widthPx) + static_cast<std::size_t>(x));
        return (std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
    }
};

bool readPpm(const char* path, Image& image) {
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    file >> magic >> image.widthPx >> image.heightPx >> maxValue;
    file.get();  // the single white-space byte before the pixels
    if (!file || magic != "P6" || maxValue != 255 || image.widthPx <= 0 || image.heightPx <= 0) {
        return false;
    }
    image.rgb.resize(3 * static_cast<std::size_t>(image.widthPx) * static_cast<std::size_t>(image.heightPx));
    file.read(reinterpret_cast<char*>(image.rgb.data()), static_cast<std::streamsize>(image.rgb.size()));
    return static_cast<bool>(file);
}

// Where the picture lies in the window, in window pixels: the largest 4:3
// rectangle of whole pixels that fits, its short side rounded down, centred
// with the odd pixel left over going to the right or bottom.
struct Letterbox {
    int leftPx;
    int topPx;
    int widthPx;
    int heightPx;
};

Letterbox letterboxFor(const Image& picture, const Image& shot) {
    const std::int64_t pictureW = picture.widthPx;
    const std::int64_t pictureH = picture.heightPx;
    const std::int64_t windowW = shot.widthPx;
    const std::int64_t windowH = shot.heightPx;
    if (windowW * pictureH > windowH * pictureW) {
        const std::int64_t w = pictureW * windowH / pictureH;
        return {static_cast<int>((windowW - w) / 2), 0, static_cast<int>(w), shot.heightPx};
    }
    const std::int64_t h = pictureH * windowW / pictureW;
    return {0, static_cast<int>((windowH - h) / 2), shot.widthPx, static_cast<int>(h)};
}

}  // namespace

int main(int argc, char** argv) {
    Image picture;
    Image shot;
    if (argc != 3 || !readPpm(argv[1], picture) || !readPpm(argv[2], shot)) {
        std::fputs("usage: picture_check PICTURE.ppm SHOT.ppm (binary PPM files)\n", stderr);
        return 2;
    }
    const Letterbox box = letterboxFor(picture, shot);
    constexpr std::uint32_t black = 0;
    long wrong = 0;
    std::string firstWrong;
    for (int y = 0; y < shot.heightPx; ++y) {
        for (int x = 0; x < shot.widthPx; ++x) {
            // The pixel's centre, and the point of the picture under it.
            const double cx = x + 0.5;
            const double cy = y + 0.5;
            const double px = (cx - box.leftPx) * picture.widthPx / box.widthPx;
            const double py = (cy - box.topPx) * picture.heightPx / box.heightPx;
            const bool inside = px >= 0 && px < picture.widthPx && py >= 0 && py < picture.heightPx;
            const bool nearEdge = cx >= box.leftPx - 1 && cx < box.leftPx + box.widthPx + 1 && cy >= box.topPx - 1 &&
                                  cy < box.topPx + box.heightPx + 1 &&
                                  (cx < box.leftPx + 1 || cx >= box.leftPx + box.widthPx - 1 || cy < box.topPx + 1 ||
                                   cy >= box.topPx + box.heightPx - 1);
            const std::uint32_t got = shot.at(x, y);
            bool fits = (!inside || nearEdge) && got == black;
            if (inside || nearEdge) {
                const int u = std::clamp(static_cast<int>(std::floor(px)), 0, picture.widthPx - 1);
                const int v = std::clamp(static_cast<int>(std::floor(py)), 0, picture.heightPx - 1);
                for (int dv = -1; dv <= 1 && !fits; ++dv) {
                    for (int du = -1; du <= 1 && !fits; ++du) {
                        const int nu = u + du;
                        const int nv = v + dv;
                        fits = nu >= 0 && nu < picture.widthPx && nv >= 0 && nv < picture.heightPx &&
                               picture.at(nu, nv) == got;
                    }
                }
            }
            if (!fits) {
                if (++wrong <= 5) {
                    char point[96];
                    std::snprintf(point, sizeof point, " (%d,%d) is #%06x%s", x, y, static_cast<unsigned>(got),
                                  inside ? "" : " outside");
                    firstWrong += point;
                }
            }
        }
    }
    if (wrong > 0) {
        std::printf("%dx%d: %ld pixels of colours the picture does not have there, first:%s\n", shot.widthPx,
                    shot.heightPx, wrong, firstWrong.c_str());
        return 1;
    }
    std::printf("%dx%d: every pixel fits the picture\n", shot.widthPx, shot.heightPx);
    return 0;
}
