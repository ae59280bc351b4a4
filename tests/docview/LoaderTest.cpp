#include "FileDataLoader.h"
#include "GraphDataLoader.h"
#include "LoaderManager.h"
#include "LoaderWrapper.h"
#include "NetworkDataLoader.h"
#include "PeakMemory.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>

#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/StringProperty.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs one load to its end; the results of loadFinnished (one per emission).
struct LoadResult {
  // One entry per emission, in order. A correct load leaves exactly one; an empty list means that
  // no end came within the wait.
  QList<bool> ends;
  bool gotData = false;
  DataWithMimeType data{QByteArray(), MIMEType()};
};

LoadResult runLoad(DataLoader *loader, const QUrl &url) {
  LoadResult result;
  // The loader outlives this call: the connection ends with it.
  QObject listening;
  // Connected before load is called, because a loader may emit before load returns, as
  // FileDataLoader does.
  QObject::connect(loader, &DataLoader::loadFinnished, &listening,
                   [&](bool ok) { result.ends << ok; });
  loader->load(url);
  vvtest::waitFor([&]() { return !result.ends.isEmpty(); });
  // Anything emitted late, from what is still pending, would show as a
  // second end.
  vvtest::settle();
  // After a failure or a repeated end, gotData stays false and data stays empty.
  if (result.ends.size() == 1 && result.ends.front())
    result.gotData = loader->getData(result.data);
  return result;
}

// The bytes are flushed when the local QFile is destroyed on return, so a loader given the path
// finds the complete file.
QString writeFile(const QString &name, const QByteArray &bytes) {
  QString path = QDir(vvtest::tempDir()).filePath(name);
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(bytes);
  return path;
}

std::string typeOf(const LoadResult &r) {
  return r.data.mimeType.type + "/" + r.data.mimeType.subType;
}

// Restores the largest document size when the test ends.
struct DocumentSizeBound {
  // The initializer reads the old bound before the body replaces it, so the destructor can put it
  // back however the test is left.
  explicit DocumentSizeBound(qint64 bytes) : before(NetworkDataLoader::maxDocumentSize()) {
    NetworkDataLoader::setMaxDocumentSize(bytes);
  }
  ~DocumentSizeBound() {
    NetworkDataLoader::setMaxDocumentSize(before);
  }
  qint64 before;
};

// Should a reader block in opening the FIFO, this opens its writing end after
// a generous limit, so that a failing test ends instead of hanging.
class FifoUnblocker {
public:
  // The path is captured by value: the caller passes a temporary string that is gone by the time
  // the thread opens the FIFO.
  explicit FifoUnblocker(const std::string &path)
      : thread([this, path]() {
          std::unique_lock<std::mutex> lock(mutex);
          // The predicate covers spurious wake-ups and a destructor that ran before the wait
          // began. True means the test finished in time and the FIFO is left alone.
          if (condition.wait_for(lock, std::chrono::seconds(20), [this]() { return finished; }))
            return;
          // With O_NONBLOCK the open fails at once if nobody reads the FIFO, so this thread cannot
          // block in turn and hold up the join. If a reader is waiting, the open releases it and
          // the close gives it end of file.
          int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
          if (writer >= 0)
            ::close(writer);
        }) {}
  ~FifoUnblocker() {
    {
      // Setting the flag under the mutex keeps the thread from missing it between its test and its
      // sleep. The inner scope frees the mutex before the notification, so the woken thread can
      // take it.
      std::lock_guard<std::mutex> lock(mutex);
      finished = true;
    }
    condition.notify_one();
    thread.join();
  }

private:
  std::mutex mutex;
  std::condition_variable condition;
  bool finished = false;
  // Must stay the last member: members are initialised in order of declaration, and the thread
  // uses the mutex, the condition and the flag as soon as it starts.
  std::thread thread;
};

} // namespace

