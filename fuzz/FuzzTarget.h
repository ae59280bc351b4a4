#ifndef VV_FUZZ_TARGET_H
#define VV_FUZZ_TARGET_H

// One fuzz target per reader of outside input.  A target is written once:
//
//   VV_FUZZ_TARGET(name) { ... use data and size ...; return 0; }
//
// Built for libFuzzer (VV_LIBFUZZER defined), the body becomes the binary's
// LLVMFuzzerTestOneInput.  Built into the normal test suite, the body is
// registered under its name and the replay test runs the target's seed
// corpus (fuzz/corpus/<name>) and the inputs that once failed
// (fuzz/regressions/<name>) through it.  A target calls fail() when a result
// breaks what the reader promises: libFuzzer reports it like a crash.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace vvfuzz {

using Entry = int (*)(const uint8_t *data, size_t size);

// The targets of this binary by name.
std::map<std::string, Entry> &targets();

struct Registration {
  Registration(const char *name, Entry entry) {
    targets()[name] = entry;
  }
};

// Once per process: a Qt application object and Tulip initialised.
void initialise();

// A file of this process holding the bytes (one path per name, rewritten on
// each call): the readers under test read files.
QString writeInput(const QString &name, const uint8_t *data, size_t size);

// Reports a broken promise of the reader under test and stops the process.
[[noreturn]] void fail(const std::string &what);

} // namespace vvfuzz

#ifdef VV_LIBFUZZER
#define VV_FUZZ_TARGET(name)                                                                  \
  static int vvFuzz_##name(const uint8_t *data, size_t size);                                 \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {                   \
    vvfuzz::initialise();                                                                     \
    return vvFuzz_##name(data, size);                                                         \
  }                                                                                           \
  static int vvFuzz_##name(const uint8_t *data, size_t size)
#else
#define VV_FUZZ_TARGET(name)                                                                  \
  static int vvFuzz_##name(const uint8_t *data, size_t size);                                 \
  static vvfuzz::Registration vvFuzzRegistration_##name(#name, &vvFuzz_##name);               \
  static int vvFuzz_##name(const uint8_t *data, size_t size)
#endif

#endif
