#pragma once
// Disables the controls of a window while it is busy and gives each its
// enabled state back afterwards. Labels, pictures and the controls named as
// exceptions keep working; other windows (dialogs parented to it) are left
// alone.

#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

namespace orvanta {

class ControlLock {
public:
    // exceptions: widgets of window that stay as they are.
    ControlLock(QWidget& window, std::vector<QWidget*> exceptions = {})
        : window_(window), exceptions_(std::move(exceptions))
    {
    }

    void AddException(QWidget* widget) { exceptions_.push_back(widget); }
    // Remembers and disables; a second call before Restore does nothing, so
    // the states first remembered come back.
    void SaveAndDisable();
    void Restore();

private:
    bool excepted(const QWidget* widget) const;

    QWidget& window_;
    std::vector<QWidget*> exceptions_;
    std::vector<std::pair<QPointer<QWidget>, bool>> saved_;
    bool locked_ = false;
};

}  // namespace orvanta
