/*
 * Finds test data and plug-ins, inspects pictures and buttons, and waits on conditions by running
 * the event loop from inside the test. Folders come from an environment variable when it holds
 * something, else from a path compiled in. The waits on a condition, a signal or a paint all end
 * in waitForImpl, while settle drives the event dispatcher itself until it runs idle. Paint waits
 * rest on PaintCounter, whose count rises through queued calls and so moves only while events are
 * processed.
 */
#include "TestSupport.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QIcon>
#include <QStringList>
#include <QTabBar>
#include <QDir>
#include <QDeadlineTimer>
#include <QEvent>
#include <QFileInfo>
#include <QGraphicsView>
#include <QHash>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTimer>
#include <QWidget>

#include <tulip/PluginLibraryLoader.h>
#include <tulip/View.h>

#include <memory>
#include <set>

namespace vvtest {

static QString sharedDir() {
  // A variable set to nothing counts as unset, since both give an empty array.
  QByteArray env = qgetenv("VV_SHARED_DIR");
  return env.isEmpty() ? QString(VV_DEFAULT_SHARED_DIR) : QString::fromLocal8Bit(env);
}

QString sbmlDir() {
  return QDir(sharedDir()).filePath("data/sbml");
}

QString sbmlFile(const QString &name) {
  return QDir(sbmlDir()).filePath(name);
}

QString fixtureModel(const QString &name) {
  return QDir(QString(VV_SOURCE_DIR) + "/tests/common/models").filePath(name);
}

QString shippedModel(const QString &name) {
  return QDir(QString(VV_SOURCE_DIR) + "/resources/models").filePath(name);
}

// A fixture hides a shipped model of the same name. The last fallback is returned without a check,
// so a path that comes back may name no file.
QString modelFile(const QString &name) {
  for (const QString &file : {fixtureModel(name), shippedModel(name)})
    if (QFileInfo::exists(file))
      return file;
  return sbmlFile(name);
}

bool hasRealModel(const QString &name) {
  return QFileInfo(sbmlFile(name)).isFile();
}

std::string realModelMissing(const QString &name) {
  return QString("the real model %1 is absent: this test runs where the folder of real models is "
                 "there (../shared/data/sbml beside the checkout, or $VV_SHARED_DIR/data/sbml)")
      .arg(sbmlFile(name))
      .toStdString();
}

QString pluginDir() {
  QByteArray env = qgetenv("VV_PLUGIN_DIR");
  return env.isEmpty() ? QString(VV_DEFAULT_PLUGIN_DIR) : QString::fromLocal8Bit(env);
}

bool loadDeliverable(const std::string &baseName) {
  // Only successful loads are remembered: a second call for the same name never reaches the
  // loader, while a failed one is tried again.
  static std::set<std::string> loaded;
  if (loaded.count(baseName))
    return true;
  QString path = QDir(pluginDir()).filePath("lib" + QString::fromStdString(baseName) + ".so");
  if (!QFileInfo::exists(path))
    return false;
  if (!tlp::PluginLibraryLoader::loadPluginLibrary(QFile::encodeName(path).toStdString()))
    return false;
  loaded.insert(baseName);
  return true;
}

QString tempDir() {
  static std::unique_ptr<QTemporaryDir> root;
  // Made on first use and destroyed with the statics at exit, which removes the whole folder; the
  // counter keeps the subfolders (t0, t1, ...) apart.
  if (!root)
    root.reset(new QTemporaryDir());
  static int counter = 0;
  QString path = QDir(root->path()).filePath(QString("t%1").arg(counter++));
  QDir().mkpath(path);
  return path;
}

int nonBackgroundPixels(const QImage &image) {
  if (image.isNull())
    return 0;
  // The commonest colour is taken as the background: 100 pixels of which 90 are white give 10, and
  // a picture of one colour gives 0.
  QHash<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      ++counts[image.pixel(x, y)];
  int most = 0;
  for (int c : counts)
    most = std::max(most, c);
  return image.width() * image.height() - most;
}

std::string undescribedButtons(QWidget *widget) {
  QStringList missing;
  if (widget == nullptr)
    return "no widget";
  QList<QAbstractButton *> buttons = widget->findChildren<QAbstractButton *>();
  if (QAbstractButton *self = qobject_cast<QAbstractButton *>(widget))
    buttons.prepend(self);
  for (QAbstractButton *button : buttons) {
    if (qobject_cast<QTabBar *>(button->parentWidget()) != nullptr)
      continue;
    const QString name = button->objectName().isEmpty()
                             ? QString::fromLatin1(button->metaObject()->className())
                             : button->objectName();
    // An icon made from a file that cannot be read is not null but has no sizes, hence both
    // checks.
    const bool picture = !button->icon().isNull() && !button->icon().availableSizes().isEmpty();
    if (button->text().isEmpty() && !picture)
      missing << name + ": no text or picture";
    if (button->toolTip().isEmpty())
      missing << name + ": no tool tip";
  }
  return missing.join("; ").toStdString();
}

bool waitForImpl(const std::function<bool()> &pred, int limitMs) {
  QDeadlineTimer deadline(limitMs);
  // Wakes the loop up so that a condition another thread makes true (no
  // event tells it) is seen soon.
  QTimer wake;
  // The ticks also bound the wait: WaitForMoreEvents sleeps until something arrives, so in an idle
  // application the deadline would not be looked at.
  wake.start(10);
  while (!pred()) {
    if (deadline.hasExpired())
      return pred();
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    // processEvents leaves out objects given to deleteLater at this loop level, so they are
    // deleted explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

// Signals the spy recorded before the call count too.
bool waitForSignals(QSignalSpy &spy, int count, int limitMs) {
  return waitFor([&spy, count]() { return spy.count() >= count; }, limitMs);
}

bool settle(int limitMs) {
  QDeadlineTimer deadline(limitMs);
  QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
  if (dispatcher == nullptr)
    return true;
  // Two rounds in a row with nothing to do: an event handled in one round
  // may post another for the next.
  int quietRounds = 0;
  while (quietRounds < 2) {
    if (deadline.hasExpired())
      return false;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const bool handled = dispatcher->processEvents(QEventLoop::AllEvents);
    // One handled event starts the count again: busy, idle, busy, idle, idle ends after the fifth
    // round.
    quietRounds = handled ? 0 : quietRounds + 1;
  }
  return true;
}

PaintCounter::PaintCounter(QWidget *watched) : widget(watched) {
  // Filtering the application rather than the widget also catches the paints of children made
  // later.
  QCoreApplication::instance()->installEventFilter(this);
}

PaintCounter::~PaintCounter() {
  if (QCoreApplication *application = QCoreApplication::instance())
    application->removeEventFilter(this);
}

bool PaintCounter::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() != QEvent::Paint || !watched->isWidgetType() || widget == nullptr)
    return false;
  QWidget *painted = static_cast<QWidget *>(watched);
  if (painted != widget && !widget->isAncestorOf(painted))
    return false;
  // Queued: counts once the paint (and the flush of its window) is over.
  QMetaObject::invokeMethod(this, [this]() { ++paints; }, Qt::QueuedConnection);
  return false;
}

// Read count() before making the change: with 3 seen, the wait ends at the fourth paint.
bool PaintCounter::waitForMore(int seen, int limitMs) const {
  return waitFor([this, seen]() { return paints > seen; }, limitMs);
}

bool waitForPaint(QWidget *widget, int limitMs) {
  if (widget == nullptr)
    return false;
  // The counter must exist before update() is called, or the paint could be missed.
  PaintCounter paints(widget);
  widget->update();
  return paints.waitForMore(0, limitMs);
}

bool waitForPaint(tlp::View *view, int limitMs) {
  if (view == nullptr || view->graphicsView() == nullptr)
    return false;
  return waitForPaint(view->graphicsView()->viewport(), limitMs);
}

} // namespace vvtest
