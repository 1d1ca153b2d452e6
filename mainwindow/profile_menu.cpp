/*
 * Slides a panel in from the right, with tabs above the selected page's icons, and turns a click
 * on an icon into a chosen profile. The pages and their hover and drawing state live in the
 * ProfileChooser: mouse handlers and timer steps change them there, and painting reads them back.
 * Opening folds the icons and starts the slide timer, whose last step hands over to the animation
 * timer. That one repaints until nothing moves, and mouse handling wakes it again.
 */
#include "mainwindow/profile_menu.h"

#include "widgets/house_palette.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "core/profile_menu_items.h"

namespace orvanta {

namespace {

const QColor kCanvas(237, 238, 242);
const QColor kTabHover(222, 223, 230);
const QColor kTabDark(204, 206, 216);
const QColor kLine(173, 174, 179);
const QColor kText(50, 50, 50);
const QColor kAccent(38, 120, 221);
constexpr int kCorner = 5;
constexpr QPoint kNameAt{5, 280};

// The canvas hands its paint and mouse events to the menu, which keeps
// the model; it is painted from one off-screen picture so it never flickers.
class MenuCanvas : public QWidget {
public:
    // Mouse tracking delivers moves with no button held, which hovering depends on.
    // WA_OpaquePaintEvent tells Qt not to clear the widget first; that holds because RenderCanvas
    // fills the whole picture.
    explicit MenuCanvas(ProfileMenu* menu) : QWidget(menu), menu_(menu)
    {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, menu_->RenderCanvas(devicePixelRatioF()));
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPoint p = event->position().toPoint();
        menu_->MenuMouseMove(p.x(), p.y());
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        const QPoint p = event->position().toPoint();
        menu_->MenuMouseDown(p.x(), p.y());
    }
    void mouseReleaseEvent(QMouseEvent*) override { menu_->MenuMouseUp(); }

private:
    ProfileMenu* menu_;
};

// Last resort for an icon: an accent tile with the first four characters of the picture name in
// capitals, so "generic" would read GENE.
QImage DrawnTile(const std::string& picture)
{
    QImage tile(ProfileItem::kIconSize, ProfileItem::kIconSize, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(tile.rect(), Qt::AlignCenter, QString::fromStdString(picture).left(4).toUpper());
    return tile;
}

QRect ToQRect(const ItemRect& r)
{
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

}  // namespace

ProfileMenu::ProfileMenu(ProfileChooser& chooser, TaskList& tasks, QString programFolder, QWidget* parent)
    : QWidget(parent), chooser_(chooser), tasks_(tasks), folder_(std::move(programFolder))
{
    setObjectName(QStringLiteral("Profile_menu"));
    setGeometry(kPanelAt.x(), kPanelAt.y(), kPanelWidth, kPanelHeight);
    canvas_ = new MenuCanvas(this);
    canvas_->setObjectName(QStringLiteral("Menu_canvas"));
    canvas_->setGeometry(kCanvasAt.x(), kCanvasAt.y(), kCanvasWidth, kCanvasHeight);
    // At 50 pixels a tick the 926 pixels take 19 ticks, about a fifth of a second: 18 steps reach
    // 900 and the last is cut to 926.
    slideTimer_.setInterval(10);
    connect(&slideTimer_, &QTimer::timeout, this, &ProfileMenu::SlideTick);
    animationTimer_.setInterval(1);
    connect(&animationTimer_, &QTimer::timeout, this, &ProfileMenu::AnimationTick);
    hide();
}

// Each opening that passes the two checks starts from folded icons and zero width, even if the
// panel is still visible. The animation timer is stopped so that an earlier run does not go on
// unfolding icons during the slide.
void ProfileMenu::OpenProfileMenu()
{
    if (busy_ && busy_())
        return;
    if (chooser_.Pages().empty())
        return;
    ResetPageItems(chooser_.CurrentPageRef());
    animationTimer_.stop();
    slideWidth_ = 0;
    setGeometry(kPanelAt.x() + kPanelWidth, kPanelAt.y(), 0, kPanelHeight);
    show();
    raise();
    slideTimer_.start();
}

void ProfileMenu::SlideTick()
{
    // The first tick gives a width of 50: the panel's left edge is at 949 and the canvas at 8 -
    // 876 = -868 inside it, which is 81 in the window, its final place. The growing panel uncovers
    // a canvas that seems to stand still.
    slideWidth_ = std::min(kPanelWidth, slideWidth_ + kSlideStep);
    // The panel slides in from the right: its right edge stays put.
    setGeometry(kPanelAt.x() + kPanelWidth - slideWidth_, kPanelAt.y(), slideWidth_, kPanelHeight);
    // The canvas keeps its place relative to the panel's final position.
    canvas_->move(kCanvasAt.x() - (kPanelWidth - slideWidth_), kCanvasAt.y());
    if (slideWidth_ < kPanelWidth)
        return;
    slideTimer_.stop();
    canvas_->move(kCanvasAt);
    canvas_->update();
    startAnimation();
}

void ProfileMenu::startAnimation()
{
    // Starting a running QTimer begins its interval anew, so without this test a stream of mouse
    // moves could hold the ticks back.
    if (!animationTimer_.isActive())
        animationTimer_.start();
}

void ProfileMenu::AnimationTick()
{
    if (chooser_.Pages().empty())
        return;
    // The timer rests while nothing moves; a hover change wakes it.
    if (!TickPageItems(chooser_.CurrentPageRef()))
        animationTimer_.stop();
    // Also reached on the tick that stops the timer, so the final state gets painted.
    canvas_->update();
}

void ProfileMenu::CloseMenu()
{
    slideTimer_.stop();
    animationTimer_.stop();
    menuHover_ = false;
    hide();
}

void ProfileMenu::MenuMouseMove(int x, int y)
{
    canvas_->setCursor(Qt::ArrowCursor);
    menuHover_ = true;
    auto& pages = chooser_.Pages();
    if (pages.empty())
        return;
    // The strip ends at the right edge of the last tab; beyond it, a point at tab height is tested
    // against the icons instead.
    const bool onStrip = x >= 0 && x < pages.back().Left + pages.back().Width && y >= 0 && y < kTabHeight;
    for (auto& page : pages)
        page.Hovered = false;
    if (onStrip) {
        const int tab = TabAt(pages, x, y);
        if (tab >= 0) {
            pages[static_cast<size_t>(tab)].Hovered = true;
            canvas_->setCursor(Qt::PointingHandCursor);
        }
        HoverItems(chooser_.CurrentPageRef(), -1, -1);
    } else if (HoverItems(chooser_.CurrentPageRef(), x, y)) {
        canvas_->setCursor(Qt::PointingHandCursor);
    }
    startAnimation();
    canvas_->update();
}

void ProfileMenu::MenuMouseDown(int x, int y)
{
    auto& pages = chooser_.Pages();
    if (pages.empty())
        return;
    const int tab = y >= 0 && y < kTabHeight ? TabAt(pages, x, y) : -1;
    if (tab >= 0) {
        // Switching folds the new page's icons so that they unfold afresh; a click on the tab
        // already selected leaves its icons as they are.
        if (tab != chooser_.CurrentPage())
            ResetPageItems(pages[static_cast<size_t>(tab)]);
        chooser_.SetCurrentPage(tab);
        canvas_->update();
        startAnimation();
        return;
    }
    const int profile = HoveredProfileAt(chooser_.CurrentPageRef(), x, y);
    if (profile < 0) {
        canvas_->update();
        startAnimation();
        return;
    }
    // The choice is kept in a local and the panel hidden before the signal goes out, so slots run
    // with the menu already closed.
    const ProfileChoice choice = chooser_.ChooseProfile(profile, tasks_);
    CloseMenu();
    emit profileChosen(choice);
}

// Matters when the press closed the panel: the release then ends the hover. While the panel is
// visible it changes nothing.
void ProfileMenu::MenuMouseUp()
{
    if (isVisible())
        return;
    menuHover_ = false;
    emit hoverEnded();
}

const QImage& ProfileMenu::Icon(const std::string& picture, qreal pixelRatio)
{
    // Any ratio above 1 tries the @2x file first, so 1.25 and 2 share one cache entry. With no
    // file for the name, the search goes on to generic@2x, generic and then the drawn tile.
    const bool dense = pixelRatio > 1;
    const auto key = std::make_pair(picture, dense);
    auto found = icons_.find(key);
    if (found != icons_.end())
        return found->second;
    const QString icons = folder_ + QStringLiteral("Format/icons/");
    const auto load = [&](const QString& name) {
        QImage icon;
        if (dense)
            icon = QImage(icons + name + QStringLiteral("@2x.png"));
        if (icon.isNull())
            icon = QImage(icons + name + QStringLiteral(".png"));
        return icon;
    };
    QImage icon = picture.empty() ? QImage() : load(QString::fromStdString(picture));
    if (icon.isNull())
        icon = load(QStringLiteral("generic"));
    if (icon.isNull())
        icon = DrawnTile(picture);
    // A fallback is cached under the requested name too, so a missing file is not looked for
    // again. std::map does not move its entries on insertion, which keeps references returned
    // earlier valid.
    return icons_.emplace(key, icon).first->second;
}

QImage ProfileMenu::RenderCanvas(qreal pixelRatio)
{
    const qreal ratio = std::max<qreal>(pixelRatio, 1);
    // The picture is sized in device pixels, 1820 x 592 at a ratio of 2, while setDevicePixelRatio
    // lets paintCanvas keep to 910 x 296 coordinates. paintRatio_ must be set before paintCanvas,
    // which picks the icon files by it.
    QImage image(QSize(kCanvasWidth, kCanvasHeight) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    paintRatio_ = ratio;
    QPainter painter(&image);
    paintCanvas(painter);
    return image;
}

void ProfileMenu::paintCanvas(QPainter& painter)
{
    painter.fillRect(0, 0, kCanvasWidth, kCanvasHeight, kCanvas);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(kLine);
    painter.setBrush(kCanvas);
    // The half-pixel offset puts the thin outline on pixel centres, so it stays sharp under
    // antialiasing. The body stops 20 pixels short of the canvas bottom, leaving room for the name
    // at y = 280.
    painter.drawRoundedRect(QRectF(0.5, 0.5, kCanvasWidth - 1, kCanvasHeight - 20 - 1), kCorner, kCorner);
    const auto& pages = chooser_.Pages();
    for (const auto& page : pages) {
        const QRectF tab(page.Left + 0.5, page.Top + 0.5, page.Width - 1, page.Height - 1);
        painter.setPen(kLine);
        painter.setBrush(page.Selected ? kCanvas : page.Hovered ? kTabHover : kTabDark);
        painter.drawRoundedRect(tab, kCorner, kCorner);
        if (page.Selected) {
            // The selected tab opens into the body and carries the accent.
            painter.fillRect(QRectF(page.Left + 1, page.Top + page.Height - 6, page.Width - 2, 7), kCanvas);
            painter.fillRect(QRectF(page.Left + 4, page.Top + 1, page.Width - 8, 2), kAccent);
        }
        painter.setPen(kText);
        painter.drawText(QRect(page.Left, page.Top + 8, page.Width, page.Height - 8), Qt::AlignHCenter | Qt::AlignTop,
                         QString::fromStdString(page.Name));
    }
    if (pages.empty())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const TMYPages& current = pages.at(static_cast<size_t>(chooser_.CurrentPage()));
    for (const auto& item : current.Items) {
        if (item.Drawn.Width() <= 0)
            continue;
        painter.drawImage(ToQRect(item.Drawn), Icon(item.Picture, paintRatio_));
    }
    if (current.Items.empty()) {
        painter.setPen(QColor(palette::kFineText));
        const QString hint = chooser_.CurrentPage() == kCustomPage
                                 ? QStringLiteral("Profiles you save in the Setting window appear here.")
                                 : QStringLiteral("Profiles you choose appear here.");
        painter.drawText(QRect(0, kTabHeight, kCanvasWidth, kCanvasHeight - 20 - kTabHeight), Qt::AlignCenter, hint);
    }
    // A second pass after the icons, so that a grown icon cannot cover the hovered profile's name.
    for (const auto& item : current.Items) {
        if (!item.Hovered)
            continue;
        painter.setPen(kText);
        painter.drawText(QRect(kNameAt.x(), kNameAt.y(), kCanvasWidth - 10, 16), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(item.Name));
    }
}

void ProfileMenu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(palette::kWhite));
    painter.setPen(kLine);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace orvanta
