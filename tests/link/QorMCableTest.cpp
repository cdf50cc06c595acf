// The Qor-m connection by cable: the speed search, identification and the end of the link.

#include "tests/link/QorMRig.h"

#include <gtest/gtest.h>

namespace qor::link::test {
namespace {

TEST(QorMCable, Probe) {
    QorMRig r;
    r.cableModule(19200);
    ASSERT_TRUE(r.connect());
    r.loop.advanceBy(3000);
    r.commands.fbPolaczClick();
    EXPECT_TRUE(r.runUntilEnded(10000));
    std::cout << r.transcript();
    for (auto& s : r.host.statusLog) std::cout << s << "\n";
}

}  // namespace
}  // namespace qor::link::test
