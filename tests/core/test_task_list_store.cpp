// TaskList.ini: every kept field of a task, its parts and its subtitle
// entries come back as they were, whatever bytes they hold; what is left
// out stays out; a damaged file reads what it can.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <type_traits>

#include "core/task_fields.h"
#include "core/task_list_store.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

// Texts an INI line would mangle if they were written as they are.
const std::vector<std::string> kHardTexts = {
    "", " lead and trail ", "\"quoted\"", "'single'", "a=b;c,d", "line\r\nbreak\rand\nmore", "tab\there",
    "back\\slash\\e", "caf\xe9 n\xb0 1 (latin-1)", "[Section]", ";comment", std::string(600, 'x'), "\\"};

// Gives every kept field its own value, drawn from n.
struct Filler {
    // Goes up by one with each field visited, so two int32_t fields of one task never share a
    // value and swapped keys show as a mismatch.
    int n = 1;
    void operator()(const char*, int32_t& v) { v = -17 * n++; }
    // The shift binds before the or: n = 5 gives 1099511627781. The value needs more than 32 bits,
    // so a narrower read would lose its upper part.
    void operator()(const char*, int64_t& v) { v = int64_t{1} << 40 | n++; }
    // One third has no short decimal form; written with six digits it would come back as another
    // double, which the 17 digits in Lister reveal.
    void operator()(const char*, double& v) { v = 1.0 / 3.0 * n++; }
    void operator()(const char*, bool& v) { v = (n++ % 2) == 1; }
    void operator()(const char*, std::string& v) { v = kHardTexts[static_cast<size_t>(n++) % kHardTexts.size()]; }
    // An empty entry in the middle and separators inside the next one: a plain join and split
    // would change the number of entries.
    void operator()(const char*, std::vector<std::string>& v) { v = {"None", "", "a,b;c", kHardTexts[size_t(n++ % 9)]}; }
    void operator()(const char*, std::array<int32_t, 4>& v) { v = {n, -n, 3 * n, 7}; ++n; }
    // 1e-300 turns to zero in fixed notation, so this element needs an exponent to survive. n goes
    // up after the list is built, since the elements share it.
    void operator()(const char*, std::array<double, 4>& v) { v = {0.1 * n, 0.2, 1e-300, 2.0 / 7}; ++n; }
};

// Filler is a fresh temporary here, so its count starts at the seed for each task. It has no
// overload for subtitle entries, which is why they are filled by hand.
TaskPtr FilledTask(int seed)
{
    TaskPtr t = NewTask();
    VisitStoredFields(*t, Filler{seed});
    for (int i = 0; i < 3; ++i) {
        TMySub e;
        e.StyleName = kHardTexts[size_t(i + 1)];
        e.Start = 1500000 * i;
        // Ends off a round number: entry 1 runs from 1500000 to 2499999, so a store that dropped
        // the last digits would be caught.
        e.End = e.Start + 999999;
        // These bytes are not valid UTF-8; they compare equal later only if the store passes them
        // through without converting.
        e.Font.Name = "\xce\xa2\xc8\xed\xd1\xc5\xba\xda";  // the YaHei name in GBK
        e.Font.Size = 20 + i;
        e.Font.Color = 0xFFFF00;
        e.Font.Italic = i == 1;
        e.Alignment = 8;
        e.ScriptHeight = 720;
        // Picks texts 4 to 6, so the separators, the mixed line breaks and the tab each follow a
        // line break that is already in the text.
        e.Text = "Hi, there;\r\nsecond line " + kHardTexts[size_t(i + 4)];
        // Spans go to the last entry alone, so entries with none and an entry with two are both
        // written, and a span cannot slip to its neighbour unseen.
        if (i == 2)
            e.Spans = {{0, 3, true, false, true, -1}, {4, 6, false, true, false, 0x00FF00}};
        t->SubtitleEntries.push_back(e);
    }
    return t;
}

// Collects every kept field as text, to compare two tasks field by field.
struct Lister {
    // Kept in visiting order, because two tasks are compared index by index; the name is there to
    // label a failure.
    std::vector<std::pair<std::string, std::string>> fields;
    template <class T>
    void operator()(const char* name, const T& v)
    {
        std::ostringstream text;
        if constexpr (std::is_same_v<T, std::vector<std::string>>) {
            // The length in front keeps lists apart that join alike: {"a|b"} gives 3:a|b| while
            // {"a", "b"} gives 1:a|1:b|.
            for (const auto& s : v)
                text << s.size() << ':' << s << '|';
        } else if constexpr (std::is_same_v<T, std::array<int32_t, 4>> || std::is_same_v<T, std::array<double, 4>>) {
            text.precision(17);
            for (const auto& x : v)
                text << x << '|';
        } else {
            // 17 significant digits tell any two different doubles apart; integers, flags and
            // texts are not affected by the precision.
            text.precision(17);
            text << v;
        }
        fields.emplace_back(name, text.str());
    }
};

