// How programs that write a library keep out of each other's way: an
// exclusive open-file-description lock over this byte range of the file,
// held from measuring or reading the records to the last record written
// and flushed. The editor and fonlib both take it; it is advisory, so it
// stops no reader. Every record a code reaches starts far below its end.
#pragma once

#include <cstdint>

namespace fonedit {

constexpr int64_t kRecordsLockStart = 0;
constexpr int64_t kRecordsLockLength = int64_t{1} << 40;

}  // namespace fonedit
