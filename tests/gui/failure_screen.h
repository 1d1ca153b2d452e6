#pragma once
// What a failed window test leaves for its reader: the screen as a PNG in
// the test temp folder and the program's output.

#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "tests/gui/support/gui_session.h"

namespace orvanta::gui {

inline void ReportFailureScreen(const GuiSession& session)
{
    const std::string shot =
        ::testing::TempDir() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
    session.SaveScreenshot(shot);
    std::cerr << "screen at the failure: " << shot << "\nprogram output:\n" << session.ProgramLog() << "\n";
}

}  // namespace orvanta::gui
