/*
 * Loads a table of numbers from a text file into new double properties of the graph, one per
 * column after the first. run resolves the file name, reads all lines into memory and indexes the
 * nodes by identifier. It then feeds the lines one by one to a SeriesReader, which checks them and
 * gathers names and rows without touching the graph. Only when the last line and the whole have
 * passed are properties created and filled, so the writing must stay after all the checks.
 */
#include "CsvDataLoader.h"

#include <tulip/DoubleProperty.h>
#include <tulip/Graph.h>
#include <tulip/PluginProgress.h>
#include <tulip/StringProperty.h>

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cmath>
#include <iostream>
#include <set>
#include <typeinfo>
#include <utility>

PLUGIN(CsvDataLoader)

namespace {
const char *FILE_PARAMETER = "file::filename";
const char *ID_PROPERTY = "id";
// Progress is reported once for this many lines.
const int PROGRESS_STRIDE = 256;

// One data line of the file: the nodes its identifier names and its values.
struct Row {
  int lineNumber;
  // Several nodes may share one identifier, and each of them receives the same values.
  std::vector<tlp::node> nodes;
  std::vector<double> values;
};
} // namespace

CsvDataLoader::CsvDataLoader(tlp::PluginContext *context) : tlp::Algorithm(context) {
  addInParameter<std::string>(
      FILE_PARAMETER,
      "A text file of measurements over time, one column per time point. The first line "
      "names the columns: an identifier column (for example <tt>id</tt>), then one name per "
      "time point. Each other line gives one compound or reaction: its identifier in the model "
      "(its \"id\", such as <tt>M_glc__D_c</tt> or <tt>R_HEX1</tt>), then one number per time "
      "point, with a '.' as decimal point. Columns are separated by commas, semicolons or "
      "tabs; lines starting with # are comments; elements the network lacks are skipped. "
      "For example:<pre>id,t0,t10,t20\nM_glc__D_c,0.10,0.85,1.20\nR_HEX1,0.0,8.0,9.5</pre>"
      "The file resources/models/central_metabolism_timecourse.csv is such a data set for "
      "the shipped model.",
      "");
}

// The result is always false, so callers can report and leave in one statement. The message goes
// to the error stream even when there is no progress object to carry it.
bool CsvDataLoader::fail(const std::string &message) {
  std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " " << message << std::endl;
  if (pluginProgress != nullptr)
    pluginProgress->setError(message);
  return false;
}

// Any answer other than TLP_CONTINUE, a stop as much as a cancel, ends the loading.
bool CsvDataLoader::keepGoing(int step, int total) {
  if (pluginProgress == nullptr)
    return true;
  return pluginProgress->progress(step, total) == tlp::TLP_CONTINUE;
}

// Separators inside quotes are passed over: a header starting "a,b";t0 gives the semicolon. A
// doubled quote flips the state twice and so leaves it unchanged.
QChar CsvDataLoader::detectSeparator(const QString &header) {
  bool quoted = false;
  for (QChar c : header) {
    if (c == '"')
      quoted = !quoted;
    else if (!quoted && (c == ',' || c == ';' || c == '\t'))
      return c;
  }
  return QChar();
}

// A one-pass scanner with two flags: quoted means the position is inside quotes, wasQuoted that
// the current field had them. For example, "a ""b""" , c split at the comma gives a "b" and c.
bool CsvDataLoader::splitLine(const QString &line, QChar separator, QStringList &fields) {
  fields.clear();
  QString field;
  bool quoted = false;
  bool wasQuoted = false;
  for (int i = 0; i < line.size(); ++i) {
    const QChar c = line.at(i);
    if (quoted) {
      if (c == '"') {
        if (i + 1 < line.size() && line.at(i + 1) == '"') {
          field.append('"');
          ++i;
        } else {
          quoted = false;
        }
      } else {
        field.append(c);
      }
    } else if (c == separator) {
      // This test precedes the one for blanks, so a tab used as separator ends the field instead
      // of being skipped. Quoted fields keep their inner blanks; others are trimmed.
      fields.append(wasQuoted ? field : field.trimmed());
      field.clear();
      // A quote opens a quoted field only when nothing but blanks came before it; those blanks are
      // thrown away. Later in a plain field it is an ordinary character.
      wasQuoted = false;
    } else if (c == '"' && field.trimmed().isEmpty()) {
      field.clear();
      quoted = true;
      // Blanks between the closing quote and the next separator are dropped here.
      wasQuoted = true;
    } else if (!(wasQuoted && c.isSpace())) {
      field.append(c);
    }
  }
  if (quoted)
    return false;
  // The last field has no separator after it, so it is added here. An empty line therefore still
  // yields one empty field.
  fields.append(wasQuoted ? field : field.trimmed());
  return true;
}

