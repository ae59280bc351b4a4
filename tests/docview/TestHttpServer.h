#ifndef DOCVIEW_TEST_HTTP_SERVER_H
#define DOCVIEW_TEST_HTTP_SERVER_H

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

// A small HTTP/1.0 server on 127.0.0.1 run by the test's own event loop.
// Each route answers with a status, extra header lines and a body, at once
// or after a delay; a route marked "stall" accepts the connection and never
// answers.
class TestHttpServer {
public:
  struct Route {
    int status = 200;
    QByteArray headers; // extra "Name: value\r\n" lines
    QByteArray body;
    bool stall = false;
    int delayMs = 0;
  };

  TestHttpServer() {
    server.listen(QHostAddress("127.0.0.1"), 0);
    QObject::connect(&server, &QTcpServer::newConnection, [this]() {
      while (server.hasPendingConnections()) {
        QTcpSocket *socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, [this, socket]() { serve(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }

  void route(const QByteArray &path, const Route &r) {
    routes[path] = r;
  }
  void route(const QByteArray &path, int status, const QByteArray &headers,
             const QByteArray &body) {
    Route r;
    r.status = status;
    r.headers = headers;
    r.body = body;
    routes[path] = r;
  }
  QString url(const QString &path) const {
    return QString("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path);
  }
  int requests(const QByteArray &path) const {
    return hits.value(path, 0);
  }

private:
  void serve(QTcpSocket *socket) {
    QByteArray &buffer = pending[socket];
    buffer += socket->readAll();
    if (!buffer.contains("\r\n\r\n"))
      return;
    QByteArray path = buffer.split(' ').value(1);
    pending.remove(socket);
    hits[path] = hits.value(path, 0) + 1;
    if (!routes.contains(path)) {
      reply(socket, 404, "Content-Type: text/plain\r\n", "not found");
      return;
    }
    const Route &r = routes[path];
    if (r.stall)
      return;
    if (r.delayMs > 0) {
      QPointer<QTcpSocket> later(socket);
      QTimer::singleShot(r.delayMs, socket, [later, r]() {
        if (later)
          reply(later, r.status, r.headers, r.body);
      });
      return;
    }
    reply(socket, r.status, r.headers, r.body);
  }
  static void reply(QTcpSocket *socket, int status, const QByteArray &headers,
                    const QByteArray &body) {
    QByteArray answer = "HTTP/1.0 " + QByteArray::number(status) + " X\r\n" + headers +
                        "Content-Length: " + QByteArray::number(body.size()) +
                        "\r\nConnection: close\r\n\r\n" + body;
    socket->write(answer);
    socket->disconnectFromHost();
  }

  QTcpServer server;
  QMap<QByteArray, Route> routes;
  QMap<QTcpSocket *, QByteArray> pending;
  QMap<QByteArray, int> hits;
};

#endif
