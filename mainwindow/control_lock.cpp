/*
 * Disables a window's direct children and later puts back the state each had. SaveAndDisable fills
 * saved_ and Restore empties it, with locked_ making the two alternate. Nested widgets need no
 * entry, because Qt disables them along with their parent.
 */
#include "mainwindow/control_lock.h"

#include <QLabel>
#include <algorithm>

#include "widgets/glint_image.h"
#include "widgets/glint_label.h"

namespace orvanta {

bool ControlLock::excepted(const QWidget* widget) const
{
    // Labels and pictures show state; disabling them would only grey them.
    if (widget->isWindow() || qobject_cast<const QLabel*>(widget) != nullptr ||
        qobject_cast<const TGlintLabel*>(widget) != nullptr || qobject_cast<const TGlintImage*>(widget) != nullptr)
        return true;
    return std::find(exceptions_.begin(), exceptions_.end(), widget) != exceptions_.end();
}

void ControlLock::SaveAndDisable()
{
    if (locked_)
        return;
    // Without this guard a second call would record the already disabled widgets as false, and
    // Restore would leave them all disabled.
    locked_ = true;
    saved_.clear();
    for (QWidget* widget : window_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (excepted(widget))
            continue;
        saved_.emplace_back(widget, widget->isEnabled());
        widget->setEnabled(false);
    }
}

void ControlLock::Restore()
{
    if (!locked_)
        return;
    locked_ = false;
    for (auto& [widget, enabled] : saved_)
        if (widget)
            widget->setEnabled(enabled);
    saved_.clear();
}

}  // namespace orvanta
