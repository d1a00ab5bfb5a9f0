#include <gtest/gtest.h>

#include "cli_fixture.h"

namespace korvalin::test {
namespace {

// An address this machine does not have cannot be listened on: the tool says
// so in German and ends with status 7 before anything is offered.
TEST(CliSend, RefusesAForeignAddress) {
  CliTest t;
  const CliRun r = t.run({"send", "eg", "1", "--address", "203.0.113.7"});
  EXPECT_EQ(r.code, 7) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "Das Senden ans Handy konnte nicht beginnen: Die Adresse 203.0.113.7 kann nicht verwendet werden.\n");
}

}  // namespace
}  // namespace korvalin::test
