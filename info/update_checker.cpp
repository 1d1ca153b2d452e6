#include "info/update_checker.h"

#include <QMetaObject>

namespace orvanta {

UpdateChecker::UpdateChecker(QObject* parent) : QObject(parent) {}

UpdateChecker::~UpdateChecker()
{
    cancel_ = true;
    if (worker_.joinable())
        worker_.join();
}

bool UpdateChecker::Start(const UpdateCheckSetup& setup, Done done)
{
    if (running_)
        return false;
    if (worker_.joinable())
        worker_.join();  // the previous check has delivered; its thread is ending
    running_ = true;
    cancel_ = false;
    done_ = std::move(done);
    UpdateCheckSetup job = setup;
    job.cancel = &cancel_;
    worker_ = std::thread([this, job] {
        const UpdateCheckResult result = RunUpdateCheck(job);
        // Queued: runs on the checker's thread, and never after the checker
        // is gone (the destructor joins this thread first, and a queued call
        // to a deleted receiver is dropped).
        QMetaObject::invokeMethod(this, [this, result] { finish(result); }, Qt::QueuedConnection);
    });
    return true;
}

void UpdateChecker::finish(const UpdateCheckResult& result)
{
    running_ = false;
    Done done = std::move(done_);
    done_ = nullptr;
    if (done)
        done(result);
}

}  // namespace orvanta
