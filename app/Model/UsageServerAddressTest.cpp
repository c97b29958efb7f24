// Copyright Orvo Studio authors.
#include "Model/UsageServerAddress.h"

#include <gtest/gtest.h>

namespace Orvo {
namespace {

TEST(UsageServerAddressTest, CredentialsQueriesAndKeysNeverReachUsageRecords)
{
    struct Case {
        const char* uri;
        const char* key;
        const char* expected;
    } cases[] = {
        { "rtmp://ingest.example/app", "", "rtmp://ingest.example/app" },
        { "rtmps://user:pass@ingest.example:443/live?token=abc#x", "", "rtmps://ingest.example:443/live" },
        { "rtmp://ingest.example/app/sk_live_1", "sk_live_1", "rtmp://ingest.example/app/*********" },
        { "rtmp://u@ingest.example/app?key=sk", "sk", "rtmp://ingest.example/app" },
        { "file:///home/me/Videos", "", "file:///home/me/Videos" },
        { "not a url sk", "sk", "not a url **" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UsageServerAddress(QString::fromUtf8(c.uri), QString::fromUtf8(c.key)),
            QString::fromUtf8(c.expected))
            << c.uri;
    }
}

} // namespace
} // namespace Orvo
