#ifndef DOCVIEW_PEAK_MEMORY_H
#define DOCVIEW_PEAK_MEMORY_H

#include <QtGlobal>

#include <fstream>
#include <string>

// The peak resident size of this process, to show what an answer made to
// grow (a gzip bomb) costs the client that takes it.
namespace peakmemory {

// Starts a new peak at the present resident size; false when the system
// does not allow it.
inline bool reset() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.close();
  return clear.good();
}

// The peak since the last reset, in bytes; -1 when the system does not tell.
inline qint64 bytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.compare(0, 6, "VmHWM:") == 0)
      return std::stoll(line.substr(6)) * 1024;
  return -1;
}

} // namespace peakmemory

#endif
