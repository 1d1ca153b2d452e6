#pragma once
// Fake D-Bus services answer on a thread of their own: the calls of the code
// under test block the test's thread until the reply comes.

#include <QObject>
#include <QThread>

namespace orvanta::test {

class ServiceThread {
public:
    ServiceThread() { thread_.start(); }
    ~ServiceThread()
    {
        thread_.quit();
        thread_.wait();
    }
    ServiceThread(const ServiceThread&) = delete;
    ServiceThread& operator=(const ServiceThread&) = delete;
    void Take(QObject* object) { object->moveToThread(&thread_); }

private:
    QThread thread_;
};

}  // namespace orvanta::test
