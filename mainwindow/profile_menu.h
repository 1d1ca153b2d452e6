#pragma once
// The profile menu: a panel over the main window with fourteen category
// tabs and, under the selected tab, the icons of its profiles, which unfold
// one after another and grow while hovered. Clicking an icon chooses the
// profile (ProfileChooser::ChooseProfile) and closes the menu.
//
// Both animations run on timers; SlideTick() and AnimationTick() are the
// timers' steps, public so that tests drive them without waiting.

#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <utility>
#include <string>

#include "core/profile_pages.h"

namespace orvanta {

class ProfileMenu : public QWidget {
    Q_OBJECT

public:
    static constexpr QPoint kPanelAt{73, 152};
    static constexpr int kPanelWidth = 926;
    static constexpr int kPanelHeight = 306;
    static constexpr QPoint kCanvasAt{8, 8};
    static constexpr int kCanvasWidth = 910;
    static constexpr int kCanvasHeight = 296;
    static constexpr int kSlideStep = 50;  // pixels of width per slide tick

    // parent: the main window. programFolder (with "/") holds Format/icons/.
    ProfileMenu(ProfileChooser& chooser, TaskList& tasks, QString programFolder, QWidget* parent);

    // Opens the menu on the current page with its icons folded; does
    // nothing while busy() says the program is busy.
    void OpenProfileMenu();
    // Hides the menu and stops its timers.
    void CloseMenu();
    void SetBusyCheck(std::function<bool()> busy) { busy_ = std::move(busy); }

    void SlideTick();
    void AnimationTick();
    bool Sliding() const { return slideTimer_.isActive(); }
    bool Animating() const { return animationTimer_.isActive(); }
    bool MenuHover() const { return menuHover_; }

    // Canvas coordinates.
    void MenuMouseMove(int x, int y);
    void MenuMouseDown(int x, int y);
    void MenuMouseUp();

    // The canvas as painted now, at the screen's pixel ratio (1 by default).
    QImage RenderCanvas(qreal pixelRatio = 1);
    // The icon of a picture name: Format/icons/<name>.png (<name>@2x.png on
    // a screen of more pixels, where the build drew it), the generic icon
    // when missing, a drawn tile when that is missing too.
    const QImage& Icon(const std::string& picture, qreal pixelRatio = 1);
    QWidget* Canvas() const { return canvas_; }

signals:
    void profileChosen(const orvanta::ProfileChoice& choice);
    // The mouse left the menu after it closed: the task list repaints.
    void hoverEnded();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintCanvas(QPainter& painter);
    void startAnimation();

    ProfileChooser& chooser_;
    TaskList& tasks_;
    QString folder_;
    QWidget* canvas_ = nullptr;
    QTimer slideTimer_;
    QTimer animationTimer_;
    int slideWidth_ = 0;
    bool menuHover_ = false;
    std::function<bool()> busy_;
    std::map<std::pair<std::string, bool>, QImage> icons_;  // by picture and 2x
    qreal paintRatio_ = 1;  // of the canvas painted now
};

}  // namespace orvanta
