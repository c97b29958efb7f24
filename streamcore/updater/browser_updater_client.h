// Copyright Orvo Studio authors.
#ifndef STREAMCORE_UPDATER_BROWSER_UPDATER_CLIENT_H_
#define STREAMCORE_UPDATER_BROWSER_UPDATER_CLIENT_H_

// The application's handle on the system updater, through which the
// software-update service asks for checks and installs. No system this build
// runs on has an updater, so none is ever made; the type exists for the
// platform object's GetUpdaterClient().

#include "base/memory/ref_counted.h"

namespace streamcore::updater {

class BrowserUpdaterClient : public base::RefCountedThreadSafe<BrowserUpdaterClient> {
 public:
  BrowserUpdaterClient(const BrowserUpdaterClient&) = delete;
  BrowserUpdaterClient& operator=(const BrowserUpdaterClient&) = delete;

 protected:
  friend class base::RefCountedThreadSafe<BrowserUpdaterClient>;
  BrowserUpdaterClient() = default;
  virtual ~BrowserUpdaterClient() = default;
};

}  // namespace streamcore::updater

#endif  // STREAMCORE_UPDATER_BROWSER_UPDATER_CLIENT_H_
