#ifndef INPUTTIMESTAMP_H
#define INPUTTIMESTAMP_H

// A source of time points.
class InputTimestamp {
public:
  virtual ~InputTimestamp() {}
  virtual unsigned int getTimestampNumber() const = 0;
};

#endif
