#pragma once
// The main window's side of adding files: the hourglass, the window's
// controls locked, the wait window, notices in the message box, and a
// callback for showing the added tasks.

#include <functional>

#include "core/add_files.h"

namespace orvanta {

class ControlLock;
class MessageBox;
class TForm_wait;

class WindowAddUi : public AddFilesUi {
public:
    // lock: the controls to disable; wait and tips may be null.
    WindowAddUi(ControlLock& lock, TForm_wait* wait, MessageBox* tips, std::function<void(TaskList&)> showTasks);

    void BeginBusy() override;
    void EndBusy() override;
    void ProcessEvents() override;
    void ShowNotice(const std::string& text) override;
    void ShowAddedTasks(TaskList& list) override;
    // Between BeginBusy and EndBusy: an add is under way (and handling
    // events meanwhile), so another must wait for it.
    bool Busy() const { return busy_; }

private:
    ControlLock& lock_;
    TForm_wait* wait_;
    MessageBox* tips_;
    std::function<void(TaskList&)> showTasks_;
    bool busy_ = false;
};

}  // namespace orvanta
