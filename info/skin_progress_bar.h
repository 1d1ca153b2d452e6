#pragma once
// A progress bar drawn from two pictures: the track, and a fill whose left
// and right caps stay as they are while its middle column stretches to the
// filled width.

#include <QImage>
#include <QWidget>

namespace orvanta {

class SkinProgressBar : public QWidget {
    Q_OBJECT

public:
    // Columns of the fill picture that form its left and right caps.
    static constexpr int kCapWidth = 6;

    explicit SkinProgressBar(QWidget* parent = nullptr);

    void setPictures(const QImage& track, const QImage& fill);
    void setRange(int minimum, int maximum);
    void setValue(int value);
    int value() const { return value_; }
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    // Width of the fill for the value; 0 when nothing is done yet.
    int FilledWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage track_;
    QImage fill_;
    int minimum_ = 0;
    int maximum_ = 100;
    int value_ = 0;
};

}  // namespace orvanta
