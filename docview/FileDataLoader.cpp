/*
 * Serves local files in two steps. load checks the address and the file's status, keeps the path
 * and answers by signal; getData then opens the file, checks it again and reads it whole. The path
 * links the two steps and is empty unless the last load succeeded, so getData fails after a
 * refused one.
 */
#include "FileDataLoader.h"

#include "NetworkDataLoader.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Why the file of that status cannot be a document, or an empty text.
std::string refusal(const struct stat &status) {
  // load passes a status taken from the path and getData one taken from the open file, so both
  // apply the same rules. An empty file is accepted.
  if (!S_ISREG(status.st_mode))
    return "is not a regular file";
  if (status.st_size > NetworkDataLoader::maxDocumentSize())
    return "holds " + std::to_string(status.st_size) + " bytes, more than the largest accepted (" +
           std::to_string(NetworkDataLoader::maxDocumentSize()) + " bytes)";
  return std::string();
}

} // namespace

void FileDataLoader::load(const QUrl &url) {
  // Forgets the former file first, so that each early return below leaves getData with nothing to
  // read.
  path.clear();
  if (url.scheme().toLower() != "file") {
    emit loadFinnished(false);
    return;
  }
  // A host is only reported; the path is still looked up on this machine.
  if (!url.host().isEmpty())
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " "
              << "We don't handle host : try to use localHost" << std::endl;
  const QString candidate = url.path();
  const QByteArray name = QFile::encodeName(candidate);
  struct stat status;
  // stat follows links, so a link is judged by the file it leads to.
  if (name.isEmpty() || ::stat(name.constData(), &status) != 0) {
    emit loadFinnished(false);
    return;
  }
  const std::string why = refusal(status);
  if (!why.empty()) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " "
              << "the file " << name.constData() << " " << why << ": not loaded" << std::endl;
    emit loadFinnished(false);
    return;
  }
  // Set before the signal, since a directly connected slot may call getData at once.
  path = candidate;
  emit loadFinnished(true);
}

bool FileDataLoader::getData(DataWithMimeType &data) {
  if (path.isEmpty())
    return false;
  const QByteArray name = QFile::encodeName(path);
  // Without blocking: should a FIFO have taken the file's place since load,
  // opening it must not wait for a writer.
  const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0)
    return false;
  struct stat status;
  // Checks the opened file itself, as the path may lead to another one since load.
  std::string why = ::fstat(descriptor, &status) != 0 ? std::strerror(errno) : refusal(status);
  QByteArray bytes;
  if (why.empty()) {
    // The file may grow meanwhile: one byte more than the bound is enough
    // to know it is too large.
    const qint64 bound = std::min<qint64>(NetworkDataLoader::maxDocumentSize(),
                                          std::numeric_limits<int>::max() - 1);
    // For a file of 10 bytes the buffer has 11: the first read may fill 10, and the next finds
    // room for one more byte and returns 0, which proves the end without enlarging the buffer.
    bytes.resize(static_cast<int>(std::min<qint64>(status.st_size, bound) + 1));
    qint64 filled = 0;
    for (;;) {
      // A full buffer means the file has grown. It is enlarged, from 11 to 23 bytes in that
      // example, but never beyond bound + 1; once that is full, the file is too large.
      if (filled == bytes.size()) {
        if (filled > bound)
          break;
        bytes.resize(static_cast<int>(std::min<qint64>(filled * 2 + 1, bound + 1)));
      }
      const ssize_t count = ::read(descriptor, bytes.data() + filled, bytes.size() - filled);
      // A signal interrupted the read before any byte came, so it is simply tried again.
      if (count < 0 && errno == EINTR)
        continue;
      if (count < 0) {
        why = std::strerror(errno);
        break;
      }
      if (count == 0)
        break;
      filled += count;
    }
    if (why.empty() && filled > bound)
      why = "grew beyond the largest accepted size (" + std::to_string(bound) + " bytes)";
    // Drops the unused end of the buffer, including the spare byte.
    bytes.resize(static_cast<int>(filled));
  }
  ::close(descriptor);
  if (!why.empty()) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " "
              << "the file " << name.constData() << " " << why << ": not read" << std::endl;
    // The caller's data is left untouched on failure.
    return false;
  }
  data.data = bytes;
  data.mimeType = MIMEType::guessMimeType(QUrl::fromLocalFile(path), bytes);
  return true;
}
