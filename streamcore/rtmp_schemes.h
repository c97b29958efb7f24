// Copyright Orvo Studio authors.
#ifndef STREAMCORE_RTMP_SCHEMES_H_
#define STREAMCORE_RTMP_SCHEMES_H_

// The "rtmp" and "rtmps" URL schemes: registered once, before any RTMP
// address is parsed, so that their host, port and user information are read
// like those of a web address.
//
// Only the process-wide record that the schemes are registered: no URL
// library parses the addresses yet.
//
// Threading: RegisterRTMPSchemes() on the main thread during early start-up;
// the query from any thread.

namespace streamcore {

void RegisterRTMPSchemes();
bool AreRTMPSchemesRegistered();

}  // namespace streamcore

#endif  // STREAMCORE_RTMP_SCHEMES_H_
