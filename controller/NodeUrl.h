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
   * Reads a node URL back. The node is invalid (and the property name
   * empty) when the URL is not of the "node" scheme, has a user or a port,
   * or its host is not a node id: decimal without leading zeros.  Qt 5
   * normalises a numeric host into the dotted IPv4 form ("node://12/x" has
   * the host "0.0.0.12"); that form, four decimal bytes, is read back too.
   * The text overload reads the text itself, so that octal, hexadecimal or
   * short dotted hosts ("node://012", "node://0x10", "node://1.2") name no
   * node; a QUrl has already turned those into the dotted form.  The
   * property name is everything after the host's "/", percent-decoded.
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
