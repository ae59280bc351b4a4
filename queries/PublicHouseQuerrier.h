#ifndef PUBLICHOUSEQUERRIER_H
#define PUBLICHOUSEQUERRIER_H

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QSqlDatabase>
#include <QString>

#include "DataBaseQuerrier.h"

class QSqlQuery;

// The PublicHouse BioWarehouse database, asked over MySQL through Qt's
// "QMYSQL" driver on a connection of its own (named "PBH").
//
// Searches find the entries of the network's organism (the criteria's "org",
// abbreviated as BioWarehouse names its data sets: first letter of the genus,
// first three letters of the species); compounds and reactions are matched by
// their cross-reference id (DBID.XID), pathways by a part of their name.  Hits
// are (WID, label); the get operations read the record of one WID.
//
// Parameters: "host" (from the user's settings, no built-in value), "port"
// (3306), "database" ("biospice"), "user" and "password" (both empty).  Every
// SQL statement takes outside text through bound placeholders only.
class PublicHouseQuerrier : public DataBaseQuerrier {
public:
  PublicHouseQuerrier();
  ~PublicHouseQuerrier() override;

  bool searchCoumpound(const tlp::DataSet &criteria, std::vector<Hit> &hits) override;
  bool getCoumpound(const std::string &id, tlp::DataSet &result) override;
  bool searchPathway(const tlp::DataSet &criteria, std::vector<Hit> &hits) override;
  bool getPathway(const std::string &id, tlp::DataSet &result) override;
  bool searchReaction(const tlp::DataSet &criteria, std::vector<Hit> &hits) override;
  bool getReaction(const std::string &id, tlp::DataSet &result) override;

  std::string querrierName() const override;
  // Whether a host is set.
  bool isConfigured() const override;
  // Whether the last connection attempt failed.
  bool lastSearchUnreachable() const override;
  // When the server turned the login down at the last connection attempt
  // (a wrong or missing password, an unknown user): where to type them.
  bool loginRefused() const {
    return refused;
  }
  std::string lastSearchRefusal() const override;
  // Copies "host", "port", "database", "user" and "password" when present;
  // the next query opens the connection again with them.
  void setParameters(const tlp::DataSet &parameters) override;
  // Keeps the server's host and port and the user name in the user's
  // settings, for the next sessions.
  void rememberConnection() const;
  tlp::DataSet getCurrentParameters() const override;

  // Back to the default parameter values (the connection is left as it is).
  void init();

  // Applies the connection values to db (made on first use) and opens it.
  bool createConnection(QSqlDatabase &db, const std::string &host, int port,
                        const std::string &databaseName, const std::string &user,
                        const std::string &password);
  bool connectToDb();

  // The WID of the organism's most recent data set, empty when none matches.
  // False when the name has fewer than two words or the query failed.
  bool findOrg(const std::string &organismName, std::string &dataSetWid);

  // Synonyms and citations of any object; true when at least one was found.
  bool getSynonyms(const std::string &wid, std::vector<std::string> &synonyms);
  bool getCitations(const std::string &wid, std::vector<std::string> &citations);

  // The column list of the compound query.
  static const QString compoundsFieldsToExtract;

  // Whether the connection is open with the current parameter values.
  bool isConnected() const {
    return connected;
  }

private:
  // Connects when not connected with the current values.
  bool ensureConnected();
  // Placeholders of a statement and the values bound to them.
  typedef std::vector<std::pair<QString, std::string>> Bindings;
  // Prepares the statement on the connection into query, binds every value
  // to its placeholder and runs it, then hands each row to onRow when one is
  // given; false when the statement did not run.
  // A connection the server dropped is opened again once and the statement
  // run again.
  bool runQuery(QSqlQuery &query, const QString &statement, const Bindings &values,
                const std::function<void(const QSqlQuery &)> &onRow = nullptr);
  // Prepares, binds and runs the statement once.
  bool execute(QSqlQuery &query, const QString &statement, const Bindings &values);
  // The compound and reaction searches: one query by organism and XID.
  bool searchByXid(const tlp::DataSet &criteria, const QString &statement,
                   std::vector<Hit> &hits);
  // Reactants or products of a reaction, by chemical and protein.
  void readParticipants(const std::string &id, const QString &statement,
                        const std::string &compoundsKey, const std::string &proteinsKey,
                        tlp::DataSet &result);
  bool readStrings(const QString &statement, const std::string &wid,
                   std::vector<std::string> &values);
  // Adds the element's synonyms, or its citations, to result when it has
  // any.
  void addSynonyms(const std::string &wid, tlp::DataSet &result);
  void addCitations(const std::string &wid, tlp::DataSet &result);
  // Runs the statement and sets result[key] to the elements its rows make,
  // when there is any; false when the statement did not run.
  template <typename Element>
  bool readList(const QString &statement, const Bindings &values, const std::string &key,
                const std::function<Element(const QSqlQuery &)> &makeElement,
                tlp::DataSet &result);
  // The start of every get: connects, names the source in result and moves
  // query onto the first row the statement reads for the element's WID;
  // false (what failed said on std::cerr, naming what was read) when the
  // connection, the statement or the row is missing.
  bool readRecord(const QString &statement, const std::string &wid, const char *what,
                  QSqlQuery &query, tlp::DataSet &result);

  QSqlDatabase db;
  // The Qt connection name: "PBH", or a name of its own when another
  // querier of this process already holds "PBH".
  QString connectionName;
  bool connected;
  bool unreachable = false;
  bool refused = false;
  std::string host;
  int port;
  std::string databaseName;
  std::string user;
  std::string password;
};

#endif
