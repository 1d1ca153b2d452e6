#pragma once
// A QApplication for one test that needs an event loop or widgets, on the
// offscreen platform; it ends with the test.

#include <QApplication>

#include <cstdlib>

namespace orvanta::test {

class TestApplication {
public:
    TestApplication() : app_((setenv("QT_QPA_PLATFORM", "offscreen", 0), argc_), argv_) {}
    QApplication& App() { return app_; }

private:
    int argc_ = 1;
    char name_[11] = "info_tests";
    char* argv_[2] = {name_, nullptr};
    QApplication app_;
};

}  // namespace orvanta::test