namespace {
// What a data file says, read line by line and checked before anything is
// written: its time points in order and the rows of the nodes it gives
// values to.  Each step returns the user's text of what is wrong with the
// line, empty when the line is right.
class SeriesReader {
public:
  SeriesReader(const std::string &fileName, const tlp::Graph *graph,
               std::map<std::string, std::vector<tlp::node>> nodesById)
      : where("\"" + fileName + "\""), graph(graph), nodesById(std::move(nodesById)) {}

  // Reads one line of the file: the header, then the rows.
  std::string readLine(int lineNumber, const QString &line) {
    // An empty timePoints means that the header is still to come. A header that passes adds at
    // least one name or returns an error, and run stops at the first error.
    return timePoints.empty() ? readHeader(lineNumber, line) : readRow(lineNumber, line);
  }

  // What is wrong with the file as a whole once every line is read.
  std::string finish() const {
    if (timePoints.empty())
      return where + " holds no header line naming the time points.";
    if (rows.empty())
      return where + " gives values to no node of the network (nodes are found by their "
                     "property \"id\").";
    return std::string();
  }

  const std::vector<std::string> &getTimePoints() const {
    return timePoints;
  }
  const std::vector<Row> &getRows() const {
    return rows;
  }

private:
  std::string at(int lineNumber) const {
    return where + ", line " + std::to_string(lineNumber) + ": ";
  }

  // Field 0 names the identifier column and is not checked, so the loop starts at 1.
  std::string readHeader(int lineNumber, const QString &line) {
    separator = CsvDataLoader::detectSeparator(line);
    if (separator.isNull())
      return at(lineNumber) +
             "the header names no time point (fields are separated by ',', ';' or a tab).";
    if (!CsvDataLoader::splitLine(line, separator, fields))
      return at(lineNumber) + "a quoted field is not closed.";
    std::set<std::string> names;
    for (int f = 1; f < fields.size(); ++f) {
      const std::string name = fields.at(f).toStdString();
      if (name.empty())
        return at(lineNumber) + "time point " + std::to_string(f) + " has no name.";
      if (name.compare(0, 4, "view") == 0)
        return at(lineNumber) + "the time point name \"" + name +
               "\" is kept for Tulip's rendering properties.";
      if (!names.insert(name).second)
        return at(lineNumber) + "the time point \"" + name + "\" is named twice.";
      // Refusing existing names ensures that run later creates fresh properties rather than
      // overwriting values.
      if (graph->existProperty(name))
        return at(lineNumber) + "the time point \"" + name + "\" is already a property of the graph.";
      timePoints.push_back(name);
    }
    return std::string();
  }

  std::string readRow(int lineNumber, const QString &line) {
    if (!CsvDataLoader::splitLine(line, separator, fields))
      return at(lineNumber) + "a quoted field is not closed.";
    // From here on, field f belongs to timePoints[f - 1], and a stored row has exactly one value
    // per time point; run indexes the values relying on this.
    if (fields.size() != static_cast<int>(timePoints.size()) + 1)
      return at(lineNumber) + std::to_string(fields.size()) + " fields instead of " +
             std::to_string(timePoints.size() + 1) + ".";
    const std::string id = fields.at(0).toStdString();
    if (id.empty())
      return at(lineNumber) + "the node identifier is empty.";
    auto seen = seenIds.find(id);
    if (seen != seenIds.end())
      return at(lineNumber) + "the node \"" + id + "\" was already given on line " +
             std::to_string(seen->second) + ".";
    // Recorded before the lookup among the nodes, so an identifier unknown to the graph is also
    // refused the second time.
    seenIds[id] = lineNumber;

    Row row;
    row.lineNumber = lineNumber;
    for (int f = 1; f < fields.size(); ++f) {
      bool ok = false;
      const double value = fields.at(f).toDouble(&ok);
      if (!ok || !std::isfinite(value))
        return at(lineNumber) + "\"" + fields.at(f).toStdString() +
               "\" is not a number (time point \"" + timePoints[f - 1] + "\").";
      row.values.push_back(value);
    }
    // The lookup comes after the number checks, so a malformed value is an error even on a line
    // that would be skipped.
    auto known = nodesById.find(id);
    if (known == nodesById.end()) {
      std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " " << at(lineNumber)
                << "no node has the id \"" << id << "\", the line is skipped" << std::endl;
      return std::string();
    }
    row.nodes = known->second;
    rows.push_back(row);
    return std::string();
  }

