// Copyright Orvo Studio authors.
#include "dsn.h"

#include <gtest/gtest.h>

namespace crash {
namespace {

TEST(DsnTest, AcceptedFormsGiveTheEnvelopeAddress) {
  const struct {
    const char* dsn;
    const char* host;
    const char* envelope_url;
    bool is_https;
  } kCases[] = {
      {"https://abc123@o1.reports.example/42", "o1.reports.example",
       "https://o1.reports.example/api/42/envelope/", true},
      {"https://abc123@reports.example:8443/base/path/7/", "reports.example",
       "https://reports.example:8443/base/path/api/7/envelope/", true},
      // The older secret is accepted and dropped.
      {"https://abc123:oldsecret@reports.example/7", "reports.example",
       "https://reports.example/api/7/envelope/", true},
      {"http://abc123@127.0.0.1:9000/1", "127.0.0.1", "http://127.0.0.1:9000/api/1/envelope/",
       false},
      {"http://abc123@127.8.9.10/1", "127.8.9.10", "http://127.8.9.10/api/1/envelope/", false},
      {"http://abc123@[::1]:9000/1", "[::1]", "http://[::1]:9000/api/1/envelope/", false},
      {"http://abc123@LocalHost/1", "LocalHost", "http://LocalHost/api/1/envelope/", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.dsn);
    std::string error;
    const std::optional<Dsn> dsn = Dsn::Parse(c.dsn, &error);
    ASSERT_TRUE(dsn.has_value()) << error;
    EXPECT_EQ(dsn->host(), c.host);
    EXPECT_EQ(dsn->envelope_url(), c.envelope_url);
    EXPECT_EQ(dsn->is_https(), c.is_https);
    EXPECT_EQ(dsn->auth_header().find("oldsecret"), std::string::npos);
    EXPECT_NE(dsn->auth_header().find("sentry_key=abc123"), std::string::npos);
  }
}

TEST(DsnTest, RefusedFormsSayWhyWithoutTheKey) {
  const struct {
    const char* dsn;
    const char* reason;
  } kCases[] = {
      {"", "not a valid URL"},
      {"reports.example/1", "not a valid URL"},
      {"https://abc123@reports.example:99999/1", "not a valid URL"},
      {"ftp://abc123@reports.example/1", "must use https"},
      {"http://abc123@reports.example/1", "\"reports.example\" over plain http"},
      {"http://abc123@10.0.0.1/1", "\"10.0.0.1\" over plain http"},
      {"http://abc123@localhost.reports.example/1", "over plain http"},
      {"http://abc123@[::2]/1", "over plain http"},
      {"https://reports.example/1", "no valid public key"},
      {"https://abc123%0d%0aX-Injected:%201@reports.example/1", "no valid public key"},
      {"https://abc123@reports.example/", "no numeric project id"},
      {"https://abc123@reports.example/project", "no numeric project id"},
      {"https://abc123@reports.example/1?key=x", "query or fragment"},
      {"https://abc123@reports.example/1#x", "query or fragment"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.dsn);
    std::string error;
    EXPECT_FALSE(Dsn::Parse(c.dsn, &error).has_value());
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(error.find("abc123"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace crash
