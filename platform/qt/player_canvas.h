#pragma once
// PlayerCanvas: a black widget the player draws into. It is the player's
// render target: the player's picture thread hands it fitted pictures,
// which it shows centred at the next repaint on the user-interface thread.
// The owner stops the player before the canvas goes.

#include <QWidget>

#include <atomic>
#include <memory>
#include <mutex>

#include "engine/ff_player.h"

namespace orvanta {

class PlayerCanvas : public QWidget, public PlayerRenderTarget {
    Q_OBJECT

public:
    explicit PlayerCanvas(QWidget* parent = nullptr);

    void TargetSize(int& width, int& height) const override;
    void Present(std::shared_ptr<const Bitmap> picture) override;
    // Clears to black (the player has stopped).
    void Clear();
    // The picture shown last, null when black.
    std::shared_ptr<const Bitmap> Picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::atomic<int> width_{0};
    std::atomic<int> height_{0};
    std::atomic<bool> repaintAsked_{false};
    mutable std::mutex mutex_;
    std::shared_ptr<const Bitmap> picture_;
};

}  // namespace orvanta
