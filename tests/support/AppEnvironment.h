#pragma once
// One Qt application object for a whole test program: fonts, painters, widgets
// and queued events need it. A test program registers it once, at namespace
// scope in one of its files:
//   const testing::Environment* const kApp =
//       testing::AddGlobalTestEnvironment(new TApplicationEnvironment<QCoreApplication>);
#include <gtest/gtest.h>

#include <memory>

namespace lumaqi::test {

template <class TApplication>
class TApplicationEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "lumaqi-tests";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<TApplication>(argc, argv);
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<TApplication> app_;
};

}  // namespace lumaqi::test
