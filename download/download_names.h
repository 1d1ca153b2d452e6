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

// The longest start of text that takes at most maxBytes bytes and does not
// end inside a UTF-8 character.
std::string Utf8Prefix(const std::string& text, size_t maxBytes);

// The longest name a file system takes, when none can be asked.
inline constexpr size_t kUsualNameMax = 255;
// Bytes kept free in a download's name for the "_(n)" a taken name gets.
inline constexpr size_t kNumberRoom = 6;

// The name a download may have in folder: its file system's longest name
// (pathconf NAME_MAX, kUsualNameMax when it does not tell) less the room
// for a number.
size_t DownloadNameLimit(const std::string& folder);

// title + index, the title sanitised and cut (never inside a character) so
// that the stem + "." + format takes at most maxNameBytes bytes.
std::string DownloadStem(const std::string& title, int index, const std::string& format,
                         size_t maxNameBytes = kUsualNameMax - kNumberRoom);

// DownloadStem + "." + format, the format made safe first; the title is
// sanitised too, so the name never leaves the folder it is put in, and the
// whole name takes at most maxNameBytes bytes.
std::string DownloadFileName(const std::string& title, int index, const std::string& format,
                             size_t maxNameBytes = kUsualNameMax - kNumberRoom);

}  // namespace orvanta
