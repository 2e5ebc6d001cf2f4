// Qt needs one application object before fonts, widgets or painters are used;
// every Qt test program links this file to get one.
#include <QApplication>

#include "tests/support/AppEnvironment.h"

namespace {

const testing::Environment* const kQtEnvironment =
    testing::AddGlobalTestEnvironment(new lumaqi::test::TApplicationEnvironment<QApplication>);

}  // namespace
