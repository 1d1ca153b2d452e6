/*
 * Lets a part without a picture go through the same option building as one with a picture.
 * ShowsPicture tells the two apart and WriteBlackPicture makes the still image. PictureStandIn
 * overwrites the part's source facts only while its options are built, and WithRepeatedPicture
 * then edits the finished option text.
 */
#include "conversion/merge_picture.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "conversion/command_builder.h"
#include "core/merge_group_size.h"

namespace orvanta {

namespace {

// The image's side; the part's scale filter takes it to the common frame,
// which a uniform black survives unchanged.
constexpr int kPictureSide = 16;

// Repeats the first picture for ever; the part's "-t" ends the output.
constexpr const char* kRepeatFilter = "loop=loop=-1:size=1";

}  // namespace

bool ShowsPicture(const TDVDItem& part, const BuildSettings& settings)
{
    // The added blanks let " -vn " match as a whole token at either end too.
    const std::string input = " " + BuildInputOptions(part, settings).Options + " ";
    return PartHasPicture(part) && input.find(" -vn ") == std::string::npos;
}

bool WriteBlackPicture(const std::string& path, std::string& error)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const std::string header = "P5\n" + std::to_string(kPictureSide) + " " + std::to_string(kPictureSide) + "\n255\n";
    file << header << std::string(kPictureSide * kPictureSide, '\0');
    // Closing flushes the buffer, so a write that fails only then is still caught by the test
    // below.
    file.close();
    if (!file) {
        error = "Cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    return true;
}

// The initialiser list saves the old values before the body overwrites them. The part is held by
// reference and must outlive this object.
PictureStandIn::PictureStandIn(TDVDItem& part, int32_t width, int32_t height, double frameRate)
    : part_(part), width_(part.SourceWidth), height_(part.SourceHeight), aspect_(part.SourceAspect),
      frameRate_(part.SourceFrameRate), aspectClass_(part.AspectClass)
{
    part.SourceWidth = width;
    part.SourceHeight = height;
    part.SourceAspect = height > 0 ? DecimalText(static_cast<double>(width) / height) : std::string("0");
    part.SourceFrameRate = frameRate;
    part.AspectClass = 2;  // no label: the frame's own proportion
}

PictureStandIn::~PictureStandIn()
{
    part_.SourceWidth = width_;
    part_.SourceHeight = height_;
    part_.SourceAspect = aspect_;
    part_.SourceFrameRate = frameRate_;
    part_.AspectClass = aspectClass_;
}

std::string WithRepeatedPicture(const std::string& options)
{
    const std::string key = "-vf \"";
    const size_t at = options.find(key);
    if (at == std::string::npos)
        return options + " -vf \"" + kRepeatFilter + "\"";
    std::string result = options;
    const size_t chain = at + key.size();
    // An empty chain gets no comma, since nothing follows the loop filter; otherwise "scale=64:64"
    // becomes "loop=loop=-1:size=1,scale=64:64".
    const bool empty = chain < result.size() && result[chain] == '"';
    result.insert(chain, std::string(kRepeatFilter) + (empty ? "" : ","));
    return result;
}

}  // namespace orvanta
