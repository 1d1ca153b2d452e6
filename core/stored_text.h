#pragma once
// Text kept in the program's own INI records (the saved task list, the
// watch folder's record): any bytes, line breaks and blanks included, as a
// value that an INI line holds and reads back unchanged, and lists of such
// texts packed into one value.

#include <string>
#include <vector>

namespace orvanta {

// A value that IniDocument writes and reads back as text: backslash, CR,
// LF, tab, quotes, "," and ";" become backslash escapes, and so do blanks
// at either end (which an INI reader drops). Other bytes stay as they are.
std::string StoredText(const std::string& text);
// The text StoredText was made from; an unknown escape keeps its letter.
std::string TextFromStored(const std::string& stored);

// Texts joined by separator after StoredText (which escapes "," and ";"),
// so each comes back whole by SplitStoredTexts with the same separator; an
// empty text is written "\e", so that no list and a list of one empty text
// differ.
std::string JoinStoredTexts(const std::vector<std::string>& texts, char separator = ',');
std::vector<std::string> SplitStoredTexts(const std::string& joined, char separator = ',');

}  // namespace orvanta
