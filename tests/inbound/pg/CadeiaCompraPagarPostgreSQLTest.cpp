// The procure-to-pay chains of the demo on a database of the PostgreSQL
// cluster: the same screens, peers and packages as on the embedded file.
// Without a cluster (no server programs) they are skipped.

#include <gtest/gtest.h>

#include <cstdlib>

#include "CadeiaCompraPagarFixture.h"
#include "support/db/ServerDatabases.h"

using namespace velta::test;

namespace {

class CadeiaCompraPagarPostgreSQLTest : public CadeiaCompraPagarTest {
protected:
    // Every test database of the suite is made on the cluster.
    static void SetUpTestSuite() {
        if (velta::testing::ClusterRuns())
            setenv("VELTA_TEST_ENGINE", "postgresql", 1);
    }
    void SetUp() override {
        if (!velta::testing::ClusterRuns())
            GTEST_SKIP() << "no PostgreSQL cluster (scripts/pg-cluster)";
        CadeiaCompraPagarTest::SetUp();
    }
};

TEST_F(CadeiaCompraPagarPostgreSQLTest, ASuppliersBilledNfeBecomesAnInboundInvoiceAndItsPayables) {
    ASSERT_TRUE(velta::testing::OnServer());
    CadeiaNfe();
}

TEST_F(CadeiaCompraPagarPostgreSQLTest,
       TheCarriersCteBecomesAnInboundInvoiceAndItsFreightInstalments) {
    ASSERT_TRUE(velta::testing::OnServer());
    CadeiaCte();
}

}  // namespace
