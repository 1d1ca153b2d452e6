#pragma once
// The text steps of the link analysis that need no browser: which service
// a video page address belongs to, the analysis page addresses in their
// scrambled form, and the labels, picture and title read from the pages.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvanta {

inline constexpr const char* kInvalidUrl = "Invalid URL!";
inline constexpr const char* kAnalysisError = "Error! Please check your network connection, then try again.";
// The video-information address a YouTube result page links to.
inline constexpr const char* kVideoInfoAddress = "http://www.youtube.com/get_video_info?";

// 1 for a YouTube page, 2 for the other services, 0 when the address
// holds none of the supported page prefixes (anywhere in it).
int ServiceKindOf(const std::string& address);

// "http://" + the scrambled text with every character code lowered by offset.
std::string UnscrambleAddress(const std::string& scrambled, int offset);
// The reverse, for settings: the address without "http://", every character
// code raised by offset.
std::string ScrambleAddress(const std::string& address, int offset);

// "Download   (MP4 720p)" -> "MP4 720p": the visible text without its
// first 12 characters and its last one.
std::string YoutubeLinkLabel(const std::string& linkText);

// The labels of the other services from the page markup: for every
// "? DOWNLOAD " of the upper-cased markup, its format word and ", " and the
// text from 26 characters on up to the next "</B>".
std::vector<std::string> OtherServiceLabels(const std::string& markup);

// The content of the first line holding property="og:NAME" content=" up to
// the two characters before the line's first ">"; empty when there is none.
std::string OgProperty(const std::string& page, const std::string& name);

// Picture address and title from the information block of the other
// services' result page (after id=info class=j>).
struct InfoBlock {
    std::string picture;
    std::string title;
};
InfoBlock ReadInfoBlock(const std::string& markup);

// One offered file of an analysis.
struct OfferedFile {
    std::string label;
    std::string address;
    int64_t size = 0;
};

// A download link a result page shows, with the label of its quality.
struct FileLink {
    std::string label;
    std::string address;
};

// The size of the file at an address, -1 when it cannot be told.
using SizeQuery = std::function<int64_t(const std::string& address)>;

// The files worth offering, in page order: the links to an http or https
// address whose size is known and more than 0 bytes (the size is asked
// only for those). A label is the page's text, so its control characters
// go (PrintableOutsideText).
std::vector<OfferedFile> OfferedFiles(const std::vector<FileLink>& links, const SizeQuery& sizeOf);

}  // namespace orvanta
