#pragma once
// Download.ini in the download folder: section "Download", one key per
// downloaded file (its name without folder) whose value is the page address
// the user gave for it. Every change goes through a temp file and a rename.

#include <string>

namespace orvanta {

class DownloadRecord {
public:
    // folder ends in "/"; the file is folder + "Download.ini".
    explicit DownloadRecord(std::string folder);

    const std::string& Path() const { return path_; }
    // A later download of the same file name replaces the value. False when
    // the name or address holds a line break or the file cannot be written.
    bool Record(const std::string& fileName, const std::string& pageUrl);
    // Empty when the file has no key.
    std::string PageOf(const std::string& fileName) const;
    // Deletes the key; a missing key or file is no error.
    bool Forget(const std::string& fileName);

private:
    std::string path_;
};

}  // namespace orvanta
