/*
 * Reads and changes INI text as a list of lines, so that comments, blank lines and unknown text
 * survive a change elsewhere in the file. IniDocument works on the lines in memory: its lookups
 * find a section's range of lines first and then parse the key lines inside it. IniFile keeps no
 * document between calls; it loads the file for each read, and for a change it loads, edits and
 * saves the whole file. Saving goes through WriteFileAtomically, which swaps the finished file in
 * by a rename.
 */
#include "platform/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unordered_set>

#include "platform/number_text.h"

namespace orvanta {

namespace {

std::string Trim(const std::string& s)
{
    const char* blanks = " \t\r\n";
    const size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    const size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

bool SameName(const std::string& a, const std::string& b)
{
    // The casts matter: std::tolower is undefined for a negative char, which bytes beyond ASCII
    // can be.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// "[name]" gives name; anything else is no section header.
std::optional<std::string> SectionName(const std::string& line)
{
    const std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[')
        return std::nullopt;
    // Text after the bracket is ignored: "[ a ] note" gives "a". "[]" is a header with an empty
    // name, while "[a" is none.
    const size_t close = t.find(']');
    if (close == std::string::npos)
        return std::nullopt;
    return Trim(t.substr(1, close - 1));
}

struct KeyLine {
    std::string key;
    std::string value;
};

// Splits at the first "=", so "a=b=c" gives key "a" and value "b=c". Only ";" starts a comment
// here; "#a=b" is read as key "#a".
std::optional<KeyLine> ParseKeyLine(const std::string& line)
{
    const std::string t = Trim(line);
    if (t.empty() || t.front() == ';')
        return std::nullopt;
    const size_t eq = t.find('=');
    if (eq == std::string::npos)
        return std::nullopt;
    KeyLine kl{Trim(t.substr(0, eq)), Trim(t.substr(eq + 1))};
    // One matching pair of quotes is taken off after trimming, so blanks inside the quotes stay.
    // The size test keeps a lone quote mark from counting as both ends.
    if (kl.value.size() >= 2 && (kl.value.front() == '"' || kl.value.front() == '\'') &&
        kl.value.back() == kl.value.front())
        kl.value = kl.value.substr(1, kl.value.size() - 2);
    return kl;
}

// A section's header line and one past its last line.
struct SectionRange {
    size_t header = 0;
    size_t end = 0;
};

// A line break would let a value start new keys or sections.
bool Writable(const std::string& section, const std::string& key, const std::string& value)
{
    // A "=" in a key would move the split: key "a=b" with value "c" would read back as "a" with
    // value "b=c". A "]" would likewise cut a section name short.
    return value.find_first_of("\r\n") == std::string::npos && !key.empty() &&
           key.find_first_of("\r\n=") == std::string::npos && section.find_first_of("\r\n]") == std::string::npos;
}

// The first section of that name wins; a later one with the same name is not looked at. For the
// lines "[a]", "x=1", "", "[b]", section a gives header 0 and end 3, so the blank line belongs to
// it.
std::optional<SectionRange> FindSection(const std::vector<std::string>& lines, const std::string& section)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        auto name = SectionName(lines[i]);
        if (!name || !SameName(*name, section))
            continue;
        size_t end = i + 1;
        while (end < lines.size() && !SectionName(lines[end]))
            ++end;
        return SectionRange{i, end};
    }
    return std::nullopt;
}

}  // namespace

IniDocument IniDocument::Load(const std::string& path)
{
    IniDocument doc;
    // A file that cannot be opened reads as empty text, so reads fall back to their defaults and a
    // write starts a new document. Binary mode leaves the line ends for the loop below to see.
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Lines end in CR LF, LF or CR alone (as some tools write); the file's
    // first line end is the one its writes keep.
    size_t start = 0;
    bool endSeen = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        const bool crlf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        if (!endSeen) {
            doc.lineEnd_ = crlf ? "\r\n" : std::string(1, text[i]);
            endSeen = true;
        }
        doc.lines_.push_back(text.substr(start, i - start));
        // Skips the LF of a CR LF pair, which would otherwise add an empty line.
        if (crlf)
            ++i;
        start = i + 1;
    }
    // A last line without a line end is kept too; Text then gives it one.
    if (start < text.size())
        doc.lines_.push_back(text.substr(start));
    return doc;
}

bool IniDocument::Save(const std::string& path) const
{
    return WriteFileAtomically(path, Text());
}

// Puts the same line end after each line, so a file with mixed ends comes out uniform.
std::string IniDocument::Text() const
{
    std::string out;
    for (const auto& l : lines_) {
        out += l;
        out += lineEnd_;
    }
    return out;
}

std::optional<std::string> IniDocument::Read(const std::string& section, const std::string& key) const
{
    const auto range = FindSection(lines_, section);
    if (!range)
        return std::nullopt;
    // The first line with the key wins; Write replaces that same line, so a value written is the
    // one found.
    for (size_t i = range->header + 1; i < range->end; ++i) {
        auto kl = ParseKeyLine(lines_[i]);
        if (kl && SameName(kl->key, key))
            return kl->value;
    }
    return std::nullopt;
}

bool IniDocument::SectionExists(const std::string& section) const
{
    return FindSection(lines_, section).has_value();
}

std::vector<std::string> IniDocument::Keys(const std::string& section) const
{
    std::vector<std::string> keys;
    const auto range = FindSection(lines_, section);
    if (!range)
        return keys;
    for (size_t i = range->header + 1; i < range->end; ++i) {
        auto kl = ParseKeyLine(lines_[i]);
        if (!kl)
            continue;
        // Repeated keys are listed once, in their first spelling and place, to match what Read can
        // reach.
        const bool seen =
            std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return SameName(k, kl->key); });
        if (!seen)
            keys.push_back(kl->key);
    }
    return keys;
}

