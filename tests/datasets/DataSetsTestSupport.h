#ifndef DATASETSTESTSUPPORT_H
#define DATASETSTESTSUPPORT_H

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace tlp {
class Graph;
}

namespace dstest {

// A small metabolic-like document: a root graph with `count` nodes (string
// "id" "C0", "C1", ..., "name" "compound 0", ..., boolean "reaction" true on
// odd nodes, an own "viewShape" 100 + i) and its "DataSets" sub-graph.
struct Document {
  std::unique_ptr<tlp::Graph> root;
  tlp::Graph *dataSets = nullptr;
};
Document makeDocument(unsigned int count);

// Writes a CSV file in a fresh temporary folder: the header "id,<names>",
// then one line per id with value(row, column).
QString writeCsv(const QString &fileName, const std::vector<std::string> &timePoints,
                 const std::vector<std::string> &ids,
                 const std::function<double(int row, int column)> &value);
QString writeText(const QString &fileName, const QByteArray &text);

// Time-point names t1 .. tN (t10 sorts before t2 by name).
std::vector<std::string> timePointNames(int count);

// Makes the import's parameter dialog answer without a human: accepted with
// the file name, or cancelled when path is empty.
void answerParameterDialog(const QString &path);

} // namespace dstest

#endif
