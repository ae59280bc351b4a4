// velmoraviz: the host application of the Velmora Viz plug-ins.
//   velmoraviz            starts with a new document
//   velmoraviz FILE       opens the project FILE
#include "ApplicationIcon.h"
#include "HostMainWindow.h"
#include "HostPlugins.h"
#include "WorkerThread.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char **argv) {
  // Tulip's plug-ins and libraries (overlap removal, parts of the graph code
  // and of the drawing) use OpenMP, whose idle threads spin by default while they wait for work.
  // Layouts run on a worker thread with a team of its own beside the GUI
  // thread's, and the spinning teams take the cores the working threads
  // need: velmoraviz-bench's "road" step (file chosen to drawn view) is
  // markedly shorter with threads that sleep while they wait, the more so on
  // a busy machine.  libgomp reads the policy once, when it is loaded, before
  // main: the program starts itself again with it set.  A policy given by the
  // user is kept.
  if (std::getenv("OMP_WAIT_POLICY") == nullptr) {
    setenv("OMP_WAIT_POLICY", "passive", 1);
    execv("/proc/self/exe", argv);
    // Not started again: it goes on with the default policy.
  }
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QApplication::setApplicationName("Velmora Viz");
  QApplication::setWindowIcon(vvplatform::applicationIcon());
  HostPlugins::loadAll();

  auto *window = new HostMainWindow();
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  QStringList arguments = QApplication::arguments().mid(1);
  if (!arguments.isEmpty())
    window->openProject(arguments.first());
  else
    window->newDocument();
  int result = app.exec();
  // A layout stopped or cancelled just before may still hold the worker
  // thread (it works on a copy of its own).  The program ends once it is
  // done, or at once, without the static destructors the worker's plug-in
  // code may still need, when it takes longer.
  if (!vvplatform::waitForWorker(2000)) {
    std::fflush(nullptr);
    std::_Exit(result);
  }
  return result;
}