// Sizes are asserted before the loops that index both sides. A failed ASSERT leaves just this
// call, so the caller goes on with its next task. Merge parts are compared by recursion, which
// ends at tasks without parts.
void ExpectSameTask(const TDVDItem& a, const TDVDItem& b)
{
    Lister la;
    Lister lb;
    VisitStoredFields(a, la);
    VisitStoredFields(b, lb);
    ASSERT_EQ(la.fields.size(), lb.fields.size());
    for (size_t i = 0; i < la.fields.size(); ++i)
        EXPECT_EQ(la.fields[i].second, lb.fields[i].second) << la.fields[i].first;
    ASSERT_EQ(a.SubtitleEntries.size(), b.SubtitleEntries.size());
    for (size_t i = 0; i < a.SubtitleEntries.size(); ++i) {
        const TMySub& x = a.SubtitleEntries[i];
        const TMySub& y = b.SubtitleEntries[i];
        EXPECT_EQ(x.StyleName, y.StyleName);
        EXPECT_EQ(x.Start, y.Start);
        EXPECT_EQ(x.End, y.End);
        EXPECT_EQ(x.Font.Name, y.Font.Name);
        EXPECT_EQ(x.Font.Size, y.Font.Size);
        EXPECT_EQ(x.Font.Color, y.Font.Color);
        EXPECT_EQ(x.Font.Italic, y.Font.Italic);
        EXPECT_EQ(x.Alignment, y.Alignment);
        EXPECT_EQ(x.ScriptHeight, y.ScriptHeight);
        EXPECT_EQ(x.Text, y.Text);
        ASSERT_EQ(x.Spans.size(), y.Spans.size());
        for (size_t s = 0; s < x.Spans.size(); ++s) {
            EXPECT_EQ(x.Spans[s].From, y.Spans[s].From);
            EXPECT_EQ(x.Spans[s].Length, y.Spans[s].Length);
            EXPECT_EQ(x.Spans[s].Bold, y.Spans[s].Bold);
            EXPECT_EQ(x.Spans[s].Italic, y.Spans[s].Italic);
            EXPECT_EQ(x.Spans[s].Underline, y.Spans[s].Underline);
            EXPECT_EQ(x.Spans[s].Color, y.Spans[s].Color);
        }
    }
    ASSERT_EQ(a.MergeParts.size(), b.MergeParts.size());
    for (size_t i = 0; i < a.MergeParts.size(); ++i)
        ExpectSameTask(*a.MergeParts[i], *b.MergeParts[i]);
}

// The list as the file holds it, written and read back through the disk.
std::vector<TaskPtr> ThroughTheFile(const TaskList& list, const test::TempDir& dir)
{
    // The directory is passed with its closing slash. A second store does the loading, so nothing
    // the first one remembers can stand in for the file.
    TaskListStore store(dir.path() + "/");
    EXPECT_TRUE(store.Save(list));
    return TaskListStore(dir.path() + "/").Load();
}

TEST(TaskListStore, EveryKeptFieldPartAndSubtitleComesBack)
{
    test::TempDir dir;
    TaskList list;
    list.Add(FilledTask(1));
    TaskPtr group = FilledTask(500);
    // Set after the filling, so it holds whatever value Filler may have left in the flag.
    group->MergeFlag = true;
    group->MergeParts.push_back(FilledTask(1000));
    group->MergeParts.push_back(FilledTask(2000));
    list.Add(std::move(group));
    // A task as adding makes it: the text values of a real row.
    TaskPtr plain = NewTask();
    plain->SourceFile = "/media/My Videos/clip (1).mp4";
    plain->AudioTracks = {"None"};
    plain->SubtitleTracks = {"None", "Add subtitle"};
    plain->TrimSet = true;
    plain->TrimStart = 2000000;
    plain->TrimEnd = 7000000;
    list.Add(std::move(plain));

    const std::vector<TaskPtr> back = ThroughTheFile(list, dir);
    // Three, not five: the two parts come back inside their group and do not count as tasks of the
    // list. The loop below indexes back, hence ASSERT.
    ASSERT_EQ(back.size(), 3u);
    for (int i = 0; i < 3; ++i)
        ExpectSameTask(list[i], *back[size_t(i)]);
    // Every line of the file is one key or one section: nothing broke a line.
    const std::string text = test::ReadFile(dir.file(kTaskListFileName));
    EXPECT_EQ(text.find("\r\nbreak"), std::string::npos);
}

