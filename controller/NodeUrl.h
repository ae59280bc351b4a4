#ifndef NODEURL_H
#define NODEURL_H

#include <string>

#include <QUrl>

#include <tulip/Node.h>

/**
 * A property of a node written as a URL of the scheme "node":
 * "node://", the node id in decimal and, when a property name is given,
 * "/" and the property name, percent-encoded but for letters, digits and
 * "-._~" (node 12 and "htmlPage" give node://12/htmlPage, node 3 and "a?b"
 * node://3/a%3Fb).
 *
 * Both the main library and the Document View build this class from this
 * source: it depends on Tulip's core and QtCore only.
 */
class NodeUrl {
public:
  explicit NodeUrl(tlp::node n = tlp::node(), const std::string &propertyName = std::string());
  virtual ~NodeUrl();

  /** The text form; empty when the node is invalid. */
  std::string toUrl() const;
  /** The QUrl of toUrl(). */
  QUrl toQUrl() const;

  /**
   * Reads a node URL back from its text.  The node is invalid (and the
   * property name empty) when the text is not of the "node" scheme, or the
   * host is not a node id: decimal without leading zeros, or the dotted IPv4
   * form of four decimal bytes in which Qt 5 writes a numeric host back
   * ("node://12/x" as "node://0.0.0.12/x").  Octal, hexadecimal or short
   * dotted hosts ("node://012", "node://0x10", "node://1.2") and hosts with
   * a user or a port name no node.  The property name is everything after
   * the host's "/", percent-decoded; a "%" not followed by two hexadecimal
   * digits is no escape and stays as it is ("100%").  A QUrl is read through its own
   * encoded text, in which Qt has already written every numeric host in the
   * dotted form (QUrl("node://012") holds node 10).
   */
  static NodeUrl parseNodeUrl(const QUrl &url);
  static NodeUrl parseNodeUrl(const QString &url);

  bool isValid() const {
    return node.isValid();
  }
  tlp::node getNode() const {
    return node;
  }
  const std::string &getPropertyName() const {
    return propertyName;
  }

  /** "node" */
  static const std::string nodeScheme;

  tlp::node node;
  std::string propertyName;
};

#endif // NODEURL_H
