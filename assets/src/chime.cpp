// Complete.wav: a short rising two-note chime, synthesised from decaying sine partials.
#include "render.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace art {
namespace {

void put32(QByteArray& b, uint32_t v)
{
    // Lowest byte first, as RIFF files need it: 44100 is 0xAC44 and becomes 44 AC 00 00.
    for (int i = 0; i < 4; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put16(QByteArray& b, uint16_t v)
{
    b.append(static_cast<char>(v & 0xff));
    b.append(static_cast<char>(v >> 8));
}

// panLeft is the share of the left channel and the right one gets the rest, so 0.56 goes with
// 0.44.
struct Note {
    double start, freq, gain, panLeft;
};

} // namespace

// Both notes are first summed as doubles, because the loudest sample must be known before the
// level can be set; only then are the samples scaled, faded and turned into 16-bit values.
void renderChime(Output& out)
{
    constexpr int kRate = 44100;
    constexpr double kSeconds = 0.65;
    const int n = static_cast<int>(kRate * kSeconds);
    const Note notes[] = {{0.0, 783.99, 0.95, 0.56}, {0.14, 1046.50, 0.85, 0.44}};
    const double partial[] = {1.0, 2.0, 3.0, 4.16};
    const double amp[] = {1.0, 0.32, 0.11, 0.05};
    const double tau[] = {0.20, 0.11, 0.07, 0.045};

    std::vector<double> left(static_cast<size_t>(n), 0.0), right(static_cast<size_t>(n), 0.0);
    for (const Note& note : notes) {
        const int s0 = static_cast<int>(note.start * kRate);
        for (int i = s0; i < n; ++i) {
            const double t = (i - s0) / static_cast<double>(kRate);
            // The level rises along a half cosine during the first 4 ms, reaching 0.5 at 2 ms, so
            // that the note does not start with a click.
            const double attack = t < 0.004 ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / 0.004) : 1.0;
            double v = 0;
            for (int k = 0; k < 4; ++k)
                v += amp[k] * std::exp(-t / tau[k]) * std::sin(2 * std::numbers::pi * note.freq * partial[k] * t);
            v *= attack * note.gain;
            left[static_cast<size_t>(i)] += v * note.panLeft;
            right[static_cast<size_t>(i)] += v * (1.0 - note.panLeft);
        }
    }
    double peak = 0;
    for (int i = 0; i < n; ++i)
        peak = std::max({peak, std::abs(left[static_cast<size_t>(i)]), std::abs(right[static_cast<size_t>(i)])});
    // Brings the loudest sample of either channel to 0.70 of full scale. One factor serves both
    // channels, which keeps their balance, and silence gives 0 instead of a division by zero.
    const double scale = peak > 0 ? 0.70 / peak : 0;
    const int fade = kRate * 40 / 1000;

    QByteArray pcm;
    pcm.reserve(n * 4);
    for (int i = 0; i < n; ++i) {
        // The last 1764 frames (40 ms) fall in a straight line to exactly 0 on the final one.
        const double g = i >= n - fade ? (n - 1 - i) / static_cast<double>(fade) : 1.0;
        for (double v : {left[static_cast<size_t>(i)], right[static_cast<size_t>(i)]}) {
            const long s = std::lround(std::clamp(v * scale * g, -1.0, 1.0) * 32767.0);
            put16(pcm, static_cast<uint16_t>(static_cast<int16_t>(s)));
        }
    }
    QByteArray wav;
    wav.append("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    put32(wav, static_cast<uint32_t>(36 + pcm.size()));
    wav.append("WAVEfmt ", 8);
    put32(wav, 16);
    put16(wav, 1);          // PCM
    put16(wav, 2);          // stereo
    put32(wav, kRate);
    put32(wav, kRate * 4);  // bytes per second
    put16(wav, 4);          // block align
    put16(wav, 16);         // bits per sample
    wav.append("data", 4);
    put32(wav, static_cast<uint32_t>(pcm.size()));
    wav.append(pcm);
    out.bytes(wav, QStringLiteral("Complete.wav"));
}

} // namespace art
