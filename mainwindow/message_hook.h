#pragma once
// The main window's message hook: an application-wide event filter that
// sees every mouse wheel turn and left button press of the program's
// windows before they are handled (the normal handling always follows).
// A wheel turn hides the task list's track drop-down and scrolls the list
// by 30 pixels when it is taller than its visible part. While the profile
// menu is open, a press of any button on the main window outside the menu
// only closes the menu: neither the press nor its release reaches what lies
// under it (a press inside the menu is the menu's own: a tab, an icon), and
// Esc closes it too.

#include <QObject>
#include <QPoint>

class QMouseEvent;
class QWindow;

namespace orvanta {

// What the hook acts on: the task list and the profile menu.
class MessageHookTarget {
public:
    virtual ~MessageHookTarget() = default;
    virtual void HideTrackDropDown() = 0;
    virtual int ListContentHeight() const = 0;
    virtual int ListVisibleHeight() const = 0;
    // Moves the list's scroll position by pixels (negative: up) and repaints.
    virtual void ScrollListBy(int pixels) = 0;
    virtual bool ProfileMenuOpen() const = 0;
    // Whether the open menu's panel covers this screen position.
    virtual bool ProfileMenuHolds(const QPoint& globalPosition) const = 0;
    virtual void CloseProfileMenu() = 0;
    // Whether window is the main window's own (the menu lies in it).
    virtual bool IsMainWindow(const QWindow* window) const = 0;
};

// The scroll step of one wheel turn: up (-30) for a wheel delta whose
// 16-bit value is at most 1000 (turned away from the user), down (+30)
// otherwise, and 0 when the whole list is visible.
int WheelScrollStep(int wheelDelta, int contentHeight, int visibleHeight);

class MessageHook : public QObject {
    Q_OBJECT

public:
    explicit MessageHook(MessageHookTarget& target, QObject* parent = nullptr);
    ~MessageHook() override;

    // Installs the filter on the application; Remove takes it off again.
    void Install();
    void Remove();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A press that closed the menu: its release is eaten as well.
    bool closingPress(QWindow* window, const QMouseEvent& press);

    MessageHookTarget& target_;
    bool installed_ = false;
    QWindow* swallowing_ = nullptr;
};

}  // namespace orvanta
