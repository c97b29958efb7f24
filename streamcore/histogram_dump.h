// Copyright Orvo Studio authors.
#ifndef STREAMCORE_HISTOGRAM_DUMP_H_
#define STREAMCORE_HISTOGRAM_DUMP_H_

// The process's metrics histograms (the kit's statistics recorder) as text
// for diagnostics: JSON for the developer metrics page, rich text for the
// developer dialog and plain text graphs for the log. Each dump first brings
// in histograms kept by other providers, so it is current.
//
// Selection (JSON and rich text): every histogram whose name contains
// `query` as a case-sensitive substring (an empty query selects all),
// sorted by name.
//
// Threading: any thread; the recorder synchronises itself. Histograms keep
// recording meanwhile, so each one is written as it is at that moment.

#include <string>

namespace streamcore {

// "[" + each selected histogram's full JSON form, separated by "," + "]";
// "[]" when nothing is selected.
std::string DumpHistogramsToJSON(const std::string& query);

// For each selected histogram "<strong> HEADER </strong>\n<pre>\nBODY\n</pre>\n"
// with the header and body of its text graph; empty when nothing is selected.
std::string DumpHistogramsAsRichText(const std::string& query);

// Every histogram as the recorder writes its text graphs.
std::string DumpHistogramsAsRawText();

}  // namespace streamcore

#endif  // STREAMCORE_HISTOGRAM_DUMP_H_
