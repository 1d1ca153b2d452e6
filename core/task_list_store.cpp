/*
 * Turns the task list into INI sections and back, and keeps them in one file. Save writes through
 * TaskListDocument and AppendTask; Load reads through TasksFromDocument and ReadTask. Both
 * directions walk the same field list, so their key names cannot drift apart. Reading starts from
 * a new task and changes only what the file supplies, so a missing key or a bad number leaves a
 * default instead of failing the load.
 */
#include "core/task_list_store.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "core/stored_text.h"
#include "core/task_fields.h"

namespace orvanta {

namespace {

constexpr const char* kListSection = "TaskList";

// Numbers in the shortest form that reads back exactly, whatever the locale.
template <class Number>
std::string NumberText(Number n)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    return std::string(buffer, result.ptr);
}

template <class Number>
void ReadNumber(const std::string& text, Number& n)
{
    // Parsed apart from n and taken only when the whole text is a number in range: "12x", an empty
    // text, or 3000000000 for an int32_t leaves n as it was.
    Number value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc() && result.ptr == text.data() + text.size())
        n = value;
}

template <class T, size_t N>
std::string ArrayText(const std::array<T, N>& values)
{
    std::vector<std::string> texts;
    for (const T& v : values)
        texts.push_back(NumberText(v));
    return JoinStoredTexts(texts);
}

template <class T, size_t N>
void ReadArray(const std::string& text, std::array<T, N>& values)
{
    const std::vector<std::string> texts = SplitStoredTexts(text);
    // The count must match, but then each number stands alone: "1,x,3,4" read into 9, 9, 9, 9
    // gives 1, 9, 3, 4.
    if (texts.size() != N)
        return;
    std::array<T, N> read = values;
    for (size_t i = 0; i < N; ++i)
        ReadNumber(texts[i], read[i]);
    values = read;
}

// Writes each field as a key of a section.
struct FieldWriter {
    IniSection& section;

    void add(const char* name, std::string value) { section.entries.emplace_back(name, std::move(value)); }
    void operator()(const char* name, const int32_t& v) { add(name, NumberText(v)); }
    void operator()(const char* name, const int64_t& v) { add(name, NumberText(v)); }
    void operator()(const char* name, const double& v) { add(name, NumberText(v)); }
    void operator()(const char* name, const bool& v) { add(name, v ? "1" : "0"); }
    void operator()(const char* name, const std::string& v) { add(name, StoredText(v)); }
    void operator()(const char* name, const std::vector<std::string>& v) { add(name, JoinStoredTexts(v)); }
    void operator()(const char* name, const std::array<int32_t, 4>& v) { add(name, ArrayText(v)); }
    void operator()(const char* name, const std::array<double, 4>& v) { add(name, ArrayText(v)); }
};

using Values = std::unordered_map<std::string, std::string>;

// Reads each field from the keys of a section; a missing key leaves it.
struct FieldReader {
    const Values& values;

    const std::string* find(const char* name) const
    {
        const auto it = values.find(name);
        return it == values.end() ? nullptr : &it->second;
    }
    // Takes the number types. The other overloads win over it where they fit: bool, string and
    // string list as plain functions, arrays as the more specialised template. A field of a new
    // type without its own overload would land here.
    template <class Number>
    void operator()(const char* name, Number& v)
    {
        if (const std::string* text = find(name))
            ReadNumber(*text, v);
    }
    void operator()(const char* name, bool& v)
    {
        if (const std::string* text = find(name))
            v = *text != "0";
    }
    void operator()(const char* name, std::string& v)
    {
        if (const std::string* text = find(name))
            v = TextFromStored(*text);
    }
    void operator()(const char* name, std::vector<std::string>& v)
    {
        if (const std::string* text = find(name))
            v = SplitStoredTexts(*text);
    }
    template <class T>
    void operator()(const char* name, std::array<T, 4>& v)
    {
        if (const std::string* text = find(name))
            ReadArray(*text, v);
    }
};

// The fields hold only digits and a minus sign, so ":" needs no escape. Five bold bytes from the
// start, without a colour, give "0:5:1:0:0:-1".
std::string SpanText(const SubtitleSpan& s)
{
    return JoinStoredTexts({NumberText(s.From), NumberText(s.Length), s.Bold ? "1" : "0", s.Italic ? "1" : "0",
                            s.Underline ? "1" : "0", NumberText(s.Color)},
                           ':');
}

