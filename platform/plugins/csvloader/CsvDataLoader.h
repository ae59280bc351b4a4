#ifndef CSVDATALOADER_H
#define CSVDATALOADER_H

#include <tulip/Algorithm.h>

#include <QStringList>

#include <map>
#include <string>
#include <vector>

/**
 * "Velmora Viz CSV Data Loader": reads a time series of values on the
 * network's nodes from a CSV file and stores each time point as a new local
 * double property of the graph it runs on (the document's root graph).
 *
 * File format (UTF-8 text):
 *
 *   - Empty lines and lines whose first non-blank character is '#' are
 *     ignored.
 *   - The first other line is the header.  Its first field names the
 *     identifier column (any text, "id" for example); each further field is
 *     the name of one time point, in the order of the series.  Time-point
 *     names must be non-empty, distinct, must not start with "view" (Tulip's
 *     rendering properties) and must not be the name of a property the graph
 *     already has.
 *   - Each further line holds one node: first the node's identifier, the
 *     value of its string property "id", then one number per time point.
 *     Numbers use '.' as decimal point and may carry an exponent ("1.5e-3").
 *     Every line has exactly as many fields as the header.
 *   - Fields are separated by the first of ',', ';' or a tab found in the
 *     header line (a header with a single field has no time point and is
 *     refused).  A field may be enclosed in double quotes, inside which the
 *     separator is plain text and "" stands for one quote.  Blanks around
 *     fields are ignored.
 *
 *   Example:
 *       id,t0,t1,t2
 *       M_glc_D_c,1.0,2.5,0.75
 *       R_PGI,0.1,0.2,0.3
 *
 * Lines whose identifier names no node of the graph are skipped (a data
 * file may cover more than the network); the same identifier on two lines,
 * a missing or extra field, or a field that is not a finite number is an
 * error.  Every node whose "id" equals the identifier gets the line's
 * values.
 *
 * The whole file is read and checked before anything is written: a failed
 * run leaves the graph as it was and reports the reason through the plug-in
 * progress (setError) and its result (false).  On success the properties are
 * created in the order of the header, and each node value is set on its own
 * (setNodeValue), so that observers see which nodes were given values.
 *
 * Parameter: "file::filename" (string), the path of the file to read.
 */
class CsvDataLoader : public tlp::Algorithm {
public:
  PLUGININFORMATION("Velmora Viz CSV Data Loader", "Brevant Team", "21/11/2008",
                    "Loads a time series of node values from a CSV file: one double property "
                    "per time point, nodes identified by their \"id\" property.",
                    "1.0", "Velmora Viz")

  explicit CsvDataLoader(tlp::PluginContext *context);

  bool run() override;

  // Splits one line into fields at separator, honouring double quotes.
  // False when a quoted field is not closed.
  static bool splitLine(const QString &line, QChar separator, QStringList &fields);
  // The separator of a header line: the first of ',', ';' or a tab in it,
  // or a null character when the line holds none.
  static QChar detectSeparator(const QString &header);

private:
  bool fail(const std::string &message);
  // The steps of run before the lines are read: the file parameter, then
  // every line of the file; false (the reason given through fail) when
  // either is missing.
  bool readFileName(std::string &fileName);
  bool readLines(const std::string &fileName, QStringList &lines);
  bool keepGoing(int step, int total);
};

#endif