bool IniDocument::Write(const std::string& section, const std::string& key, const std::string& value)
{
    if (!Writable(section, key, value))
        return false;
    const std::string entry = key + "=" + value;
    const auto range = FindSection(lines_, section);
    if (!range) {
        // Sets the new section off with a blank line, unless the file already ends in one or has
        // no lines.
        if (!lines_.empty() && !Trim(lines_.back()).empty())
            lines_.emplace_back();
        lines_.push_back("[" + section + "]");
        lines_.push_back(entry);
        return true;
    }
    // With "[a]", "x=1", "", "[b]" this starts at 1 and moves to 2 after "x=1", so a new key lands
    // before the blank line that separates the sections. In an empty section it goes right under
    // the header.
    size_t insertAt = range->header + 1;
    for (size_t i = range->header + 1; i < range->end; ++i) {
        auto kl = ParseKeyLine(lines_[i]);
        if (kl && SameName(kl->key, key)) {
            // The whole line is replaced, so the key takes the caller's spelling and its old
            // quotes go.
            lines_[i] = entry;
            return true;
        }
        // New keys go after the section's last non-blank line.
        if (!Trim(lines_[i]).empty())
            insertAt = i + 1;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
    return true;
}

// Takes the header and all lines up to the next header, comments included. Only the first section
// of that name goes; a missing one changes nothing.
void IniDocument::EraseSection(const std::string& section)
{
    const auto range = FindSection(lines_, section);
    if (range)
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
}

bool IniDocument::DeleteKey(const std::string& section, const std::string& key)
{
    const auto range = FindSection(lines_, section);
    if (!range)
        return false;
    bool removed = false;
    // Goes backwards so that an erase does not shift lines still to be checked. All repeats of the
    // key in the section go; otherwise Read would find the next one.
    for (size_t i = range->end; i-- > range->header + 1;) {
        auto kl = ParseKeyLine(lines_[i]);
        if (kl && SameName(kl->key, key)) {
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    }
    return removed;
}

// Lists the document in file order. Two sections of the same name stay two entries, unlike in
// Read, and key lines before the first header are skipped.
std::vector<IniSection> IniDocument::Sections() const
{
    std::vector<IniSection> sections;
    std::unordered_set<std::string> seen;  // lower-case keys of the current section
    for (const std::string& line : lines_) {
        if (auto name = SectionName(line)) {
            sections.push_back(IniSection{*name, {}});
            seen.clear();
            continue;
        }
        auto kl = sections.empty() ? std::nullopt : ParseKeyLine(line);
        if (!kl)
            continue;
        std::string folded = kl->key;
        std::transform(folded.begin(), folded.end(), folded.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // insert reports false for a key already seen in any letter case, so the first value is
        // kept, as in Read.
        if (seen.insert(std::move(folded)).second)
            sections.back().entries.emplace_back(std::move(kl->key), std::move(kl->value));
    }
    return sections;
}

bool IniDocument::AppendSection(const IniSection& section)
{
    // Everything is checked before the first line is added, so a refusal leaves the document
    // unchanged.
    for (const auto& [key, value] : section.entries)
        if (!Writable(section.name, key, value))
            return false;
    // Checks the name even when there are no entries; "-" is merely a key that passes.
    if (!Writable(section.name, "-", {}))
        return false;
    if (!lines_.empty() && !Trim(lines_.back()).empty())
        lines_.emplace_back();
    // Added at the end even if the name exists already; Read then still finds the earlier section.
    lines_.push_back("[" + section.name + "]");
    for (const auto& [key, value] : section.entries)
        lines_.push_back(key + "=" + value);
    return true;
}

// Writes a temporary file beside the target, in the same folder so that the rename stays within
// one file system. Readers see the old content or the new, never a half-written file, and a
// failure before the rename leaves the old file as it was.
bool WriteFileAtomically(const std::string& path, const std::string& content)
{
    std::string pattern = path + ".XXXXXX";
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        return false;
    const char* data = content.data();
    size_t left = content.size();
    bool ok = true;
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        // A signal may interrupt the write before any byte went out, which is no error. A short
        // write is normal too: the loop goes on with the rest.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    // Keep the permissions of the file being replaced; mkstemp makes 0600.
    struct stat old {};
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    // fsync comes before the rename, so that the name does not pass to content that has not
    // reached the disk.
    ok = ok && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    // close stands first so that it runs even when ok is already false; its own failure counts as
    // well.
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(temp.data(), path.c_str()) == 0)
        return true;
    ::unlink(temp.data());
    return false;
}

// def stands in for a missing key only; a key with nothing after "=" gives an empty string.
std::string IniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const
{
    return IniDocument::Load(path_).Read(section, key).value_or(def);
}

// Takes decimal, "$" and "0x" numbers with an optional sign; anything else, including a number out
// of range, gives def. "010" is 10, not octal, since the base is never guessed.
int64_t IniFile::ReadInteger(const std::string& section, const std::string& key, int64_t def) const
{
    const auto value = IniDocument::Load(path_).Read(section, key);
    if (!value || value->empty())
        return def;
    std::string text = *value;
    int base = 10;
    const size_t start = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (text.compare(start, 1, "$") == 0) {
        // strtoll does not know "$", so it is cut out and the sign kept: "-$1F" becomes "-1F",
        // read in base 16 as -31.
        text.erase(start, 1);
        base = 16;
    } else if (text.size() > start + 2 && text[start] == '0' && (text[start + 1] == 'x' || text[start + 1] == 'X')) {
        base = 16;
    }
    // Nothing left after the sign or "$" is no number. A blank here is refused because strtoll
    // would skip it and accept "$ 1F".
    if (text.size() <= start || text[start] == ' ')
        return def;
    errno = 0;
    char* end = nullptr;
    const long long n = std::strtoll(text.c_str(), &end, base);
    // errno catches overflow, and the end test catches trailing text such as "12abc".
    if (errno != 0 || end == text.c_str() || *end != '\0')
        return def;
    return n;
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool def) const
{
    // Any number but 0 is true; a word such as "yes" is no number and gives def.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::ReadFloat(const std::string& section, const std::string& key, double def) const
{
    const auto value = IniDocument::Load(path_).Read(section, key);
    double x = 0;
    return value && ReadDecimalNumber(*value, x) ? x : def;
}

bool IniFile::SectionExists(const std::string& section) const
{
    return IniDocument::Load(path_).SectionExists(section);
}

std::vector<std::string> IniFile::ReadSection(const std::string& section) const
{
    return IniDocument::Load(path_).Keys(section);
}

bool IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    IniDocument doc = IniDocument::Load(path_);
    // When Write refuses the name or value, Save is not reached and the file stays untouched.
    return doc.Write(section, key, value) && doc.Save(path_);
}

bool IniFile::WriteInteger(const std::string& section, const std::string& key, int64_t value)
{
    return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(const std::string& section, const std::string& key, bool value)
{
    return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::WriteFloat(const std::string& section, const std::string& key, double value)
{
    return WriteString(section, key, DecimalNumberText(value));
}

bool IniFile::EraseSection(const std::string& section)
{
    IniDocument doc = IniDocument::Load(path_);
    // A section that is not there counts as success without a save, so no file is created or
    // rewritten for it.
    if (!doc.SectionExists(section))
        return true;
    doc.EraseSection(section);
    return doc.Save(path_);
}

bool IniFile::DeleteKey(const std::string& section, const std::string& key)
{
    IniDocument doc = IniDocument::Load(path_);
    // False only when a save fails: if no key was removed, the file is left alone and the answer
    // is true.
    return !doc.DeleteKey(section, key) || doc.Save(path_);
}

}  // namespace orvanta