SubtitleSpan SpanFrom(const std::string& text)
{
    const std::vector<std::string> f = SplitStoredTexts(text, ':');
    SubtitleSpan s;
    if (f.size() != 6)
        return s;
    ReadNumber(f[0], s.From);
    ReadNumber(f[1], s.Length);
    s.Bold = f[2] == "1";
    s.Italic = f[3] == "1";
    s.Underline = f[4] == "1";
    ReadNumber(f[5], s.Color);
    return s;
}

// One subtitle entry as one value: its fields, then its spans.
std::string EntryText(const TMySub& e)
{
    std::vector<std::string> spans;
    for (const SubtitleSpan& s : e.Spans)
        spans.push_back(SpanText(s));
    // The spans are a list within a list. Joined by ";" they form one text, in which the outer
    // join turns each ";" into "\p"; no spans make an empty text, stored as "\e". EntryFrom splits
    // the outer list first, which brings the ";" back for the inner split.
    return JoinStoredTexts({e.StyleName, NumberText(e.Start), NumberText(e.End), e.Font.Name,
                            NumberText(e.Font.Size), NumberText(e.Font.Color), e.Font.Bold ? "1" : "0",
                            e.Font.Italic ? "1" : "0", e.Font.Underline ? "1" : "0", NumberText(e.Alignment),
                            NumberText(e.ScriptHeight), e.Text, JoinStoredTexts(spans, ';')});
}

// Needs a fresh e: spans are added to those already there, and an unreadable number keeps the
// value e came with. When it returns false, e is untouched.
bool EntryFrom(const std::string& text, TMySub& e)
{
    const std::vector<std::string> f = SplitStoredTexts(text);
    if (f.size() != 13)
        return false;
    e.StyleName = f[0];
    ReadNumber(f[1], e.Start);
    ReadNumber(f[2], e.End);
    e.Font.Name = f[3];
    ReadNumber(f[4], e.Font.Size);
    ReadNumber(f[5], e.Font.Color);
    e.Font.Bold = f[6] == "1";
    e.Font.Italic = f[7] == "1";
    e.Font.Underline = f[8] == "1";
    ReadNumber(f[9], e.Alignment);
    ReadNumber(f[10], e.ScriptHeight);
    e.Text = f[11];
    for (const std::string& span : SplitStoredTexts(f[12], ';'))
        e.Spans.push_back(SpanFrom(span));
    return true;
}

// Writes the task's own section, then its subtitles, then its parts by calling itself with a
// longer name: the second part of the first task is "Task1.Part2", its entries
// "Task1.Part2.Subtitles". ReadTask builds the same names, so both must change together.
void AppendTask(IniDocument& doc, const TDVDItem& t, const std::string& name)
{
    IniSection section{name, {}};
    VisitStoredFields(t, FieldWriter{section});
    section.entries.emplace_back("Parts", NumberText(t.MergeParts.size()));
    section.entries.emplace_back("Subtitles", NumberText(t.SubtitleEntries.size()));
    doc.AppendSection(section);
    if (!t.SubtitleEntries.empty()) {
        IniSection entries{name + ".Subtitles", {}};
        for (size_t i = 0; i < t.SubtitleEntries.size(); ++i)
            entries.entries.emplace_back(NumberText(i + 1), EntryText(t.SubtitleEntries[i]));
        doc.AppendSection(entries);
    }
    for (size_t i = 0; i < t.MergeParts.size(); ++i)
        AppendTask(doc, *t.MergeParts[i], name + ".Part" + NumberText(i + 1));
}

using SectionIndex = std::unordered_map<std::string, Values>;

size_t CountOf(const Values& values, const char* key)
{
    const auto it = values.find(key);
    size_t n = 0;
    if (it != values.end())
        ReadNumber(it->second, n);
    return n;
}

