/*
 * Splits release texts at their dots, for the controller's own release and for Tulip's. The
 * getters go through the virtual getRelease and getTulipRelease, so overriding those also changes
 * the major and minor parts.
 */
#include "ControllerFactory.h"

namespace tlp {

ControllerFactory::~ControllerFactory() {}

std::string ControllerFactory::majorOf(const std::string &release) {
  std::string::size_type dot = release.find('.');
  return dot == std::string::npos ? release : release.substr(0, dot);
}

std::string ControllerFactory::minorOf(const std::string &release) {
  std::string::size_type dot = release.find('.');
  if (dot == std::string::npos)
    return "0";
  // Later parts are dropped: "5.12.4" leaves "12.4" here and gives "12".
  std::string rest = release.substr(dot + 1);
  std::string::size_type next = rest.find('.');
  return next == std::string::npos ? rest : rest.substr(0, next);
}

std::string ControllerFactory::getMajor() const {
  return majorOf(getRelease());
}

std::string ControllerFactory::getMinor() const {
  return minorOf(getRelease());
}

std::string ControllerFactory::getTulipRelease() const {
  return "3.3.1";
}

std::string ControllerFactory::getTulipMajor() const {
  return majorOf(getTulipRelease());
}

std::string ControllerFactory::getTulipMinor() const {
  return minorOf(getTulipRelease());
}

} // namespace tlp
