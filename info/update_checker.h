#pragma once
// UpdateChecker runs the update check on a worker thread and hands the
// result to the user-interface thread, so a slow or dead server never
// freezes a window. One check at a time: a start while one runs is
// ignored. Destroying the checker cancels a running fetch and waits for
// its thread, which the fetch's time-outs bound.

#include <QObject>

#include <atomic>
#include <functional>
#include <thread>

#include "info/update_check.h"

namespace orvanta {

class UpdateChecker : public QObject {
    Q_OBJECT

public:
    using Done = std::function<void(const UpdateCheckResult&)>;

    explicit UpdateChecker(QObject* parent = nullptr);
    ~UpdateChecker() override;

    bool Running() const { return running_; }
    // False when a check is already running.
    bool Start(const UpdateCheckSetup& setup, Done done);

private:
    void finish(const UpdateCheckResult& result);

    std::thread worker_;
    std::atomic<bool> cancel_{false};
    bool running_ = false;
    Done done_;
};

}  // namespace orvanta
