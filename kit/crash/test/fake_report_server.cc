// Copyright Orvo Studio authors.
#include "test/fake_report_server.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "base/json/json_reader.h"
#include "base/strings/string_split.h"

namespace crash {

FakeReportServer::FakeReportServer() {
  set_response(200);
}

FakeReportServer::~FakeReportServer() = default;

std::string FakeReportServer::Dsn(std::string_view key, std::string_view project) const {
  return "http://" + std::string(key) + "@127.0.0.1:" + std::to_string(port()) + "/" +
         std::string(project);
}

void FakeReportServer::set_response(int status, std::string_view headers) {
  std::vector<std::string> lines = base::SplitStringUsingSubstr(
      headers, "\r\n", base::KEEP_WHITESPACE, base::SPLIT_WANT_NONEMPTY);
  lines.push_back("Content-Type: application/json");
  server_.SetDefaultResponse(
      base::test::LoopbackHttpServer::Response::Answer(status, "{}", std::move(lines)));
}

// static
std::vector<FakeReportServer::EnvelopeItem> FakeReportServer::ParseEnvelope(std::string_view body) {
  std::vector<EnvelopeItem> items;
  size_t position = body.find('\n');
  EXPECT_NE(position, std::string_view::npos) << "no envelope header";
  if (position == std::string_view::npos)
    return items;
  ++position;
  while (position < body.size()) {
    const size_t line_end = body.find('\n', position);
    EXPECT_NE(line_end, std::string_view::npos) << "an item header without its payload";
    if (line_end == std::string_view::npos)
      return items;
    std::optional<base::Value::Dict> header =
        base::JSONReader::ReadDict(body.substr(position, line_end - position));
    EXPECT_TRUE(header.has_value()) << body.substr(position, line_end - position);
    if (!header)
      return items;
    const std::optional<int> length = header->FindInt("length");
    EXPECT_TRUE(length.has_value());
    const size_t payload_start = line_end + 1;
    if (!length || payload_start + static_cast<size_t>(*length) > body.size()) {
      ADD_FAILURE() << "an item longer than the envelope";
      return items;
    }
    items.push_back({std::move(*header),
                     std::string(body.substr(payload_start, static_cast<size_t>(*length)))});
    position = payload_start + static_cast<size_t>(*length);
    if (position < body.size() && body[position] == '\n')
      ++position;
  }
  return items;
}

}  // namespace crash
