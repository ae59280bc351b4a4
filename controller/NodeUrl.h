#ifndef NODEURL_H
#define NODEURL_H

#include <string>

#include <QUrl>

#include <tulip/Node.h>

/**
 * A property of a node written as a URL of the scheme "node":
 * "node://", the node id in decimal and, when a property name is given,
 * "/" and the property name (node 12 and "htmlPage" give
 * node://12/htmlPage).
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
   * empty) when the URL is not of the "node" scheme or its host is not a
   * node id. Qt 5 normalises a numeric host into the dotted IPv4 form
   * ("node://12/x" has the host "0.0.0.12"); that form is read back too.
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
