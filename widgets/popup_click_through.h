#pragma once
// A press outside an open drop-down list closes it; on X11, Qt then drops
// that press, so the user's first click after opening a list went nowhere.
// This application-wide filter hands the click on: when the press that
// closed a combo box's list is released, the control under it gets the
// press and the release, as on other desktops. A press on the combo box
// itself (which closes its list) is not handed on, nor one on a window a
// modal dialog blocks; menus are left as they are.

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <optional>

class QWidget;

namespace orvanta {

class PopupClickThrough : public QObject {
    Q_OBJECT

public:
    // Installs itself on the application; it goes with parent.
    explicit PopupClickThrough(QObject* parent = nullptr);
    ~PopupClickThrough() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ClosingPress {
        QPointF global;
        Qt::MouseButton button = Qt::NoButton;
        Qt::KeyboardModifiers modifiers;
        QPointer<QWidget> popup;
    };
    // The widget the press falls on, or null when it is not to be handed on.
    QWidget* receiver(const ClosingPress& press) const;
    bool handOn(const ClosingPress& press) const;

    std::optional<ClosingPress> pending_;
};

}  // namespace orvanta