TEST(FileLoader, ExistingMissingAndUnreadableFiles) {
  const char *page = "<html><body>hello</body></html>";
  struct Case {
    const char *name;
    const char *type;
  } cases[] = {{"page.html", "text/html"}, {"PAGE.HTML", "text/html"}, {"notes", "text/plain"}};
  // The three files hold the same HTML, so the type follows the name, whatever its case: "notes"
  // has no extension and is text/plain despite its contents.
  for (const Case &c : cases) {
    FileDataLoader loader;
    LoadResult r = runLoad(&loader, QUrl::fromLocalFile(writeFile(c.name, page)));
    ASSERT_EQ(r.ends, QList<bool>{true}) << c.name;
    EXPECT_TRUE(r.gotData);
    EXPECT_EQ(r.data.data, QByteArray(page));
    EXPECT_EQ(typeOf(r), c.type) << c.name;
  }

  FileDataLoader missing;
  EXPECT_EQ(runLoad(&missing, QUrl::fromLocalFile(vvtest::tempDir() + "/none.html")).ends,
            QList<bool>{false});
  FileDataLoader folder;
  EXPECT_EQ(runLoad(&folder, QUrl::fromLocalFile(vvtest::tempDir())).ends, QList<bool>{false});
  FileDataLoader otherScheme;
  EXPECT_EQ(runLoad(&otherScheme, QUrl("http://127.0.0.1/a.html")).ends, QList<bool>{false});

  // The file goes away between the load and the reading.
  QString path = writeFile("gone.txt", "x");
  FileDataLoader gone;
  QSignalSpy spy(&gone, SIGNAL(loadFinnished(bool)));
  gone.load(QUrl::fromLocalFile(path));
  ASSERT_EQ(spy.count(), 1); // before load returned
  QFile::remove(path);
  // Filled beforehand to show that a failed getData leaves the caller's data untouched.
  DataWithMimeType data(QByteArray("keep"), MIMEType("a", "b"));
  EXPECT_FALSE(gone.getData(data));
  EXPECT_EQ(data.data, QByteArray("keep"));
}

