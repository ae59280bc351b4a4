#ifndef VV_CONTROLLERFACTORY_H
#define VV_CONTROLLERFACTORY_H

#include <string>

namespace tlp {

class Controller;

// Context handed to a controller factory; nothing in it yet (kept so that
// factories keep their usual signature).
class ControllerContext {};

// Makes controllers of one kind and describes them.  Register an instance
// with ControllerRegistry (CONTROLLERPLUGIN does both).
class ControllerFactory {
public:
  virtual ~ControllerFactory();

  virtual std::string getName() const = 0;
  virtual std::string getGroup() const = 0;
  virtual std::string getAuthor() const = 0;
  virtual std::string getDate() const = 0;
  virtual std::string getInfo() const = 0;
  virtual std::string getRelease() const = 0;
  // The part of the release before the first '.', and the part after it.
  virtual std::string getMajor() const;
  virtual std::string getMinor() const;
  // Release of Tulip the controller was written for.
  virtual std::string getTulipRelease() const;
  virtual std::string getTulipMajor() const;
  virtual std::string getTulipMinor() const;

  // A new controller, owned by the caller.
  virtual Controller *createPluginObject(ControllerContext *context) = 0;

  // "1.0" -> "1" and "0"; "3.3.1" -> "3" and "3"; no '.' gives the whole
  // text and "0".
  static std::string majorOf(const std::string &release);
  static std::string minorOf(const std::string &release);
};

} // namespace tlp

#endif
