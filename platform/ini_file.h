#pragma once
// An INI file with the semantics of the Windows profile functions: section
// and key names compare case-insensitively, blanks around names and values
// are dropped, a value in matching quotes is read without them, the first of
// duplicate keys wins, and lines without "=" or starting with ";" are not
// keys. The object holds only the path: every call opens, reads or writes
// and closes the file. Writes keep every other line and go through a temp
// file and a rename, so a crash never leaves a half-written file.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvanta {

class IniFile {
public:
    explicit IniFile(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }

    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    // A value that does not read as an integer gives def (decimal, or hex
    // written "$1F" / "0x1F").
    int64_t ReadInteger(const std::string& section, const std::string& key, int64_t def) const;
    // Booleans are integers: 0 is false, any other number true.
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;
    double ReadFloat(const std::string& section, const std::string& key, double def) const;

    bool SectionExists(const std::string& section) const;
    // Key names of a section in file order (first occurrence of each).
    std::vector<std::string> ReadSection(const std::string& section) const;

    // False when the value holds CR or LF (refused, nothing written) or the
    // file cannot be written.
    bool WriteString(const std::string& section, const std::string& key, const std::string& value);
    bool WriteInteger(const std::string& section, const std::string& key, int64_t value);
    bool WriteBool(const std::string& section, const std::string& key, bool value);
    bool WriteFloat(const std::string& section, const std::string& key, double value);
    bool EraseSection(const std::string& section);
    // Removes every line of the key in the section; a missing key or file
    // is no error (true, nothing written).
    bool DeleteKey(const std::string& section, const std::string& key);

private:
    std::string path_;
};

// One section of an INI file with its keys and values, in file order.
struct IniSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;
};

// The lines of an INI file in memory, for several changes that are written
// back at once. Same name rules as IniFile.
class IniDocument {
public:
    // A missing or unreadable file gives an empty document.
    static IniDocument Load(const std::string& path);
    bool Save(const std::string& path) const;
    // The file's content as Save writes it.
    std::string Text() const;

    std::optional<std::string> Read(const std::string& section, const std::string& key) const;
    bool SectionExists(const std::string& section) const;
    std::vector<std::string> Keys(const std::string& section) const;
    // False when the value holds CR or LF, or the names cannot be written.
    bool Write(const std::string& section, const std::string& key, const std::string& value);
    void EraseSection(const std::string& section);
    // True when a line of the key was removed.
    bool DeleteKey(const std::string& section, const std::string& key);

    // Every section with its keys in one pass (a document of many sections
    // is read in time linear in its size; Read looks each key up again).
    // Values read as Read reads them; a key that appears twice in a section
    // keeps its first value; a section name that appears twice gives two
    // entries, as Read sees only the first of them.
    std::vector<IniSection> Sections() const;
    // Appends a new section with its keys at the end, without looking for
    // one of that name (for documents built from nothing). False, and
    // nothing added, when a name or value could not be written by Write.
    bool AppendSection(const IniSection& section);

private:
    std::vector<std::string> lines_;
    std::string lineEnd_ = "\r\n";  // the file's own, CR LF for a new file
};

// Writes content to path through a temp file in the same folder and a
// rename. False (and the old file untouched) when anything fails.
bool WriteFileAtomically(const std::string& path, const std::string& content);

}  // namespace orvanta
