#pragma once
// TGlintLabel: a single-line label of a fixed size. It fills its rectangle
// with Color unless Transparent, draws Caption in its font and FontColor, and
// ends a caption that does not fit with an ellipsis.

#include <QColor>
#include <QString>
#include <QWidget>

namespace orvanta {

class TGlintLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE setFontColor)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)

public:
    explicit TGlintLabel(QWidget* parent = nullptr);
    TGlintLabel(const QString& caption, QWidget* parent = nullptr);

    const QString& Caption() const { return caption_; }
    void setCaption(const QString& caption);

    // Fill colour; an invalid colour (the default) means the palette's
    // window colour, as inherited from the parent.
    QColor Color() const;
    void setColor(const QColor& color);

    // Text colour; an invalid colour (the default) means the palette's text
    // colour.
    QColor FontColor() const;
    void setFontColor(const QColor& color);

    bool Transparent() const { return transparent_; }
    void setTransparent(bool transparent);

    // Horizontal and vertical placement of the text; left and top by default.
    Qt::Alignment Alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);

    // The caption as painted: cut with an ellipsis to the label's width.
    QString ShownText() const;

    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString caption_;
    QColor color_;
    QColor fontColor_;
    bool transparent_ = false;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;
};

}  // namespace orvanta
