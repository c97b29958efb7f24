// Copyright Orvo Studio authors.
#include "streamcore/ffmpeg_timing_logger.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "base/check.h"
#include "base/json/json_writer.h"
#include "base/logging.h"
#include "base/time/time.h"
#include "base/values.h"

namespace streamcore {

namespace {

constexpr uint64_t kRingSize = uint64_t{1} << 18;
constexpr size_t kFlushBytes = 65535;

int64_t NowTicksUs() {
  return (base::TimeTicks::Now() - base::TimeTicks()).InMicroseconds();
}

class FFmpegTimingLogger {
 public:
  explicit FFmpegTimingLogger(int fd)
      : fd_(fd),
        start_unix_ms_(std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count()),
        start_ticks_us_(NowTicksUs()),
        ring_(new Cell[kRingSize]) {
    for (uint64_t i = 0; i < kRingSize; ++i)
      ring_[i].sequence.store(i, std::memory_order_relaxed);
  }
  ~FFmpegTimingLogger() { close(fd_); }

  void StartWriter() { writer_ = std::thread([this] { WriterMain(); }); }
  void Stop() {
    stop_.store(true, std::memory_order_release);
    if (writer_.joinable())
      writer_.join();
  }

  void Record(const FFmpegTimingEvent& event) {
    if (stop_.load(std::memory_order_acquire))
      return;
    uint64_t pos = enqueue_.load(std::memory_order_relaxed);
    for (;;) {
      Cell& cell = ring_[pos % kRingSize];
      const uint64_t sequence = cell.sequence.load(std::memory_order_acquire);
      if (sequence == pos) {
        if (enqueue_.compare_exchange_weak(pos, pos + 1, std::memory_order_relaxed)) {
          cell.event = event;
          cell.sequence.store(pos + 1, std::memory_order_release);
          return;
        }
      } else if (sequence < pos) {
        dropped_.fetch_add(1, std::memory_order_relaxed);
        return;
      } else {
        pos = enqueue_.load(std::memory_order_relaxed);
      }
    }
  }

  void Register(uint32_t id, int port, bool tls, const std::string& output_id) {
    std::lock_guard<std::mutex> hold(lock_);
    pending_.push_back({output_id, id, port, tls});
  }

 private:
  struct Cell {
    std::atomic<uint64_t> sequence{0};
    FFmpegTimingEvent event;
  };
  struct Registration {
    std::string output_id;
    uint32_t id;
    int port;
    bool tls;
  };

  void Write(const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
      const ssize_t n = ::write(fd_, text.data() + written, text.size() - written);
      if (n <= 0) {
        write_failed_ = true;
        return;
      }
      written += static_cast<size_t>(n);
    }
  }

  void DrainRegistrations() {
    std::vector<Registration> taken;
    {
      std::lock_guard<std::mutex> hold(lock_);
      taken.swap(pending_);
    }
    for (const Registration& registration : taken) {
      base::Value::Dict line;
      line.Set("event", "muxer_created");
      line.Set("muxer_id", static_cast<int>(registration.id));
      line.Set("output_id", registration.output_id);
      line.Set("port", registration.port);
      line.Set("tls", registration.tls);
      std::string json;
      if (!base::JSONWriter::Write(base::Value(std::move(line)), &json)) {
        write_failed_ = true;
        continue;
      }
      Write(json + "\n");
      written_muxer_ids_.insert(registration.id);
    }
  }

  void AppendEvent(const FFmpegTimingEvent& e, std::string* out) {
    char line[1024];
    const int n = snprintf(
        line, sizeof(line),
        "{\"event\":\"%s\",\"ticks_us\":%lld,\"end_ticks_us\":%lld,\"thread_id\":%llu,"
        "\"context_id\":%llu,\"muxer_id\":%u,\"result\":%d,\"bytes\":%lld,\"socket_fd\":%d,"
        "\"port\":0,\"tls\":false,\"media_type\":%u,\"track\":%d,\"keyframe\":%s,"
        "\"source_ticks_us\":%lld,\"pts_us\":%lld,\"dts_us\":%lld,\"audio_queue_depth\":%u,"
        "\"video_queue_depth\":%u,\"io_bytes\":%lld,\"end_io_bytes\":%lld,"
        "\"avio_buffer_bytes\":%d,\"end_avio_buffer_bytes\":%d}\n",
        FFmpegTimingEventName(e.kind), static_cast<long long>(e.ticks_us),
        static_cast<long long>(e.end_ticks_us), static_cast<unsigned long long>(e.thread_id),
        static_cast<unsigned long long>(e.context_id), e.muxer_id, e.result,
        static_cast<long long>(e.bytes), e.socket_fd, e.media_type, e.track,
        e.keyframe ? "true" : "false", static_cast<long long>(e.source_ticks_us),
        static_cast<long long>(e.pts_us), static_cast<long long>(e.dts_us), e.audio_queue_depth,
        e.video_queue_depth, static_cast<long long>(e.io_bytes),
        static_cast<long long>(e.end_io_bytes), e.avio_buffer_bytes, e.end_avio_buffer_bytes);
    if (n > 0)
      out->append(line, std::min<size_t>(static_cast<size_t>(n), sizeof(line) - 1));
  }

