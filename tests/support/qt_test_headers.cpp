// Compiles tests/support/qt_test_headers.h into the Qt tests' shared precompiled header.
