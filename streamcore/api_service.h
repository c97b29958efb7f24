// Copyright Orvo Studio authors.
#ifndef STREAMCORE_API_SERVICE_H_
#define STREAMCORE_API_SERVICE_H_

// The one client of the maker's REST API in the process.
//
// Least form: the service exists with its configuration; requests, their
// replies and the authentication-failure callback come with the REST client.
//
// Threading: any thread may hold a reference; requests will run on the
// platform's IO thread.

#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "base/time/time.h"
#include "base/values.h"

namespace streamcore {

class APIService : public base::RefCountedThreadSafe<APIService> {
 public:
  struct Config {
    // Header name to value, sent with every request; entries whose value is
    // not a string are ignored.
    base::Value::Dict default_headers;
    // Time-out of every request that names none.
    base::TimeDelta timeout;
  };

  static scoped_refptr<APIService> Create(Config config);

  APIService(const APIService&) = delete;
  APIService& operator=(const APIService&) = delete;

  const Config& config() const { return config_; }

 protected:
  friend class base::RefCountedThreadSafe<APIService>;
  explicit APIService(Config config);
  virtual ~APIService();

 private:
  const Config config_;
};

}  // namespace streamcore

#endif  // STREAMCORE_API_SERVICE_H_
