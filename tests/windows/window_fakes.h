#pragma once
// Stand-ins for the message box, the shell and the file dialogs in window
// tests: the box answers from a script and remembers what it was shown,
// the shell and the dialogs record their calls.

#include <deque>
#include <string>
#include <vector>

#include "info/message_box.h"
#include "platform/desktop_actions.h"
#include "platform/qt/file_dialogs.h"

namespace orvanta::test {

class ScriptedMessageBox : public MessageBox {
public:
    struct Shown {
        std::string text;
        int mode = -1;
    };

    // Answers given in order; once used up, every question is declined.
    std::deque<int> answers;
    bool deleteSource = false;
    std::vector<Shown> shown;

    int Show(const std::string& text, int mode) override
    {
        shown.push_back({text, mode});
        if (mode == kTipsNotice)
            return kTipsConfirmed;
        if (answers.empty())
            return kTipsDeclined;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool DeleteSourceChecked() const override { return deleteSource; }
};

class RecordingShell : public Shell {
public:
    std::vector<std::string> folders, revealed, urls, mails;

    bool OpenFolder(const std::string& folder) override { return record(folders, folder); }
    bool RevealFile(const std::string& file) override { return record(revealed, file); }
    bool OpenUrl(const std::string& url) override { return record(urls, url); }
    bool OpenMail(const std::string& address) override { return record(mails, address); }

    size_t Calls() const { return folders.size() + revealed.size() + urls.size() + mails.size(); }

private:
    static bool record(std::vector<std::string>& calls, const std::string& what)
    {
        calls.push_back(what);
        return true;
    }
};

class ScriptedFileDialogs : public FileDialogs {
public:
    std::string folderAnswer;  // empty: cancelled
    std::vector<std::string> filesAnswer;
    std::vector<std::string> folderStarts;

    std::string GetExistingDirectory(const std::string& startFolder) override
    {
        folderStarts.push_back(startFolder);
        return folderAnswer;
    }
    std::vector<std::string> GetOpenFileNames(const std::vector<FileFilter>&, int, bool) override
    {
        return filesAnswer;
    }
};

}  // namespace orvanta::test