  void Drain() {
    std::string out;
    out.reserve(kFlushBytes + 1);
    for (;;) {
      Cell& cell = ring_[dequeue_ % kRingSize];
      if (cell.sequence.load(std::memory_order_acquire) != dequeue_ + 1)
        break;
      const FFmpegTimingEvent event = cell.event;
      cell.sequence.store(dequeue_ + kRingSize, std::memory_order_release);
      ++dequeue_;
      if (event.muxer_id && !written_muxer_ids_.count(event.muxer_id)) {
        Write(out);
        out.clear();
        DrainRegistrations();
        CHECK(written_muxer_ids_.count(event.muxer_id)) << "A muxer registers before its events.";
      }
      AppendEvent(event, &out);
      if (out.size() > kFlushBytes) {
        Write(out);
        out.clear();
      }
    }
    Write(out);
  }

  void WriterMain() {
    Write("{\"event\":\"metadata\",\"schema_version\":1,\"start_unix_ms\":" +
          std::to_string(start_unix_ms_) + ",\"start_ticks_us\":" +
          std::to_string(start_ticks_us_) +
          ",\"evidence_boundary\":\"userspace callbacks; tcp events are not wire packet timing; "
          "write_frame describes the packet submitted to the interleaver, not necessarily the "
          "packet emitted during that call\"}\n");
    while (!(stop_.load(std::memory_order_acquire) &&
             dequeue_ == enqueue_.load(std::memory_order_acquire))) {
      DrainRegistrations();
      Drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    DrainRegistrations();
    Drain();
    Write("{\"event\":\"summary\",\"end_ticks_us\":" + std::to_string(NowTicksUs()) +
          ",\"dropped_records\":" + std::to_string(dropped_.load()) +
          ",\"write_failed\":" + (write_failed_ ? "true" : "false") + "}\n");
  }

  const int fd_;
  const int64_t start_unix_ms_;
  const int64_t start_ticks_us_;
  std::unique_ptr<Cell[]> ring_;
  std::atomic<uint64_t> enqueue_{0};
  uint64_t dequeue_ = 0;  // Writer thread only.
  std::atomic<uint64_t> dropped_{0};
  std::atomic<bool> stop_{false};
  bool write_failed_ = false;  // Writer thread only.
  std::mutex lock_;
  std::vector<Registration> pending_;  // Guarded by `lock_`.
  std::set<uint32_t> written_muxer_ids_;  // Writer thread only.
  std::thread writer_;
};

std::atomic<FFmpegTimingLogger*> g_logger{nullptr};
std::atomic<bool> g_initialized{false};
std::atomic<uint32_t> g_next_muxer_id{1};
thread_local uint32_t g_current_muxer_id = 0;

void ShutdownFFmpegTimingLogger() {
  FFmpegTimingLogger* logger = g_logger.exchange(nullptr);
  if (!logger)
    return;
  logger->Stop();
  delete logger;
}

}  // namespace

const char* FFmpegTimingEventName(uint8_t kind) {
  static constexpr const char* kNames[] = {
      "muxer_destroyed", "encoded_video_received", "encoded_audio_received", "write_frame",
      "tcp_open",        "tcp_read",               "tcp_write",              "tcp_close"};
  return kind < std::size(kNames) ? kNames[kind] : "unknown";
}

bool InitializeFFmpegTimingLogger(const base::FilePath& path) {
  CHECK(!g_initialized.exchange(true)) << "!g_logger.load(std::memory_order_relaxed)";
  const int fd = open(path.value().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    LOG(ERROR) << "Failed to open FFmpeg timing stats file: " << path.value();
    return false;
  }
  auto* logger = new FFmpegTimingLogger(fd);
  logger->StartWriter();
  g_logger.store(logger, std::memory_order_release);
  std::atexit(&ShutdownFFmpegTimingLogger);
  return true;
}

bool IsFFmpegTimingLoggerEnabled() {
  return g_logger.load(std::memory_order_acquire) != nullptr;
}

uint32_t RegisterFFmpegTimingMuxer(int port, bool tls, const std::string& output_id) {
  FFmpegTimingLogger* logger = g_logger.load(std::memory_order_acquire);
  if (!logger)
    return 0;
  const uint32_t id = g_next_muxer_id.fetch_add(1);
  logger->Register(id, port, tls, output_id);
  return id;
}

void RecordFFmpegTimingEvent(FFmpegTimingEvent event) {
  FFmpegTimingLogger* logger = g_logger.load(std::memory_order_acquire);
  if (!logger)
    return;
  if (event.ticks_us == 0)
    event.ticks_us = NowTicksUs();
  if (event.end_ticks_us == 0)
    event.end_ticks_us = event.ticks_us;
  if (event.thread_id == 0)
    event.thread_id = static_cast<uint64_t>(syscall(SYS_gettid));
  logger->Record(event);
}

ScopedFFmpegTimingMuxer::ScopedFFmpegTimingMuxer(uint32_t id)
    : active_(id != 0), previous_(g_current_muxer_id) {
  if (active_)
    g_current_muxer_id = id;
}

ScopedFFmpegTimingMuxer::~ScopedFFmpegTimingMuxer() {
  if (active_)
    g_current_muxer_id = previous_;
}

uint32_t CurrentFFmpegTimingMuxer() {
  return g_current_muxer_id;
}

}  // namespace streamcore
