// Writes the old-film overlay clip: three seconds of flickering grain, dust
// and vertical scratches on near-white, as an uncompressed grey YUV4MPEG2
// stream that the decoder reads like any other video file.
//
//   make_old_film OUTPUT

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr int kFrames = 75;  // three seconds at 25 frames per second

struct Random {
    uint32_t state = 0x2545F491u;
    uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    int range(int low, int high) { return low + static_cast<int>(next() % static_cast<uint32_t>(high - low + 1)); }
};

void Darken(std::vector<uint8_t>& frame, int x, int y, int by)
{
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight)
        return;
    uint8_t& p = frame[static_cast<size_t>(y * kWidth + x)];
    p = static_cast<uint8_t>(std::max(0, p - by));
}

void DrawFrame(std::vector<uint8_t>& frame, Random& random, int index, int scratchX[2])
{
    const int flicker = random.range(-8, 6);
    for (uint8_t& p : frame)
        p = static_cast<uint8_t>(std::clamp(238 + flicker + random.range(-10, 10), 0, 255));
    // Two long scratches wander slowly across the frames.
    for (int s = 0; s < 2; ++s) {
        scratchX[s] = std::clamp(scratchX[s] + random.range(-2, 2), 2, kWidth - 3);
        if ((index / 9 + s) % 3 == 0)
            continue;  // scratches come and go
        const int depth = random.range(60, 140);
        for (int y = 0; y < kHeight; ++y)
            Darken(frame, scratchX[s] + (y / 40) % 2, y, depth);
    }
    // Dust: a few dark specks, different on every frame.
    const int specks = random.range(2, 7);
    for (int i = 0; i < specks; ++i) {
        const int cx = random.range(0, kWidth - 1);
        const int cy = random.range(0, kHeight - 1);
        const int radius = random.range(0, 2);
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                if (dx * dx + dy * dy <= radius * radius + 1)
                    Darken(frame, cx + dx, cy + dy, 150);
    }
    // Now and then a hair: a short dark curve.
    if (index % 11 == 4) {
        int x = random.range(10, kWidth - 10);
        for (int y = random.range(0, kHeight / 2), n = 0; n < 30; ++n, ++y) {
            x += random.range(-1, 1);
            Darken(frame, x, y, 120);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_old_film OUTPUT\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "YUV4MPEG2 W%d H%d F25:1 Ip A1:1 Cmono\n", kWidth, kHeight);
    std::vector<uint8_t> frame(static_cast<size_t>(kWidth * kHeight));
    Random random;
    int scratchX[2] = {kWidth / 3, kWidth * 3 / 4};
    bool ok = true;
    for (int i = 0; i < kFrames && ok; ++i) {
        DrawFrame(frame, random, i, scratchX);
        ok = std::fputs("FRAME\n", out) >= 0 && std::fwrite(frame.data(), 1, frame.size(), out) == frame.size();
    }
    ok = std::fclose(out) == 0 && ok;
    if (!ok) {
        std::perror(argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