TEST(TaskListStore, WhatIsLeftOutStaysOut)
{
    test::TempDir dir;
    TaskList list;
    // Filled first and overwritten afterwards, so the values set below are the ones at hand when
    // the list is saved. The checks then expect the state of a task that has not run.
    TaskPtr converting = FilledTask(3);
    converting->Converted = false;
    converting->ProgressPercent = 42;
    converting->ProgressText = "Remaining time: 00:00:05";
    converting->ElapsedTime = 9000000;
    converting->SubtitleCursor = 2;
    converting->Thumbnail = std::make_unique<Bitmap>(130, 99);
    list.Add(std::move(converting));
    TaskPtr downloading = NewTask();
    downloading->Downloading = true;
    downloading->PageUrl = "http://127.0.0.1/page";
    list.Add(std::move(downloading));

    const std::vector<TaskPtr> back = ThroughTheFile(list, dir);
    ASSERT_EQ(back.size(), 1u) << "a download in progress has no file to keep";
    EXPECT_FALSE(back[0]->Converted);
    EXPECT_EQ(back[0]->ProgressPercent, 0);
    EXPECT_TRUE(back[0]->ProgressText.empty());
    EXPECT_EQ(back[0]->ElapsedTime, 0);
    EXPECT_EQ(back[0]->SubtitleCursor, 0);
    EXPECT_EQ(back[0]->Thumbnail, nullptr);
}

TEST(TaskListStore, AnEmptyListRemovesTheFileAndRemoveEndsIt)
{
    test::TempDir dir;
    TaskListStore store(dir.path() + "/");
    TaskList list;
    list.Add(FilledTask(1));
    ASSERT_TRUE(store.Save(list));
    ASSERT_TRUE(store.Exists());
    list.Clear();
    // Saving an empty list succeeds by deleting the file, so Exists tells whether there is
    // anything to restore.
    ASSERT_TRUE(store.Save(list));
    EXPECT_FALSE(store.Exists());

    list.Add(FilledTask(2));
    ASSERT_TRUE(store.Save(list));
    // Remove must also drop any memory of the last save; a store that skips unchanged lists would
    // otherwise write nothing in the save that follows.
    store.Remove();
    EXPECT_FALSE(store.Exists());
    // Saved again after a removal, though the list did not change.
    ASSERT_TRUE(store.Save(list));
    EXPECT_TRUE(store.Exists());
    // No temporary file of the atomic writes stays behind.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
}

TEST(TaskListStore, ADamagedFileReadsWhatItHolds)
{
    test::TempDir dir;
    struct Case {
        const char* what;
        std::string text;
        size_t tasks;
    };
    // The first count does not fit 32 bits, yet one section gives one task. The last text starts
    // with a null byte, so its length of 9 is given explicitly; without it the string would be
    // empty.
    const std::vector<Case> cases = {
        {"a count far beyond the sections", "[TaskList]\nCount=999999999999\n[Task1]\nSourceFile=/a.mp4\n", 1},
        {"numbers that do not read", "[TaskList]\nCount=1\n[Task1]\nTrimStart=12abc\nDuration=\nParts=x\n", 1},
        {"no list section", "[Task1]\nSourceFile=/a.mp4\n", 0},
        {"a subtitle count beyond its entries",
         "[TaskList]\nCount=1\n[Task1]\nSubtitles=99999999\n[Task1.Subtitles]\n1=bad\n", 1},
        {"bytes that are no INI at all", std::string("\x00\xff\xfe[[[==\n", 9), 0},
    };
    for (const Case& c : cases) {
        test::WriteFile(dir.file(kTaskListFileName), c.text);
        const std::vector<TaskPtr> back = TaskListStore(dir.path() + "/").Load();
        EXPECT_EQ(back.size(), c.tasks) << c.what;
        if (!back.empty()) {
            // "12abc" reads as 0 and not as 12: a number with trailing characters is refused as a
            // whole.
            EXPECT_EQ(back[0]->TrimStart, 0) << c.what;
            // Neither the huge count nor the unreadable entry "1=bad" may leave blank entries
            // behind.
            EXPECT_TRUE(back[0]->SubtitleEntries.empty()) << c.what;
        }
    }
}

}  // namespace
}  // namespace orvanta
