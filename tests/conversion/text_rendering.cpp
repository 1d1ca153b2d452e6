// The subtitle drawing paints text with Qt, which needs a QGuiApplication:
// every conversion test process gets one on the offscreen platform, as the
// CLI makes its own.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cstdlib>
#include <memory>

namespace {

class TextRendering : public ::testing::Environment {
public:
    void SetUp() override
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "conversion";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

const auto* const kTextRendering = ::testing::AddGlobalTestEnvironment(new TextRendering);

}  // namespace
