#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/db/Database.h"
#include "platform/rtl/Variant.h"
#include "support/db/TestDatabase.h"
#include "support/net/FakeHttpServer.h"

// The integration console pointed at a fake webhook receiver, and two orders
// of load 900 with reclassified products.
class WebhooksTest : public ::testing::Test {
protected:
    static constexpr const char* kUser = "velta-webhook";
    static constexpr const char* kPassword = "Segr3do-Webhook!";
    static constexpr const char* kOk = R"({"status":"OK","message":"Reclassificação recebida"})";

    void SetUp() override;

    // Points the API at a URL (NULL when empty) and names it.
    void SetApi(const std::string& url, const std::string& name = "TavoroniWebhooks");
    std::string Text(const std::string& sql);
    std::int64_t Count(const std::string& sql);
    void Exec(const std::string& sql);

    velta::testing::TestDatabase test{true};
    velta::db::Database& db = test.Db();
    velta::testing::FakeHttpServer server;
};
