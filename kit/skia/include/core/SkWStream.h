// Copyright Orvo Studio authors.
#ifndef SkWStream_DEFINED
#define SkWStream_DEFINED

// A sink of bytes. write() either takes all the bytes or reports failure
// (false); bytesWritten() counts what was taken. Not thread-safe.

#include <cstddef>
#include <cstdint>

class SkWStream {
 public:
  SkWStream() = default;
  SkWStream(const SkWStream&) = delete;
  SkWStream& operator=(const SkWStream&) = delete;
  virtual ~SkWStream() = default;

  virtual bool write(const void* buffer, size_t size) = 0;
  virtual void flush() {}
  virtual size_t bytesWritten() const = 0;

  bool write8(uint8_t value) { return this->write(&value, 1); }
  bool write16(uint16_t value) { return this->write(&value, 2); }
  bool write32(uint32_t value) { return this->write(&value, 4); }
  // The characters of a null-terminated text, without the terminator.
  bool writeText(const char text[]);
};

#endif  // SkWStream_DEFINED