// Only regular files, of at most the size downloads may have, are documents:
// a FIFO would block the view, a device would be read without end.
TEST(FileLoader, ReadsRegularFilesUpToTheLargestDocumentSize) {
  DocumentSizeBound bound(4096);
  const QString dir = vvtest::tempDir();
  const QString fifo = QDir(dir).filePath("pipe");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString small = writeFile("small.txt", "small");
  const QString link = QDir(dir).filePath("link.txt");
  ASSERT_TRUE(QFile::link(small, link));
  const QString linkToFifo = QDir(dir).filePath("fifo-link.txt");
  ASSERT_TRUE(QFile::link(fifo, linkToFifo));
  // The bound is inclusive: 4096 bytes pass, 4097 do not. A link is judged by its target, so the
  // one to small.txt gives 5 bytes and the one to the FIFO fails. /dev/null is refused as well,
  // although reading it would end at once: what counts is the kind of file.
  struct Case {
    QString path;
    bool ok;
    int size;
  } cases[] = {
      {small, true, 5},
      {writeFile("exact.txt", QByteArray(4096, 'e')), true, 4096},
      {writeFile("large.txt", QByteArray(4097, 'l')), false, 0},
      {link, true, 5},
      {fifo, false, 0},
      {linkToFifo, false, 0},
      {"/dev/zero", false, 0},
      {"/dev/null", false, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    // Made anew for each case; when the load ends promptly, its destructor stops the thread
    // without waiting for the limit.
    FifoUnblocker unblocker(QFile::encodeName(fifo).toStdString());
    FileDataLoader loader;
    LoadResult r = runLoad(&loader, QUrl::fromLocalFile(c.path));
    EXPECT_EQ(r.ends, QList<bool>{c.ok});
    EXPECT_EQ(r.gotData, c.ok);
    if (c.ok)
      EXPECT_EQ(r.data.data.size(), c.size);
  }

  // A file that grows beyond the bound between the load and the reading.
  const QString growing = writeFile("growing.txt", "start");
  FileDataLoader loader;
  QSignalSpy spy(&loader, SIGNAL(loadFinnished(bool)));
  loader.load(QUrl::fromLocalFile(growing));
  ASSERT_EQ(spy.count(), 1);
  ASSERT_TRUE(spy.at(0).at(0).toBool());
  QFile file(growing);
  ASSERT_TRUE(file.open(QIODevice::Append));
  // load accepted the 5 bytes of "start"; these make it 5005, above the bound of 4096. The size
  // therefore has to be checked again in getData, not only in load.
  file.write(QByteArray(5000, 'g'));
  // Closing flushes the appended bytes, so getData meets the grown file.
  file.close();
  DataWithMimeType data(QByteArray("keep"), MIMEType("a", "b"));
  EXPECT_FALSE(loader.getData(data));
  EXPECT_EQ(data.data, QByteArray("keep"));
}

TEST(NodeLoader, ReadsThePropertyOfTheSameGraph) {
  std::unique_ptr<tlp::Graph> graph(tlp::newGraph());
  tlp::node n = graph->addNode();
  graph->getProperty<tlp::StringProperty>("htmlPage")->setNodeValue(n, "<b>page</b>");
  graph->getProperty<tlp::DoubleProperty>("weight")->setNodeValue(n, 2.5);
  std::string withNul("cut");
  withNul += '\0';
  withNul += "hidden";
  tlp::node m = graph->addNode();
  graph->getProperty<tlp::StringProperty>("htmlPage")->setNodeValue(m, withNul);

  GraphDataLoader prototype(graph.get());
  // The clone has to reach the graph given to its prototype, as the load below reads from it.
  std::unique_ptr<DataLoader> loader(prototype.clone());
  // The host part of the URL is the node's id and the path is the property's name.
  LoadResult r = runLoad(loader.get(), QUrl(QString("node://%1/htmlPage").arg(n.id)));
  ASSERT_EQ(r.ends, QList<bool>{true});
  EXPECT_EQ(r.data.data, QByteArray("<b>page</b>"));
  EXPECT_EQ(typeOf(r), "text/html");

  GraphDataLoader numbers(graph.get());
  // A property that is not a string is delivered as its text, here "2.5", and typed text/plain,
  // where htmlPage gave text/html.
  r = runLoad(&numbers, QUrl(QString("node://%1/weight").arg(n.id)));
  ASSERT_EQ(r.ends, QList<bool>{true});
  EXPECT_EQ(r.data.data, QByteArray("2.5"));
  EXPECT_EQ(typeOf(r), "text/plain");

  GraphDataLoader cut(graph.get());
  // The value is "cut", a NUL, then "hidden": the document ends at the NUL, so 3 bytes are
  // expected.
  r = runLoad(&cut, QUrl(QString("node://%1/htmlPage").arg(m.id)));
  EXPECT_EQ(r.data.data, QByteArray("cut"));

  // One wrong part in each: an id the graph does not have, a property it lacks on a node that
  // exists, and an id that is not a number.
  const char *failing[] = {"node://999/htmlPage", "node://0/missing", "node://abc/htmlPage"};
  for (const char *url : failing) {
    GraphDataLoader l(graph.get());
    EXPECT_EQ(runLoad(&l, QUrl(url)).ends, QList<bool>{false}) << url;
  }
  GraphDataLoader noGraph(nullptr);
  EXPECT_EQ(runLoad(&noGraph, QUrl("node://0/htmlPage")).ends, QList<bool>{false});
  EXPECT_FALSE(graph->existProperty("missing"));
}

class NetworkLoader : public ::testing::Test {
protected:
  void SetUp() override {
    server.route("/typed", 200, "Content-Type: text/html; charset=UTF-8\r\n", "<p>typed</p>");
    server.route("/picture.png", 200, "", "PNGDATA");
    server.route("/plain", 200, "", "just text");
    // The two hops cover both forms of Location: an absolute URL here, then a bare path from /hop2
    // to /typed.
    server.route("/hop1", 302, "Location: " + server.url("/hop2").toLatin1() + "\r\n", "");
    server.route("/hop2", 301, "Location: /typed\r\n", "");
    // Resolved against /relative/start, "../picture.png" becomes /picture.png.
    server.route("/relative/start", 302, "Location: ../picture.png\r\n", "");
    server.route("/to-file", 302, "Location: file:///etc/hostname\r\n", "");
    server.route("/to-node", 302, "Location: node://0/htmlPage\r\n", "");
    server.route("/loop", 302, "Location: /loop\r\n", "");
    TestHttpServer::Route stall;
    stall.stall = true;
    server.route("/stall", stall);
    // This limit of 700 ms is what ends a load of /stall. Tests that must rule it out as the cause
    // of a failure set a longer one.
    NetworkDataLoader::setTransferTimeout(700);
  }
  void TearDown() override {
    // The settings outlive the fixture object, so they are reset here, which also happens after a
    // failed assertion in the test body. Unlike DocumentSizeBound, this writes fixed values, not
    // ones saved beforehand.
    NetworkDataLoader::setTransferTimeout(30000);
    NetworkDataLoader::setTransferTimeLimit(120000);
    NetworkDataLoader::setMaxDocumentSize(qint64(32) << 20);
  }
  TestHttpServer server;
};

TEST_F(NetworkLoader, AnswersTypesAndErrors) {
  // /typed must lose its charset parameter and come out as plain text/html. The routes of
  // /picture.png and /plain set no Content-Type, so their types come from elsewhere: image/png
  // fits the extension, and text/plain is what a name without one gets. After a redirection the
  // type is that of the final document.
  struct Case {
    const char *path;
    bool ok;
    const char *type;
    const char *body;
  } cases[] = {
      {"/typed", true, "text/html", "<p>typed</p>"},
      {"/picture.png", true, "image/png", "PNGDATA"},
      {"/plain", true, "text/plain", "just text"},
      {"/missing", false, "", ""},
      {"/hop1", true, "text/html", "<p>typed</p>"},
      {"/relative/start", true, "image/png", "PNGDATA"},
      {"/to-file", false, "", ""},
      {"/to-node", false, "", ""},
      {"/loop", false, "", ""},
  };
  for (const Case &c : cases) {
    NetworkDataLoader loader;
    LoadResult r = runLoad(&loader, QUrl(server.url(c.path)));
    ASSERT_EQ(r.ends, QList<bool>{c.ok}) << c.path;
    if (c.ok) {
      EXPECT_EQ(typeOf(r), c.type) << c.path;
      EXPECT_EQ(r.data.data, QByteArray(c.body)) << c.path;
    }
  }
  // The first request plus one for each redirection followed; the next redirection is refused
  // without a request.
  EXPECT_EQ(server.requests("/loop"), NetworkDataLoader::maxRedirections + 1);
}

TEST_F(NetworkLoader, StalledServerEndsInFailure) {
  // Without its time limit the load would never end.
  NetworkDataLoader loader;
  LoadResult r = runLoad(&loader, QUrl(server.url("/stall")));
  EXPECT_EQ(r.ends, QList<bool>{false});
}

TEST_F(NetworkLoader, DocumentsBeyondTheLargestSizeStopTheLoad) {
  NetworkDataLoader::setMaxDocumentSize(4096);
  server.route("/small", 200, "", QByteArray(4000, 's'));
  server.route("/large", 200, "", QByteArray(100000, 'l'));
  TestHttpServer::Route endless;
  // Such a body can never be measured once complete, so the load has to give up during the
  // transfer, when more than 4096 bytes have come.
  endless.endless = true;
  server.route("/endless", endless);
  struct Case {
    const char *path;
    bool ok;
  } cases[] = {{"/small", true}, {"/large", false}, {"/endless", false}};
  for (const Case &c : cases) {
    NetworkDataLoader loader;
    LoadResult r = runLoad(&loader, QUrl(server.url(c.path)));
    EXPECT_EQ(r.ends, QList<bool>{c.ok}) << c.path;
    if (c.ok)
      EXPECT_EQ(r.data.data.size(), 4000) << c.path;
  }
}

// A Content-Length above the bound ends the load when the headers arrive,
// not at a time-out: here none would come for minutes.
TEST_F(NetworkLoader, AnnouncedLengthsBeyondTheLargestSizeAreRefusedAtTheHeaders) {
  NetworkDataLoader::setMaxDocumentSize(4096);
  NetworkDataLoader::setTransferTimeout(600000);
  NetworkDataLoader::setTransferTimeLimit(600000);
  TestHttpServer::Route announced;
  // With the body held back, the announced length is all the loader has to judge by.
  announced.holdBody = true;
  // The length is 2^40, too large for 32 bits: cut down to them it would be 0 and pass the check.
  announced.headers = "Content-Type: text/html\r\nContent-Length: 1099511627776\r\n";
  server.route("/announced", announced);
  // One byte above the bound of 4096, while /exact below sits right on it and must load.
  announced.headers = "Content-Length: 4097\r\n";
  server.route("/one-more", announced);
  // Checks that the length is also examined on the answer reached through a redirection.
  server.route("/redirected", 302, "Location: /announced\r\n", "");
  server.route("/exact", 200, "", QByteArray(4096, 'e'));
  struct Case {
    const char *path;
    bool ok;
  } cases[] = {{"/announced", false}, {"/one-more", false}, {"/redirected", false}, {"/exact", true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path);
    NetworkDataLoader loader;
    LoadResult r = runLoad(&loader, QUrl(server.url(c.path)));
    EXPECT_EQ(r.ends, QList<bool>{c.ok});
    if (c.ok)
      EXPECT_EQ(r.data.data.size(), 4096);
  }
}

// The document is asked for as is: an answer that comes compressed all the
// same is refused at its headers, before Qt would inflate it whole in memory
// (256 MiB here, from a quarter of a megabyte sent).
TEST_F(NetworkLoader, CompressedAnswersAreRefusedBeforeTheyAreInflated) {
  NetworkDataLoader::setMaxDocumentSize(qint64(8) << 20);
  NetworkDataLoader::setTransferTimeout(20000);
  // Even unpacked this stays below the bound of 8 MiB, so it is refused for its encoding and not
  // for its size.
  server.route("/gzip-page", 200, "Content-Type: text/plain\r\nContent-Encoding: gzip\r\n",
               TestHttpServer::gzipZeros(1));
  // The upper-case name checks that the coding is recognised whatever its case.
  server.route("/gzip-bomb", 200, "Content-Type: text/plain\r\nContent-Encoding: GZIP\r\n",
               TestHttpServer::gzipZeros(256));
  // qCompress puts four bytes of length before the zlib stream; mid(4) drops them, leaving what
  // HTTP calls deflate.
  server.route("/deflate", 200, "Content-Encoding: deflate\r\n", qCompress(QByteArray(64, 'd')).mid(4));
  server.route("/identity", 200, "Content-Type: text/plain\r\nContent-Encoding: identity\r\n",
               "as is");
  struct Case {
    const char *path;
    bool ok;
  } cases[] = {{"/gzip-page", false}, {"/deflate", false}, {"/identity", true}, {"/gzip-bomb", false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path);
    // The peak is restarted for each case, so that one case does not hide in the growth of an
    // earlier one.
    const bool measured = peakmemory::reset();
    const qint64 before = peakmemory::bytes();
    NetworkDataLoader loader;
    LoadResult r = runLoad(&loader, QUrl(server.url(c.path)));
    EXPECT_EQ(r.ends, QList<bool>{c.ok});
    if (c.ok)
      EXPECT_EQ(r.data.data, QByteArray("as is"));
    // Skipped where the peak could not be reset or read. The margin of 64 MiB leaves room for
    // ordinary growth but lies far below the 256 MiB the large answer would unpack to.
    if (measured && before > 0)
      EXPECT_LT(peakmemory::bytes() - before, qint64(64) << 20);
  }
}

// One byte a tenth of a second keeps the transfer alive for ever; the time
// limit of the whole load ends it.
TEST_F(NetworkLoader, TricklingServerEndsAtTheTimeLimit) {
  NetworkDataLoader::setTransferTimeLimit(1000);
  TestHttpServer::Route trickle;
  // A byte every 100 ms stays well within the 700 ms transfer timeout from SetUp, so only the
  // limit of 1000 ms on the whole load can end it.
  trickle.trickleMs = 100;
  server.route("/trickle", trickle);
  NetworkDataLoader loader;
  LoadResult r = runLoad(&loader, QUrl(server.url("/trickle")));
  EXPECT_EQ(r.ends, QList<bool>{false});
  // Shows that the request reached the server, so the failure is not one of connecting.
  EXPECT_GE(server.requests("/trickle"), 1);
}

// HTTPS with a certificate of our own for 127.0.0.1, trusted by this test.
TEST_F(NetworkLoader, HttpsLoadsAndRefusesRedirectionsToHttp) {
  const QString data = VV_SOURCE_DIR "/tests/docview/data/";
  TestHttpServer secure(data + "test-only-127.0.0.1-cert.pem", data + "test-only-127.0.0.1-key.pem");
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  // Copied before the certificate is added, so that putting it back also withdraws the trust in
  // that certificate.
  const QSslConfiguration before = configuration;
  configuration.addCaCertificates(data + "test-only-127.0.0.1-cert.pem");
  // Set before the loads, since connections take up the default configuration that is in force
  // when they are made.
  QSslConfiguration::setDefaultConfiguration(configuration);

  secure.route("/page", 200, "Content-Type: text/html\r\n", "<p>secure</p>");
  secure.route("/to-https", 302, "Location: " + secure.url("/page").toLatin1() + "\r\n", "");
  secure.route("/to-http", 302, "Location: " + server.url("/typed").toLatin1() + "\r\n", "");
  secure.route("/to-ftp", 302, "Location: ftp://127.0.0.1/a.txt\r\n", "");
  server.route("/up", 302, "Location: " + secure.url("/page").toLatin1() + "\r\n", "");
  // Going from HTTP up to HTTPS, or staying on HTTPS, is followed; leaving HTTPS for HTTP or FTP
  // ends the load in failure.
  struct Case {
    QString url;
    bool ok;
  } cases[] = {{secure.url("/page"), true},
               {secure.url("/to-https"), true},
               {server.url("/up"), true},
               {secure.url("/to-http"), false},
               {secure.url("/to-ftp"), false}};
  LoaderManager manager;
  for (const Case &c : cases) {
    std::unique_ptr<DataLoader> loader(manager.getLoader(QUrl(c.url).scheme().toStdString()));
    ASSERT_NE(loader, nullptr) << c.url.toStdString();
    LoadResult r = runLoad(loader.get(), QUrl(c.url));
    EXPECT_EQ(r.ends, QList<bool>{c.ok}) << c.url.toStdString();
    if (c.ok)
      EXPECT_EQ(r.data.data, QByteArray("<p>secure</p>")) << c.url.toStdString();
  }
  // It is not enough that the load fails: the plain server must never have been asked for the
  // target of /to-http.
  EXPECT_EQ(server.requests("/typed"), 0);
  QSslConfiguration::setDefaultConfiguration(before);
}

TEST_F(NetworkLoader, StopEndsTheLoadOnce) {
  NetworkDataLoader loader;
  QSignalSpy spy(&loader, SIGNAL(loadFinnished(bool)));
  loader.load(QUrl(server.url("/stall")));
  // Waits for the request to arrive, so that stop interrupts a load under way and not one still to
  // be sent.
  ASSERT_TRUE(vvtest::waitFor([&]() { return server.requests("/stall") == 1; }));
  loader.stop();
  ASSERT_TRUE(vvtest::settle());
  ASSERT_EQ(spy.count(), 1);
  EXPECT_FALSE(spy.at(0).at(0).toBool());

  NetworkDataLoader done;
  LoadResult r = runLoad(&done, QUrl(server.url("/typed")));
  ASSERT_EQ(r.ends, QList<bool>{true});
  // Attached after the load has ended, so it counts only what stop causes. Stopping a finished
  // loader must stay silent, or its user would see a second end.
  QSignalSpy after(&done, SIGNAL(loadFinnished(bool)));
  done.stop();
  ASSERT_TRUE(vvtest::settle());
  EXPECT_EQ(after.count(), 0);
}

TEST_F(NetworkLoader, FtpGoesThroughTheNetworkLoader) {
  LoaderManager manager;
  std::unique_ptr<DataLoader> loader(manager.getLoader("ftp"));
  ASSERT_NE(dynamic_cast<NetworkDataLoader *>(loader.get()), nullptr);
  // Nothing listens on that port: the load fails, it does not hang.
  QTcpServer probe;
  // Port 0 lets the system pick a free port; closing the probe then leaves that port without a
  // listener.
  probe.listen(QHostAddress("127.0.0.1"), 0);
  quint16 port = probe.serverPort();
  probe.close();
  LoadResult r = runLoad(loader.get(), QUrl(QString("ftp://127.0.0.1:%1/a.txt").arg(port)));
  EXPECT_EQ(r.ends, QList<bool>{false});
}

// A real FTP exchange with Debian's pyftpdlib serving a folder on 127.0.0.1.
TEST_F(NetworkLoader, FtpFetchesAFileFromALocalServer) {
  const QString python = "/usr/bin/python3";
  // A non-zero result covers both a failed import and an interpreter that could not be started;
  // either way the test is skipped.
  if (QProcess::execute(python, {"-c", "import pyftpdlib"}) != 0)
    GTEST_SKIP() << "pyftpdlib is not installed (scripts/install-deps.sh installs it)";
  QString served = vvtest::tempDir();
  QFile file(QDir(served).filePath("page.html"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<html><body>over ftp</body></html>");
  file.close();

  // The server needs its port on the command line, so a free one is found with a probe and
  // released just before the server starts.
  QTcpServer probe;
  probe.listen(QHostAddress("127.0.0.1"), 0);
  quint16 port = probe.serverPort();
  probe.close();
  QProcess server;
  server.start(python, {"-m", "pyftpdlib", "-i", "127.0.0.1", "-p", QString::number(port), "-d",
                        served});
  ASSERT_TRUE(server.waitForStarted(vvtest::WAIT_LIMIT_MS));
  // A started process is not yet a listening one. Connecting is retried, up to 100 ms a try, until
  // the server accepts; loading earlier could fail for want of a listener.
  ASSERT_TRUE(vvtest::waitFor(
      [port]() {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress("127.0.0.1"), port);
        return socket.waitForConnected(100);
      }));

  LoaderManager manager;
  std::unique_ptr<DataLoader> loader(manager.getLoader("ftp"));
  LoadResult r = runLoad(loader.get(), QUrl(QString("ftp://127.0.0.1:%1/page.html").arg(port)));
  std::unique_ptr<DataLoader> other(manager.getLoader("ftp"));
  LoadResult missing =
      runLoad(other.get(), QUrl(QString("ftp://127.0.0.1:%1/none.html").arg(port)));
  // Stopped before the results are checked, so that the ASSERT_TRUE below cannot leave the test
  // with the server still running.
  server.terminate();
  server.waitForFinished(vvtest::WAIT_LIMIT_MS);

  EXPECT_EQ(r.ends, QList<bool>{true});
  ASSERT_TRUE(r.gotData);
  EXPECT_EQ(r.data.data, QByteArray("<html><body>over ftp</body></html>"));
  EXPECT_EQ(r.data.mimeType.type, "text");
  EXPECT_EQ(r.data.mimeType.subType, "html");
  EXPECT_EQ(missing.ends, QList<bool>{false});
}

TEST(LoaderManagerTest, SchemesAndRegistration) {
  LoaderManager manager;
  struct Case {
    const char *scheme;
    bool network;
    bool file;
  } cases[] = {{"http", true, false}, {"HTTP", true, false}, {"ftp", true, false},
               {"file", false, true}, {"https", true, false}, {"mailto", false, false}};
  // Schemes match whatever their case, as "HTTP" shows. For "mailto" both casts must give null,
  // which they also do when getLoader returns null.
  for (const Case &c : cases) {
    std::unique_ptr<DataLoader> loader(manager.getLoader(c.scheme));
    EXPECT_EQ(dynamic_cast<NetworkDataLoader *>(loader.get()) != nullptr, c.network) << c.scheme;
    EXPECT_EQ(dynamic_cast<FileDataLoader *>(loader.get()) != nullptr, c.file) << c.scheme;
  }
  std::unique_ptr<DataLoader> a(manager.getLoader("file")), b(manager.getLoader("file"));
  // Each call hands out a loader of its own, which the caller owns; deleting one must not stop the
  // manager from making more.
  EXPECT_NE(a.get(), b.get());
  a.reset();
  std::unique_ptr<DataLoader> c(manager.getLoader("file"));
  EXPECT_NE(c.get(), nullptr);

  GraphDataLoader prototype(nullptr);
  // The manager registers a clone, so the prototype can live on the stack. This first result is
  // left to the manager, while the second, for a scheme already taken, is held by the test.
  DataLoader *registered = manager.addLoader(&prototype, {"node"});
  EXPECT_NE(registered, &prototype);
  std::unique_ptr<DataLoader> again(manager.addLoader(&prototype, {"node"}));
  EXPECT_NE(again.get(), registered);
  std::unique_ptr<DataLoader> fromNode(manager.getLoader("node"));
  EXPECT_NE(dynamic_cast<GraphDataLoader *>(fromNode.get()), nullptr);
  // "file" is taken already: only "other" takes the clone.
  manager.addLoader(&prototype, {"file", "other"});
  std::unique_ptr<DataLoader> stillFile(manager.getLoader("file"));
  EXPECT_NE(dynamic_cast<FileDataLoader *>(stillFile.get()), nullptr);
}

TEST(LoaderWrapperTest, RelaysAndReleases) {
  std::unique_ptr<tlp::Graph> graph(tlp::newGraph());
  tlp::node n = graph->addNode();
  graph->getProperty<tlp::StringProperty>("htmlPage")->setNodeValue(n, "text");

  LoaderWrapper wrapper;
  QList<bool> ends;
  // Starts as true, so the later check for false proves that the slot ran and that the wrapper had
  // cleared loading before it relayed the signal.
  bool loadingSeen = true;
  QObject::connect(&wrapper, &DataLoader::loadFinnished, [&](bool ok) {
    ends << ok;
    loadingSeen = wrapper.loading;
  });
  GraphDataLoader prototype(graph.get());
  QUrl url(QString("node://%1/htmlPage").arg(n.id));
  wrapper.lock();
  // The clone is handed over for good: from here on the wrapper disposes of it, not the test.
  wrapper.load(prototype.clone(), n, url);
  ASSERT_EQ(ends, QList<bool>{true}); // relayed before load returned
  EXPECT_FALSE(loadingSeen);
  EXPECT_TRUE(wrapper.ok);
  EXPECT_EQ(wrapper.node, n);
  EXPECT_EQ(wrapper.url, url);
  DataWithMimeType data{QByteArray(), MIMEType()};
  EXPECT_TRUE(wrapper.getData(data));
  EXPECT_EQ(data.data, QByteArray("text"));

  // A second load disposes of the first loader once back in the event loop.
  QPointer<DataLoader> first(wrapper.loader);
  wrapper.load(prototype.clone(), n, url);
  // Still alive right after the second load: the deletion is deferred to the event loop, and
  // settle then lets it happen.
  EXPECT_FALSE(first.isNull());
  ASSERT_TRUE(vvtest::settle());
  EXPECT_TRUE(first.isNull());

  // Unlocking also lets go of the loader, so the document that getData delivered before can no
  // longer be had.
  wrapper.unlock();
  EXPECT_FALSE(wrapper.locked);
  EXPECT_EQ(wrapper.loader, nullptr);
  EXPECT_FALSE(wrapper.getData(data));
  wrapper.unlock(); // nothing held: only clears the flag
  EXPECT_EQ(wrapper.clone(), nullptr);
}