// A task and, for a merge group (not for its parts), its parts.
TaskPtr ReadTask(const SectionIndex& sections, const std::string& name, bool withParts)
{
    const auto found = sections.find(name);
    if (found == sections.end())
        return nullptr;
    TaskPtr t = NewTask();
    VisitStoredFields(*t, FieldReader{found->second});
    const size_t entries = CountOf(found->second, "Subtitles");
    if (const auto subs = sections.find(name + ".Subtitles"); subs != sections.end()) {
        // The smaller number is the limit, so a huge stored count cannot keep the loop running
        // past the keys. An absent or malformed entry is skipped and later ones move up.
        for (size_t i = 1; i <= std::min(entries, subs->second.size()); ++i) {
            const auto entry = subs->second.find(NumberText(i));
            TMySub e;
            if (entry != subs->second.end() && EntryFrom(entry->second, e))
                t->SubtitleEntries.push_back(std::move(e));
        }
    }
    const size_t parts = withParts ? CountOf(found->second, "Parts") : 0;
    for (size_t i = 1; i <= parts; ++i) {
        // Passing false ends the recursion after one level. The first absent part ends the group,
        // which keeps the parts before it.
        TaskPtr part = ReadTask(sections, name + ".Part" + NumberText(i), false);
        if (!part)
            break;
        t->MergeParts.push_back(std::move(part));
    }
    return t;
}

// The rows that have a file: every one but downloads in progress.
std::vector<const TDVDItem*> KeptTasks(const TaskList& tasks)
{
    // These pointers lead into the list itself, so use them before it changes.
    std::vector<const TDVDItem*> kept;
    for (int i = 0; i < tasks.Count(); ++i)
        if (!tasks[i].Downloading)
            kept.push_back(&tasks[i]);
    return kept;
}

}  // namespace

IniDocument TaskListDocument(const TaskList& tasks)
{
    IniDocument doc;
    const std::vector<const TDVDItem*> kept = KeptTasks(tasks);
    doc.AppendSection({kListSection, {{"Count", NumberText(kept.size())}}});
    // Numbers follow the kept rows, not the window's: if the second of three rows is downloading,
    // the third becomes Task2. The reader stops at the first gap, so there must be none.
    for (size_t i = 0; i < kept.size(); ++i)
        AppendTask(doc, *kept[i], "Task" + NumberText(i + 1));
    return doc;
}

std::vector<TaskPtr> TasksFromDocument(const IniDocument& document)
{
    SectionIndex sections;
    for (IniSection& s : document.Sections()) {
        Values values;
        // emplace keeps the first of two equal keys, and below the first of two sections with one
        // name.
        for (auto& [key, value] : s.entries)
            values.emplace(std::move(key), std::move(value));
        sections.emplace(std::move(s.name), std::move(values));
    }
    std::vector<TaskPtr> tasks;
    const auto list = sections.find(kListSection);
    if (list == sections.end())
        return tasks;
    const size_t count = CountOf(list->second, "Count");
    // A count beyond the sections (a file cut short by hand) reads what is there.
    for (size_t i = 1; i <= count; ++i) {
        TaskPtr t = ReadTask(sections, "Task" + NumberText(i), true);
        if (!t)
            break;
        tasks.push_back(std::move(t));
    }
    return tasks;
}

TaskListStore::TaskListStore(const std::string& programDir) : path_(programDir + kTaskListFileName) {}

bool TaskListStore::Exists() const
{
    return ::access(path_.c_str(), F_OK) == 0;
}

bool TaskListStore::Save(const TaskList& tasks)
{
    if (KeptTasks(tasks).empty()) {
        Remove();
        return true;
    }
    std::string text = TaskListDocument(tasks).Text();
    // Exists is asked as well, so that a file deleted from outside is written again for an
    // unchanged list.
    if (text == written_ && Exists())
        return true;
    if (!WriteFileAtomically(path_, text))
        return false;
    // Set only after a successful write, so that after a failed one the next Save tries again.
    written_ = std::move(text);
    return true;
}

std::vector<TaskPtr> TaskListStore::Load() const
{
    return TasksFromDocument(IniDocument::Load(path_));
}

// Also clears the remembered text, so that a later Save starts afresh. The result of unlink is not
// looked at; having no file to remove is a normal case.
void TaskListStore::Remove()
{
    ::unlink(path_.c_str());
    written_.clear();
}

}  // namespace orvanta
