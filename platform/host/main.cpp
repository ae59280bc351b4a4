// velmoraviz: the host application of the Velmora Viz plug-ins.
//   velmoraviz            starts with a new document
//   velmoraviz FILE       opens the project FILE
#include "ApplicationIcon.h"
#include "HostMainWindow.h"
#include "HostPlugins.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char **argv) {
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
  return app.exec();
}