  const std::string where;
  const tlp::Graph *graph;
  const std::map<std::string, std::vector<tlp::node>> nodesById;
  QChar separator;
  // Working buffer refilled by splitLine for each line; its contents do not outlast the next call.
  QStringList fields;
  std::vector<std::string> timePoints;
  std::vector<Row> rows;
  std::map<std::string, int> seenIds;
};
} // namespace

bool CsvDataLoader::readFileName(std::string &fileName) {
  if (dataSet != nullptr && dataSet->exists(FILE_PARAMETER)) {
    // The stored type is compared first because get below reads the value as a std::string.
    if (dataSet->getTypeName(FILE_PARAMETER) != std::string(typeid(std::string).name()))
      return fail("The parameter \"file::filename\" is not a file name.");
    dataSet->get(FILE_PARAMETER, fileName);
  }
  if (fileName.empty())
    return fail("No data file was given.");
  return true;
}

bool CsvDataLoader::readLines(const std::string &fileName, QStringList &lines) {
  const QString path = QString::fromStdString(fileName);
  QFile file(path);
  if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
    return fail("Cannot read the data file \"" + fileName + "\".");
  QTextStream in(&file);
  in.setCodec("UTF-8");
  while (!in.atEnd())
    lines.append(in.readLine());
  // The loop also ends when reading breaks off, so the status is checked to keep a truncated file
  // from passing as complete.
  if (in.status() != QTextStream::Ok || file.error() != QFile::NoError)
    return fail("Cannot read the data file \"" + fileName + "\".");
  return true;
}

bool CsvDataLoader::run() {
  if (graph == nullptr)
    return fail("The data loader was given no graph.");
  std::string fileName;
  QStringList lines;
  if (!readFileName(fileName) || !readLines(fileName, lines))
    return false;

  // The nodes by their identifier.
  std::map<std::string, std::vector<tlp::node>> nodesById;
  // Without this property the index stays empty, every row is skipped and finish reports that no
  // node was given values.
  if (graph->existProperty(ID_PROPERTY)) {
    tlp::StringProperty *ids = dynamic_cast<tlp::StringProperty *>(graph->getProperty(ID_PROPERTY));
    if (ids == nullptr)
      return fail("The graph's property \"id\" is not a string property.");
    // Nodes with an empty identifier gather under the empty key, which readRow never looks up.
    for (tlp::node n : graph->nodes())
      nodesById[ids->getNodeValue(n)].push_back(n);
  }

  SeriesReader reader(fileName, graph, std::move(nodesById));
  const int total = lines.size();
  for (int i = 0; i < total; ++i) {
    if (i % PROGRESS_STRIDE == 0 && !keepGoing(i, total))
      return fail("The data file was not loaded: cancelled.");
    const QString trimmed = lines.at(i).trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith('#'))
      continue;
    // The untrimmed line is passed on, because a tab at either end may delimit an empty field.
    // Numbers start at 1 and include skipped lines, matching a text editor.
    const std::string error = reader.readLine(i + 1, lines.at(i));
    if (!error.empty())
      return fail(error);
  }
  const std::string error = reader.finish();
  if (!error.empty())
    return fail(error);

  // Everything is checked: the time points become properties, in order.
  std::vector<tlp::DoubleProperty *> properties;
  for (const std::string &name : reader.getTimePoints())
    properties.push_back(graph->getLocalProperty<tlp::DoubleProperty>(name));
  for (const Row &row : reader.getRows())
    for (tlp::node n : row.nodes)
      for (size_t t = 0; t < properties.size(); ++t)
        properties[t]->setNodeValue(n, row.values[t]);
  // The answer is ignored: the values are already written, so it is too late to cancel.
  if (pluginProgress != nullptr)
    pluginProgress->progress(total, total);
  return true;
}
