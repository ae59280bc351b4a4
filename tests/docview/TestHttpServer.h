#ifndef DOCVIEW_TEST_HTTP_SERVER_H
#define DOCVIEW_TEST_HTTP_SERVER_H

#include <QByteArray>
#include <QFile>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <zlib.h>

#include <cstring>
#include <memory>

// A small HTTP/1.0 server on 127.0.0.1 run by the test's own event loop.
// Each route answers with a status, extra header lines and a body, at once
// or after a delay; a route marked "stall" accepts the connection and never
// answers; a "trickle" route
// sends its headers, then one byte every trickleMs milliseconds, for ever;
// an "endless" route sends its headers, then data as fast as it is taken,
// for ever; a "holdBody" route sends its status and its own header lines
// (a Content-Length of its choosing among them), then nothing more, and keeps
// the connection open.  gzipZeros makes a gzip body that inflates to a chosen
// number of zero bytes, for answers that grow when decoded.  With a
// certificate and its key (PEM files) the server speaks HTTPS.
class TestHttpServer {
public:
  struct Route {
    int status = 200;
    QByteArray headers; // extra "Name: value\r\n" lines
    QByteArray body;
    bool stall = false;
    int delayMs = 0;
    int trickleMs = 0;
    bool endless = false;
    bool holdBody = false;
  };

  TestHttpServer(const QString &certificateFile = QString(), const QString &keyFile = QString()) {
    if (!certificateFile.isEmpty()) {
      auto *tls = new TlsServer();
      tls->certificate = QSslCertificate(readFile(certificateFile), QSsl::Pem);
      tls->key = QSslKey(readFile(keyFile), QSsl::Rsa, QSsl::Pem);
      server.reset(tls);
    } else {
      server.reset(new QTcpServer());
    }
    server->listen(QHostAddress("127.0.0.1"), 0);
    QObject::connect(server.get(), &QTcpServer::newConnection, [this]() {
      while (server->hasPendingConnections()) {
        QTcpSocket *socket = server->nextPendingConnection();
        connections << QPointer<QTcpSocket>(socket);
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
    return QString("%1://127.0.0.1:%2%3")
        .arg(dynamic_cast<TlsServer *>(server.get()) ? "https" : "http")
        .arg(server->serverPort())
        .arg(path);
  }
  int requests(const QByteArray &path) const {
    return hits.value(path, 0);
  }
  // Ends every connection still open at once (a test's last resort against
  // a client that would otherwise wait for good).
  void dropConnections() {
    for (const QPointer<QTcpSocket> &socket : connections)
      if (socket)
        socket->abort();
    connections.clear();
  }

  // A gzip stream of `megabytes` MiB of zero bytes, about a thousandth of
  // that size: an answer that grows when it is decoded.
  static QByteArray gzipZeros(int megabytes) {
    const QByteArray zeros(1 << 20, '\0');
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    QByteArray bomb;
    QByteArray out(1 << 16, '\0');
    for (int i = 0; i <= megabytes; ++i) {
      const bool last = i == megabytes;
      stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
      stream.avail_in = last ? 0 : static_cast<uInt>(zeros.size());
      do {
        stream.next_out = reinterpret_cast<Bytef *>(out.data());
        stream.avail_out = static_cast<uInt>(out.size());
        deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
        bomb.append(out.constData(), out.size() - static_cast<int>(stream.avail_out));
      } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return bomb;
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
    if (r.holdBody) {
      socket->write("HTTP/1.0 " + QByteArray::number(r.status) + " X\r\n" + r.headers + "\r\n");
      return;
    }
    if (r.trickleMs > 0 || r.endless) {
      socket->write("HTTP/1.0 " + QByteArray::number(r.status) + " X\r\n" + r.headers +
                    "Connection: close\r\n\r\n");
      if (r.endless) {
        auto more = [socket]() {
          if (socket->bytesToWrite() < (1 << 18))
            socket->write(QByteArray(1 << 16, 'x'));
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
        more();
        return;
      }
      auto *timer = new QTimer(socket);
      QObject::connect(timer, &QTimer::timeout, socket, [socket]() { socket->write("x"); });
      timer->start(r.trickleMs);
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

  static QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Hands out sockets that speak TLS with the server's certificate.
  struct TlsServer : QTcpServer {
    QSslCertificate certificate;
    QSslKey key;
    void incomingConnection(qintptr descriptor) override {
      auto *socket = new QSslSocket(this);
      if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
      }
      socket->setLocalCertificate(certificate);
      socket->setPrivateKey(key);
      socket->startServerEncryption();
      addPendingConnection(socket);
    }
  };

  std::unique_ptr<QTcpServer> server;
  QMap<QByteArray, Route> routes;
  QMap<QTcpSocket *, QByteArray> pending;
  QMap<QByteArray, int> hits;
  QList<QPointer<QTcpSocket>> connections;
};

#endif
