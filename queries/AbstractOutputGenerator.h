#ifndef ABSTRACTOUTPUTGENERATOR_H
#define ABSTRACTOUTPUTGENERATOR_H

#include <ostream>

#include "OutputGenerator.h"

// A document writer that writes to an output stream it does not own.
class AbstractOutputGenerator : public OutputGenerator {
public:
  // Makes the stream the target of all later writing; the caller keeps it
  // alive while the writer uses it.
  void setOstream(std::ostream &stream);

protected:
  // Null until setOstream is called.
  std::ostream *stream = nullptr;
};

#endif
