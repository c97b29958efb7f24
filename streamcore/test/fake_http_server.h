// Copyright Orvo Studio authors.
#ifndef STREAMCORE_TEST_FAKE_HTTP_SERVER_H_
#define STREAMCORE_TEST_FAKE_HTTP_SERVER_H_

// The HTTP server on loopback that the tests of whatever talks to a web
// service use: the kit's test server, under the name those tests know it by.

#include "base/test/loopback_http_server.h"

namespace streamcore {

using FakeHttpServer = base::test::LoopbackHttpServer;

}  // namespace streamcore

#endif  // STREAMCORE_TEST_FAKE_HTTP_SERVER_H_
