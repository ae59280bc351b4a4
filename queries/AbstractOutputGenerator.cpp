/*
 * Stores only the stream's address, so a later call redirects the output.
 */
#include "AbstractOutputGenerator.h"

void AbstractOutputGenerator::setOstream(std::ostream &target) {
  stream = &target;
}
