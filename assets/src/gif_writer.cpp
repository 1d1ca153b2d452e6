/*
 * Builds a complete GIF in memory by appending to one byte array, so the order of the calls is the
 * order of the file: header, colour table, loop block, frames, end mark. For each frame the pixels
 * run through an LZW coder, whose codes of growing width are packed into bytes and then into
 * length-prefixed blocks. Dictionary and bit buffer are created anew for each frame, so no
 * compression state passes from one to the next.
 */
#include "gif_writer.h"

#include <algorithm>
#include <array>

namespace art {
namespace {

// GIF stores numbers low byte first; bits above the sixteenth are dropped.
void put16(QByteArray& b, int v)
{
    b.append(static_cast<char>(v & 0xff));
    b.append(static_cast<char>((v >> 8) & 0xff));
}

// Packs variable-width codes least significant bit first into 255-byte sub-blocks.
class CodeWriter {
public:
    explicit CodeWriter(QByteArray& out) : out_(out) {}
    void write(int code, int bits)
    {
        // Fewer than 8 bits are left over from the last call and a code has at most 12, so the
        // 32-bit buffer cannot overflow.
        acc_ |= static_cast<uint32_t>(code) << nbits_;
        nbits_ += bits;
        while (nbits_ >= 8) {
            byte(static_cast<uint8_t>(acc_ & 0xff));
            acc_ >>= 8;
            nbits_ -= 8;
        }
    }
    // Has to be called once after the last code. It fills the open byte with zero bits, writes the
    // partial block and adds the empty block that ends the image data.
    void finish()
    {
        if (nbits_ > 0) byte(static_cast<uint8_t>(acc_ & 0xff));
        acc_ = 0;
        nbits_ = 0;
        flushBlock();
        out_.append('\0');
    }

private:
    void byte(uint8_t b)
    {
        block_[static_cast<size_t>(len_++)] = b;
        // A block's length is stored in one byte, so 255 is the limit.
        if (len_ == 255) flushBlock();
    }
    void flushBlock()
    {
        if (len_ == 0) return;
        out_.append(static_cast<char>(len_));
        out_.append(reinterpret_cast<const char*>(block_.data()), len_);
        len_ = 0;
    }
    QByteArray& out_;
    uint32_t acc_ = 0;
    int nbits_ = 0;
    std::array<uint8_t, 255> block_{};
    int len_ = 0;
};

void lzw(QByteArray& out, const std::vector<uint8_t>& pixels)
{
    constexpr int kMinCodeSize = 8;
    constexpr int kClear = 1 << kMinCodeSize;
    constexpr int kEnd = kClear + 1;
    out.append(static_cast<char>(kMinCodeSize));
    CodeWriter w(out);

    // dictionary: for a prefix code and the next index, the code of the longer string
    std::vector<int16_t> next(static_cast<size_t>(4096) * 256, -1);
    int codeSize = kMinCodeSize + 1;
    int maxCode = kEnd;
    w.write(kClear, codeSize);

    int cur = -1;
    for (uint8_t k : pixels) {
        if (cur < 0) {
            cur = k;
            continue;
        }
        // The current string plus k is looked up in one step; -1 means it is not known yet. slot
        // is a reference, so the assignment below stores the new code directly.
        int16_t& slot = next[static_cast<size_t>(cur) * 256 + k];
        if (slot >= 0) {
            cur = slot;
            continue;
        }
        w.write(cur, codeSize);
        slot = static_cast<int16_t>(++maxCode);
        // The first new entry is 258. When entry 512 is added the width grows from 9 to 10 bits,
        // and it stops at 12.
        if (maxCode >= (1 << codeSize) && codeSize < 12) ++codeSize;
        if (maxCode == 4095) {
            // The table is full. The clear code still goes out at the old width; after it both
            // sides restart with 9 bits.
            w.write(kClear, codeSize);
            std::fill(next.begin(), next.end(), static_cast<int16_t>(-1));
            codeSize = kMinCodeSize + 1;
            maxCode = kEnd;
        }
        cur = k;
    }
    // For an empty frame cur is still -1, and just the clear and end codes are written.
    if (cur >= 0) {
        w.write(cur, codeSize);
        // the decoder adds one more entry on reading that code
        if (maxCode + 1 >= (1 << codeSize) && codeSize < 12) ++codeSize;
    }
    w.write(kEnd, codeSize);
    w.finish();
}

} // namespace

QByteArray encodeGif(int width, int height, const std::vector<QRgb>& palette,
                     const std::vector<std::vector<uint8_t>>& frames, int delayCentiseconds)
{
    QByteArray b;
    b.append("GIF89a", 6);
    put16(b, width);
    put16(b, height);
    b.append(static_cast<char>(0xF7)); // global table of 256 colours, 8-bit resolution
    b.append('\0');                    // background index
    b.append('\0');                    // pixel aspect
    for (int i = 0; i < 256; ++i) {
        // The table always has 256 entries: a shorter palette is filled up with black, and colours
        // past the 256th are ignored.
        const QRgb c = i < static_cast<int>(palette.size()) ? palette[static_cast<size_t>(i)] : 0;
        b.append(static_cast<char>(qRed(c)));
        b.append(static_cast<char>(qGreen(c)));
        b.append(static_cast<char>(qBlue(c)));
    }
    // loop forever
    b.append("\x21\xFF\x0B", 3);
    b.append("NETSCAPE2.0", 11);
    b.append("\x03\x01", 2);
    put16(b, 0);
    b.append('\0');

    for (const auto& f : frames) {
        b.append("\x21\xF9\x04", 3);
        b.append(static_cast<char>(1 << 2)); // leave the frame in place, no transparency
        put16(b, delayCentiseconds);
        b.append('\0');
        b.append('\0');
        b.append(static_cast<char>(0x2C));
        put16(b, 0);
        put16(b, 0);
        put16(b, width);
        put16(b, height);
        b.append('\0');
        lzw(b, f);
    }
    b.append(static_cast<char>(0x3B));
    return b;
}

} // namespace art
