#pragma once
// One QApplication for the tests that need an event loop or widgets, on
// the offscreen platform.

#include <QApplication>

#include <cstdlib>

namespace orvanta::test {

inline QApplication& TestApplication()
{
    static int argc = 1;
    static char name[] = "info_tests";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Never destroyed: a static QApplication would end after Qt's own
    // statics and crash the exit.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace orvanta::test
