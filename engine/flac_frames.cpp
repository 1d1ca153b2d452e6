/*
 * Gives a FLAC frame a new starting sample number and merges the STREAMINFO blocks of several
 * streams into one. RenumberFlacFrame parses the frame's header, builds a second packet around the
 * unchanged subframes and swaps it in only once it is complete, so a failure leaves the caller's
 * packet as it was. JoinedFlacStreamInfo works on extradata alone. The two share no state: the
 * caller supplies each frame's first sample.
 */
#include "engine/flac_frames.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavutil/crc.h>
#include <libavutil/intreadwrite.h>
}

namespace orvanta {

namespace {

constexpr size_t kStreamInfoSize = 34;
constexpr int kSmallestBlock = 16;

// The frame header's fields up to its coded number, and what follows it.
struct FrameHeader {
    size_t numberAt = 4;    // where the coded frame or sample number starts
    size_t numberSize = 0;  // its bytes
    size_t extraSize = 0;   // block size and sample rate bytes after it
    int blockSize = 0;
};

// Bytes of the UTF-8-like number that starts with lead; 0 when invalid.
size_t CodedNumberSize(uint8_t lead)
{
    if (lead < 0x80)
        return 1;
    // The count of leading one bits is the length: 0xE2 (1110 0010) gives 3. A single one marks a
    // continuation byte, which cannot start a number, and 0xFF counts 8; both give 0.
    size_t ones = 0;
    while (ones < 8 && (lead & (0x80 >> ones)))
        ++ones;
    return ones >= 2 && ones <= 7 ? ones : 0;
}

bool ReadHeader(const uint8_t* data, size_t size, FrameHeader& h)
{
    // Sync code 0xFFF8 or 0xFFF9, then the block size and sample rate codes.
    if (size < 8 || data[0] != 0xFF || (data[1] & 0xFE) != 0xF8)
        return false;
    h.numberSize = CodedNumberSize(data[4]);
    if (h.numberSize == 0)
        return false;
    const int sizeCode = data[2] >> 4;
    const int rateCode = data[2] & 0x0F;
    // Size codes 6 and 7 put the block size less one into one or two bytes after the number; rate
    // codes 12 to 14 likewise add bytes for the sample rate.
    const size_t sizeBytes = sizeCode == 6 ? 1 : sizeCode == 7 ? 2 : 0;
    const size_t rateBytes = rateCode == 12 ? 1 : (rateCode == 13 || rateCode == 14) ? 2 : 0;
    h.extraSize = sizeBytes + rateBytes;
    const size_t afterNumber = h.numberAt + h.numberSize;
    // The header's CRC-8, then the frame's CRC-16 at its end.
    if (rateCode == 15 || afterNumber + h.extraSize + 1 + 2 > size)
        return false;
    // Code 3 gives 576 << 1 = 1152 and code 12 gives 256 << 4 = 4096. Code 0 matches no branch, so
    // blockSize stays 0 and the header is refused.
    if (sizeCode == 1)
        h.blockSize = 192;
    else if (sizeCode >= 2 && sizeCode <= 5)
        h.blockSize = 576 << (sizeCode - 2);
    else if (sizeCode == 6)
        h.blockSize = data[afterNumber] + 1;
    else if (sizeCode == 7)
        h.blockSize = AV_RB16(data + afterNumber) + 1;
    else if (sizeCode >= 8)
        h.blockSize = 256 << (sizeCode - 8);
    return h.blockSize > 0;
}

// The sample number as FLAC codes it: UTF-8's scheme, up to 36 bits.
std::vector<uint8_t> CodedNumber(uint64_t value)
{
    if (value < 0x80)
        return {static_cast<uint8_t>(value)};
    // A number of n bytes, from 2 up, holds 5n + 1 bits: 11 in two bytes, 16 in three, 36 in
    // seven. 4096 needs 13 bits, so it takes three and becomes E1 80 80.
    size_t bytes = 2;
    while (bytes < 7 && value >= (uint64_t{1} << (5 * bytes + 1)))
        ++bytes;
    std::vector<uint8_t> coded(bytes);
    for (size_t i = bytes - 1; i > 0; --i, value >>= 6)
        coded[i] = static_cast<uint8_t>(0x80 | (value & 0x3F));
    coded[0] = static_cast<uint8_t>((0xFF00 >> bytes) | value);
    return coded;
}

const uint8_t* StreamInfoOf(const std::vector<uint8_t>& extradata)
{
    // Skips the 4-byte marker and the 4-byte metadata block header.
    if (extradata.size() >= 8 + kStreamInfoSize && std::memcmp(extradata.data(), "fLaC", 4) == 0)
        return extradata.data() + 8;
    return extradata.size() >= kStreamInfoSize ? extradata.data() : nullptr;
}

uint64_t TotalSamples(const uint8_t* info)
{
    // A 36-bit field: the low four bits of byte 13, then bytes 14 to 17. Zero means the length is
    // unknown.
    return (uint64_t{info[13] & 0x0Fu} << 32) | AV_RB32(info + 14);
}

}  // namespace

bool RenumberFlacFrame(AVPacket* packet, int64_t firstSample, int& blockSize)
{
    FrameHeader h;
    if (!packet || firstSample < 0 || !ReadHeader(packet->data, static_cast<size_t>(packet->size), h))
        return false;
    const std::vector<uint8_t> number = CodedNumber(static_cast<uint64_t>(firstSample));
    const auto size = static_cast<size_t>(packet->size);
    const size_t oldBody = h.numberAt + h.numberSize + h.extraSize + 1;  // the subframes start here
    const size_t newSize = size - h.numberSize + number.size();

    AVPacket* renumbered = av_packet_alloc();
    if (!renumbered || av_new_packet(renumbered, static_cast<int>(newSize)) < 0 ||
        av_packet_copy_props(renumbered, packet) < 0) {
        // Also reached with a null packet, which av_packet_free accepts.
        av_packet_free(&renumbered);
        return false;
    }
    uint8_t* out = renumbered->data;
    std::memcpy(out, packet->data, h.numberAt);
    out[1] = 0xF9;  // numbered by samples: the stream's block sizes vary
    std::memcpy(out + h.numberAt, number.data(), number.size());
    const size_t extraAt = h.numberAt + number.size();
    std::memcpy(out + extraAt, packet->data + h.numberAt + h.numberSize, h.extraSize);
    // The CRC-8 covers every header byte before it, so the number and the extra bytes must already
    // be in place.
    const size_t crc8At = extraAt + h.extraSize;
    out[crc8At] = static_cast<uint8_t>(av_crc(av_crc_get_table(AV_CRC_8_ATM), 0, out, crc8At));
    std::memcpy(out + crc8At + 1, packet->data + oldBody, size - oldBody - 2);
    // Covers the whole frame, the new CRC-8 included, so it comes last. av_crc returns this CRC
    // with its two bytes swapped; they are swapped back before the big-endian write.
    const uint32_t crc16 = av_crc(av_crc_get_table(AV_CRC_16_ANSI), 0, out, newSize - 2);
    AV_WB16(out + newSize - 2, av_bswap16(static_cast<uint16_t>(crc16)));

    av_packet_unref(packet);
    av_packet_move_ref(packet, renumbered);
    av_packet_free(&renumbered);
    blockSize = h.blockSize;
    return true;
}

std::vector<uint8_t> JoinedFlacStreamInfo(const std::vector<std::vector<uint8_t>>& extradata)
{
    if (extradata.empty() || !StreamInfoOf(extradata.front()))
        return {};
    std::vector<uint8_t> joined = extradata.front();
    // Points into the copy, so the caller's data stays unchanged and a leading "fLaC" is kept.
    // Sample rate, channels and sample depth remain those of the first stream.
    uint8_t* info = const_cast<uint8_t*>(StreamInfoOf(joined));
    int largestBlock = 0;
    uint64_t total = 0;
    bool totalKnown = true;
    for (const auto& e : extradata) {
        const uint8_t* part = StreamInfoOf(e);
        if (!part) {
            totalKnown = false;
            continue;
        }
        largestBlock = std::max<int>(largestBlock, AV_RB16(part + 2));
        const uint64_t samples = TotalSamples(part);
        totalKnown = totalKnown && samples > 0;
        total += samples;
    }
    AV_WB16(info, kSmallestBlock);
    AV_WB16(info + 2, std::max(largestBlock, kSmallestBlock));
    std::memset(info + 4, 0, 6);  // frame sizes unknown
    if (!totalKnown || total >= (uint64_t{1} << 36))
        total = 0;
    // The upper four bits of byte 13 belong to the sample depth and must survive.
    info[13] = static_cast<uint8_t>((info[13] & 0xF0) | (total >> 32));
    AV_WB32(info + 14, static_cast<uint32_t>(total));
    std::memset(info + 18, 0, 16);  // the joined samples' MD5 is not known
    return joined;
}

}  // namespace orvanta
