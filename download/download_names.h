#pragma once
// The names a download gets: the title as a file-name stem, the format
// word of the chosen quality, the target file in the download folder.

#include <string>

namespace orvanta {

// Every character other than 0-9, A-Z and a-z becomes "_" (each byte of a
// multi-byte character too): "Best Clip #1 (HD)" -> "Best_Clip__1__HD_".
std::string SanitizeTitle(const std::string& title);

// The quality label up to (not including) its first "," or "("; the whole
// label when it has neither; "flv" when the label is empty.
std::string LabelFormat(const std::string& label);

// The format as it may stand in a file name: the letters and digits of its
// first word, at most 5 of them; "flv" when none are left. Never a path
// separator, never a dot.
std::string SafeSourceFormat(const std::string& format);

// "Download_Video/" in the program folder (which ends in "/").
std::string DownloadFolder(const std::string& programFolder);

// title + index + "." + format, the format made safe first; the title is
// sanitised too, so the name never leaves the folder it is put in.
std::string DownloadFileName(const std::string& title, int index, const std::string& format);

}  // namespace orvanta
