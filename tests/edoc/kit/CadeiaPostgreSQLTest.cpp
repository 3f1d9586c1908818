// The order-to-cash chain of company 1 with the demo on a database of the
// PostgreSQL cluster: the same screens, packages and peers as on the
// embedded file. Without a cluster (no server programs) it is skipped.

#include <gtest/gtest.h>

#include "CadeiaFixture.h"

using namespace velta::test;

namespace {

class CadeiaPostgreSQLTest : public CadeiaTest {
protected:
    void SetUp() override {
        if (!velta::testing::ClusterRuns())
            GTEST_SKIP() << "no PostgreSQL cluster (scripts/pg-cluster)";
        servidor = std::make_unique<velta::testing::ServerTestDatabase>();
        CadeiaTest::SetUp();
    }
    void TearDown() override {
        if (servidor)
            CadeiaTest::TearDown();
    }
};

TEST_F(CadeiaPostgreSQLTest, ALoadBilledOnAServerIsAuthorisedAndItsTitleSettledAndListed) {
    CadeiaDaEmpresa1();
}

}  // namespace
