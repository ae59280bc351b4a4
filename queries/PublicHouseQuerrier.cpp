/*
 * Looks up compounds, reactions and pathways in a MySQL database through Qt. A search turns the
 * organism name into a data set WID with findOrg and returns hits whose id is the WID of the row
 * found; a get takes that WID, reads the main record with readRecord, then adds lists to the
 * result. The connection opens on first use in ensureConnected, which also sets the flags behind
 * lastSearchUnreachable and lastSearchRefusal. Statements run through runQuery, which reopens a
 * dropped connection once. Helpers such as readList and readStrings expect ensureConnected to have
 * succeeded before them.
 */
#include "PublicHouseQuerrier.h"

#include <iostream>

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "BioElement.h"
#include "GraphTools.h"
#include "InformationSourcesSettings.h"
#include "PathwayReaction.h"
#include "QueryResult.h"
#include "ReactionElement.h"

namespace {
const char *const CONNECTION_NAME = "PBH";
const int DEFAULT_PORT = 3306;
const std::string DEFAULT_DATABASE = "biospice";
// A server that does not answer must not freeze the interface for long.
const char *const CONNECT_OPTIONS =
    "MYSQL_OPT_CONNECT_TIMEOUT=5;MYSQL_OPT_READ_TIMEOUT=30;MYSQL_OPT_WRITE_TIMEOUT=30";

std::string text(const QSqlQuery &query, int column) {
  return query.value(column).toString().toStdString();
}

bool isNull(const QSqlQuery &query, int column) {
  return query.value(column).isNull();
}

// A membership flag: set unless missing or starting with "F".
bool isHypothetical(const QSqlQuery &query, int column) {
  if (isNull(query, column))
    return false;
  // The test is case-sensitive: "F" or "False" clears the flag, while "T" and an empty but
  // non-NULL value set it.
  QString value = query.value(column).toString();
  return !value.startsWith(QLatin1Char('F'));
}

BioElement bioElement(const std::string &name, const std::string &id, VelmoraViz::ElementType type) {
  BioElement element;
  element.name = name;
  element.id = id;
  element.type = type;
  return element;
}

// The one value of the statements read by element: the element's WID.
std::vector<std::pair<QString, std::string>> idBinding(const std::string &id) {
  return {{QStringLiteral(":id"), id}};
}
} // namespace

// getCoumpound reads these columns by position: Name is 0, EmpiricalFormula 1, MolecularWeightCalc
// 2, SystematicName 3, Smiles 4 and Comm 7, the last from the joined CommentTable. Inserting or
// moving a field here shifts those numbers.
const QString PublicHouseQuerrier::compoundsFieldsToExtract =
    QStringLiteral("Name,EmpiricalFormula,MolecularWeightCalc,SystematicName,Smiles,Class,"
                   "BeilsteinName,Comm");

// init runs first because the parameter defaults registered below are taken from the host, port
// and user it loads. No connection is made here.
PublicHouseQuerrier::PublicHouseQuerrier() : connected(false), port(DEFAULT_PORT) {
  init();
  addInParameter<std::string>("host", parameterHelp("string", host, "The host of the biowarehouse"),
                              host);
  addInParameter<int>("port",
                      parameterHelp("int", "3306", "The port of the mysql database server"),
                      std::to_string(port));
  addInParameter<std::string>(
      "database", parameterHelp("string", DEFAULT_DATABASE, "The database to query"),
      DEFAULT_DATABASE);
  addInParameter<std::string>("user", parameterHelp("string", "", "The user name"), user);
  addInParameter<std::string>("password", parameterHelp("string", "", "The user password"), "");
}

// An invalid handle means that no connection was ever registered, so there is nothing to remove.
// Otherwise the order is close, let go of the handle, remove by the stored name, which outlives
// the handle.
PublicHouseQuerrier::~PublicHouseQuerrier() {
  if (!db.isValid())
    return;
  if (db.isOpen())
    db.close();
  // Qt warns about a connection removed while a handle still uses it.
  db = QSqlDatabase();
  QSqlDatabase::removeDatabase(connectionName);
}

void PublicHouseQuerrier::init() {
  // The server and the login come from the user's settings (a project never
  // sets them); the password is typed in each session.
  host = InformationSourcesSettings::publicHouseHost();
  bool isNumber = false;
  const int savedPort =
      QString::fromStdString(InformationSourcesSettings::publicHousePort()).toInt(&isNumber);
  // Anything but a whole number from 1 to 65535 falls back to 3306: an empty setting, "abc" and
  // "70000" all do.
  port = isNumber && savedPort > 0 && savedPort < 65536 ? savedPort : DEFAULT_PORT;
  databaseName = DEFAULT_DATABASE;
  user = InformationSourcesSettings::publicHouseUser();
  password.clear();
}

void PublicHouseQuerrier::rememberConnection() const {
  InformationSourcesSettings::setValue(InformationSourcesSettings::PUBLIC_HOUSE_HOST, host);
  InformationSourcesSettings::setValue(InformationSourcesSettings::PUBLIC_HOUSE_PORT,
                                       port == DEFAULT_PORT ? std::string() : std::to_string(port));
  InformationSourcesSettings::setValue(InformationSourcesSettings::PUBLIC_HOUSE_USER, user);
}

bool PublicHouseQuerrier::isConfigured() const {
  return !host.empty();
}

std::string PublicHouseQuerrier::querrierName() const {
  return "PublicHouseQuerrier";
}

void PublicHouseQuerrier::setParameters(const tlp::DataSet &parameters) {
  // Clearing the flag makes the next ensureConnected open the connection again with the new
  // values; nothing is opened here.
  connected = false;
  QueryResult::read(parameters, "host", host);
  QueryResult::read(parameters, "port", port);
  QueryResult::read(parameters, "database", databaseName);
  QueryResult::read(parameters, "user", user);
  QueryResult::read(parameters, "password", password);
}

tlp::DataSet PublicHouseQuerrier::getCurrentParameters() const {
  tlp::DataSet parameters;
  parameters.set("host", host);
  parameters.set("port", port);
  parameters.set("database", databaseName);
  parameters.set("user", user);
  parameters.set("password", password);
  return parameters;
}

// Opens the database with these settings, registering a Qt connection on the first call and
// reusing it on later ones, so that a reconnection does not add a second one.
bool PublicHouseQuerrier::createConnection(QSqlDatabase &database, const std::string &hostName,
                                           int portNumber, const std::string &name,
                                           const std::string &userName,
                                           const std::string &userPassword) {
  if (!database.isValid()) {
    // One connection per querier: "PBH", unless another querier of this
    // process (another open document) already has it.
    if (connectionName.isEmpty()) {
      connectionName = QLatin1String(CONNECTION_NAME);
      // With "PBH" and "PBH_2" taken, i = 2 finds a used name and i = 3 settles on "PBH_3".
      // Reusing a name would make addDatabase replace the other querier's connection.
      for (int i = 2; QSqlDatabase::contains(connectionName); ++i)
        connectionName = QStringLiteral("%1_%2").arg(QLatin1String(CONNECTION_NAME)).arg(i);
    }
    database = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
  }
  // Qt applies host, port, login and options only when a connection opens, so an open one is
  // closed before they change.
  if (database.isOpen())
    database.close();
  database.setHostName(QString::fromStdString(hostName));
  database.setPort(portNumber);
  database.setDatabaseName(QString::fromStdString(name));
  database.setUserName(QString::fromStdString(userName));
  database.setPassword(QString::fromStdString(userPassword));
  database.setConnectOptions(QLatin1String(CONNECT_OPTIONS));
  return database.open();
}

bool PublicHouseQuerrier::connectToDb() {
  return createConnection(db, host, port, databaseName, user, password);
}

namespace {
// The server's answers to a login it turns down: access denied to the user
// (a wrong or missing password, an unknown user), to the database, or
// without a password.
bool isRefusedLogin(const QSqlError &error) {
  bool isNumber = false;
  const int code = error.nativeErrorCode().toInt(&isNumber);
  return isNumber && (code == 1045 || code == 1044 || code == 1698);
}
} // namespace

// Trusts the connected flag and does not probe the server: a connection dropped since then is
// noticed by runQuery, which clears the flag and calls this again. Both status flags start afresh,
// so they describe this attempt.
bool PublicHouseQuerrier::ensureConnected() {
  unreachable = false;
  refused = false;
  if (connected)
    return true;
  if (!connectToDb()) {
    unreachable = true;
    // A refusal is a special case of unreachable: refused is set only along with it, from the
    // error of the open that has just failed.
    refused = isRefusedLogin(db.lastError());
    return false;
  }
  connected = true;
  return true;
}

bool PublicHouseQuerrier::lastSearchUnreachable() const {
  return unreachable;
}

std::string PublicHouseQuerrier::lastSearchRefusal() const {
  if (!refused)
    return std::string();
  // The password itself is never shown.
  return "The PublicHouse server " + host + " refused the login of the user \"" + user +
         "\" to the database \"" + databaseName +
         "\": type the user and the password in \"Information\" > \"Database Properties\" > "
         "\"PublicHouseQuerrier\" (the password is not kept from one session to the next).";
}

namespace {
// The client errors of a connection that the server dropped (restart, idle
// time-out, killed): "server has gone away", "lost connection" (while
// querying, or at reading the handshake or the result).
bool isLostConnection(const QSqlError &error) {
  bool isNumber = false;
  const int code = error.nativeErrorCode().toInt(&isNumber);
  if (isNumber && (code == 2006 || code == 2013 || code == 2055))
    return true;
  return error.type() == QSqlError::ConnectionError;
}
} // namespace

// Placeholders are filled by name and each value is bound as text, ids included. A query object
// made after a reconnection has to go through prepare again, which is why this is repeated as a
// whole.
bool PublicHouseQuerrier::execute(QSqlQuery &query, const QString &statement,
                                  const Bindings &values) {
  query.prepare(statement);
  for (const std::pair<QString, std::string> &value : values)
    query.bindValue(value.first, QString::fromStdString(value.second));
  return query.exec();
}

// Runs a statement and calls onRow for each row. False means that it did not run; a result without
// rows is still true. On a reconnection the query object is replaced by one on the reopened
// connection.
bool PublicHouseQuerrier::runQuery(QSqlQuery &query, const QString &statement,
                                   const Bindings &values,
                                   const std::function<void(const QSqlQuery &)> &onRow) {
  if (!execute(query, statement, values)) {
    if (!isLostConnection(query.lastError()))
      return false;
    // The server dropped the connection: open it again once and retry.
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " connection lost ("
              << query.lastError().text().toStdString() << "), reconnecting" << std::endl;
    // Lets go of the result tied to the old connection before ensureConnected closes it. The flag
    // must be cleared too, or ensureConnected would return at once without reopening.
    query = QSqlQuery();
    connected = false;
    if (!ensureConnected())
      return false;
    query = QSqlQuery(db);
    // No rows have been handed to onRow yet, so the second run cannot deliver a row twice.
    if (!execute(query, statement, values))
      return false;
  }
  // Without onRow the result stays before its first row, for callers such as readRecord and
  // findOrg that step through it themselves.
  if (onRow)
    while (query.next())
      onRow(query);
  return true;
}

// Finds the data set of an organism from a short form of its name: first letter of the first word
// plus up to three of the second, so "Escherichia coli" is looked for as "Ecol" anywhere in
// DataSet.Name. A name of fewer than two words gives false.
bool PublicHouseQuerrier::findOrg(const std::string &organismName, std::string &dataSetWid) {
  dataSetWid.clear();
  std::vector<std::string> words;
  tokenize(organismName, words, " ");
  if (words.size() < 2)
    return false;
  std::string abbreviation = words[0].substr(0, 1) + words[1].substr(0, 3);

  QSqlQuery query(db);
  runQuery(query, QStringLiteral("Select WID,Name,ChangeDate from DataSet where INSTR(Name,:org)!=0"),
           {{QStringLiteral(":org"), abbreviation}});
  if (query.size() < 0) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " Organism name not found" << std::endl;
    return false;
  }
  if (query.size() == 1) {
    if (query.next())
      dataSetWid = query.value(QStringLiteral("WID")).toString().toStdString();
    return true;
  }
  QDateTime latest;
  while (query.next()) {
    QDateTime date = query.value(QStringLiteral("ChangeDate")).toDateTime();
    // Keeps the row with the latest valid ChangeDate; rows without one are passed over, and of two
    // equal dates the first stays.
    if (date.isValid() && (!latest.isValid() || date > latest)) {
      latest = date;
      dataSetWid = query.value(QStringLiteral("WID")).toString().toStdString();
    }
  }
  return true;
}

// Shared by the compound and reaction searches. The statement must name :org and :id and select,
// in this order, the WID, the XID and the name, because the row function reads them by position.
bool PublicHouseQuerrier::searchByXid(const tlp::DataSet &criteria, const QString &statement,
                                      std::vector<Hit> &hits) {
  // What an earlier search met says nothing of this one.
  unreachable = refused = false;
  std::string id, org;
  if (!QueryResult::read(criteria, "id", id) || !QueryResult::read(criteria, "org", org))
    return false;
  if (!ensureConnected())
    return false;
  std::string dataSetWid;
  if (!findOrg(org, dataSetWid))
    return false;
  // Identifiers written |M_glc| are searched as M_glc.
  if (id.size() >= 2 && id.front() == '|' && id.back() == '|')
    id = id.substr(1, id.size() - 2);

  QSqlQuery query(db);
  runQuery(query, statement, {{QStringLiteral(":org"), dataSetWid}, {QStringLiteral(":id"), id}},
           [&hits](const QSqlQuery &row) {
             // Entries of one identifier are told apart by their names.
             std::string label = text(row, 1);
             // XID "M_glc" named "Glucose" is shown as "M_glc - Glucose"; with a NULL or empty
             // name the label is just "M_glc".
             if (!isNull(row, 2) && !text(row, 2).empty())
               label += " - " + text(row, 2);
             // The hit's id is the WID, the key the get methods search by, and not the XID the
             // user searched for.
             hits.push_back(Hit(text(row, 0), label));
           });
  return true;
}

bool PublicHouseQuerrier::searchCoumpound(const tlp::DataSet &criteria, std::vector<Hit> &hits) {
  return searchByXid(criteria,
                     QStringLiteral("Select OtherWID,DBID.XID,Chemical.Name from DBID join Chemical "
                                    "on DBID.OtherWID=Chemical.WID where "
                                    "Chemical.DataSetWID=:org && DBID.XID=:id"),
                     hits);
}

bool PublicHouseQuerrier::searchReaction(const tlp::DataSet &criteria, std::vector<Hit> &hits) {
  return searchByXid(criteria,
                     QStringLiteral("Select OtherWID,DBID.XID,Reaction.Name from DBID join Reaction "
                                    "on DBID.OtherWID=Reaction.WID where "
                                    "Reaction.DataSetWID=:org && DBID.XID=:id"),
                     hits);
}

// Matches any pathway of the organism's data set whose name contains the given text, unlike the
// other two searches, which need the exact identifier.
bool PublicHouseQuerrier::searchPathway(const tlp::DataSet &criteria, std::vector<Hit> &hits) {
  unreachable = refused = false;
  std::string name, org;
  if (!QueryResult::read(criteria, "name", name) || !QueryResult::read(criteria, "org", org))
    return false;
  if (!ensureConnected())
    return false;
  std::string dataSetWid;
  if (!findOrg(org, dataSetWid)) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " No org found" << std::endl;
    return false;
  }
  QSqlQuery query(db);
  if (!runQuery(query,
                QStringLiteral("select Pathway.WID,Pathway.Name from Pathway where "
                               "INSTR(Name,:pathwayName)!=0 && Pathway.DataSetWID=:org"),
                {{QStringLiteral(":pathwayName"), name}, {QStringLiteral(":org"), dataSetWid}},
                [&hits](const QSqlQuery &row) {
                  hits.push_back(Hit(row.value(QStringLiteral("WID")).toString().toStdString(),
                                     row.value(QStringLiteral("Name")).toString().toStdString()));
                }))
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " Error during query execution"
              << std::endl;
  return true;
}

// Collects the first column of each row into values, which is emptied first. False covers both a
// failed query and one without rows.
bool PublicHouseQuerrier::readStrings(const QString &statement, const std::string &wid,
                                      std::vector<std::string> &values) {
  values.clear();
  QSqlQuery query(db);
  runQuery(query, statement, idBinding(wid),
           [&values](const QSqlQuery &row) { values.push_back(text(row, 0)); });
  return !values.empty();
}

bool PublicHouseQuerrier::getSynonyms(const std::string &wid, std::vector<std::string> &synonyms) {
  return readStrings(
      QStringLiteral("SELECT Syn From SynonymTable where SynonymTable.OtherWID=:id"), wid,
      synonyms);
}

bool PublicHouseQuerrier::getCitations(const std::string &wid,
                                       std::vector<std::string> &citations) {
  return readStrings(QStringLiteral("SELECT Citation From Citation join CitationWIDOtherWID on "
                                    "CitationWIDOtherWID.CitationWID = Citation.WID  where "
                                    "CitationWIDOtherWID.OtherWID=:id"),
                     wid, citations);
}

void PublicHouseQuerrier::addSynonyms(const std::string &wid, tlp::DataSet &result) {
  std::vector<std::string> synonyms;
  if (getSynonyms(wid, synonyms))
    result.set("synonyms", synonyms);
}

void PublicHouseQuerrier::addCitations(const std::string &wid, tlp::DataSet &result) {
  std::vector<std::string> citations;
  if (getCitations(wid, citations))
    result.set("citations", citations);
}

// Turns each row into an Element and stores them under key as a vector of Element, the type a
// reader of the result has to ask for. The return value tells whether the query ran: with no rows
// it is true and the key is not set. Callers name Element themselves, as it cannot be deduced from
// a lambda.
template <typename Element>
bool PublicHouseQuerrier::readList(const QString &statement, const Bindings &values,
                                   const std::string &key,
                                   const std::function<Element(const QSqlQuery &)> &makeElement,
                                   tlp::DataSet &result) {
  QSqlQuery query(db);
  std::vector<Element> elements;
  const bool ran = runQuery(query, statement, values, [&elements, &makeElement](const QSqlQuery &row) {
    elements.push_back(makeElement(row));
  });
  if (!elements.empty())
    result.set(key, elements);
  return ran;
}

// Reads the main record of an element and leaves query on its row, ready for the caller to read
// columns. False when the server cannot be reached, the query fails or no row has this WID.
bool PublicHouseQuerrier::readRecord(const QString &statement, const std::string &wid,
                                     const char *what, QSqlQuery &query, tlp::DataSet &result) {
  if (!ensureConnected())
    return false;
  result.set("SourceQuerrier", std::string("PublicHouse"));
  // The caller's query was made before a connection was sure to exist, so it is bound to db only
  // here.
  query = QSqlQuery(db);
  if (!runQuery(query, statement, idBinding(wid))) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " the query of the " << what
              << " failed" << std::endl;
    return false;
  }
  // A left join with CommentTable gives one row per comment, so an element with two comments
  // yields two rows; the first is used.
  if (query.size() > 1)
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " several " << what
              << " records for this ID" << std::endl;
  if (!query.next()) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " no " << what << " of this ID"
              << std::endl;
    return false;
  }
  return true;
}

bool PublicHouseQuerrier::getCoumpound(const std::string &id, tlp::DataSet &result) {
  QSqlQuery query;
  if (!readRecord(QStringLiteral("SELECT ") + compoundsFieldsToExtract +
                      QStringLiteral(" FROM Chemical left outer join CommentTable on "
                                     "Chemical.WID=CommentTable.OtherWID  WHERE Chemical.WID=:id"),
                  id, "compound", query, result))
    return false;
  // NULL columns leave their key out of the result. The mass is stored as text, whereas
  // getReaction stores deltaG as a double.
  if (!isNull(query, 0))
    result.set("name", text(query, 0));
  if (!isNull(query, 1))
    result.set("formula", text(query, 1));
  if (!isNull(query, 2))
    result.set("mass", text(query, 2));
  if (!isNull(query, 7))
    result.set("comment", text(query, 7));

  std::vector<std::string> systematicNames;
  tokenize(replace(text(query, 3), ", ", separator), systematicNames, separator);
  if (!systematicNames.empty())
    result.set("systematicNames", systematicNames);
  std::string smiles = text(query, 4);
  if (!smiles.empty())
    result.set("smiles", smiles);

  // The lists from here on are extras: a query that fails leaves its key out and the compound
  // still counts as found.
  addSynonyms(id, result);
  // A compound can link two pathways, so either end of PathwayLink counts; || is MySQL's logical
  // or here, not concatenation. Grouping by name gives one row per pathway name, and the entries
  // keep an empty id.
  readList<BioElement>(
      QStringLiteral(
          "SELECT Pathway.WID,Pathway.Name from Pathway join PathwayLink on "
          "Pathway.WID=PathwayLink.Pathway1WID || Pathway.WID=PathwayLink.Pathway2WID join "
          "Chemical on PathwayLink.ChemicalWID=Chemical.WID where Chemical.WID=:id group by "
          "Pathway.Name"),
      idBinding(id), "pathways",
      [](const QSqlQuery &row) { return bioElement(text(row, 1), "", VelmoraViz::PATHWAY); },
      result);
  addCitations(id, result);
  return true;
}

// Reads one side of a reaction, reactants or products, and splits it into chemicals and proteins.
// Both are outer-joined, so the name column that is not NULL tells which kind a row is; a row with
// neither name is skipped.
void PublicHouseQuerrier::readParticipants(const std::string &id, const QString &statement,
                                           const std::string &compoundsKey,
                                           const std::string &proteinsKey, tlp::DataSet &result) {
  QSqlQuery query(db);
  std::vector<ReactionElement> compounds, proteins;
  if (!runQuery(query, statement, idBinding(id), [&compounds, &proteins](const QSqlQuery &row) {
        bool isInteger = false;
        // " 2 " gives 2, while "n" or "1.5" does not read as a whole number and gives 0.
        int coefficient = row.value(1).toString().trimmed().toInt(&isInteger);
        ReactionElement element;
        element.id = text(row, 0);
        element.type = VelmoraViz::COMPOUND;
        element.coefficient = isInteger ? coefficient : 0;
        if (!isNull(row, 2)) {
          element.name = text(row, 2);
          compounds.push_back(element);
        } else if (!isNull(row, 3)) {
          element.name = text(row, 3);
          proteins.push_back(element);
        }
      }))
    return;
  if (!compounds.empty())
    result.set(compoundsKey, compounds);
  if (!proteins.empty())
    result.set(proteinsKey, proteins);
}

bool PublicHouseQuerrier::getReaction(const std::string &id, tlp::DataSet &result) {
  QSqlQuery query;
  // Reaction.* makes the positions below depend on the column order of the table itself: 1 to 5
  // are read from it, and the comment is expected at 7. A column added to the table moves the
  // comment.
  if (!readRecord(QStringLiteral("SELECT Reaction.*,CommentTable.Comm from Reaction left outer "
                                 "join CommentTable on Reaction.WID = CommentTable.OtherWid "
                                 "where Reaction.Wid=:id"),
                  id, "reaction", query, result))
    return false;
  if (!isNull(query, 1))
    result.set("name", text(query, 1));
  if (!isNull(query, 2))
    result.set("deltaG", query.value(2).toDouble());
  if (!isNull(query, 3)) {
    result.set("ECNumber", text(query, 3));
    result.set("ECNumberIsOfficial", true);
  } else if (!isNull(query, 4)) {
    result.set("ECNumber", text(query, 4));
    result.set("ECNumberIsOfficial", false);
  }
  if (!isNull(query, 5))
    result.set("spontaneous", query.value(5).toString().startsWith(QLatin1Char('T')));
  if (!isNull(query, 7))
    result.set("comment", text(query, 7));

  addSynonyms(id, result);
  readParticipants(
      id,
      QStringLiteral("SELECT DBID.XID,Reactant.Coefficient,Chemical.Name,Protein.Name from "
                     "Reactant join DBID on Reactant.OtherWID = DBID.OtherWID left outer join "
                     "Chemical on Reactant.OtherWID = Chemical.WID left outer join Protein on "
                     "Protein.WID=Reactant.OtherWID where Reactant.ReactionWID=:id"),
      "compoundsReactants", "proteinsReactants", result);
  readParticipants(
      id,
      QStringLiteral("SELECT DBID.XID,Product.Coefficient,Chemical.Name,Protein.Name from "
                     "Product join DBID on Product.OtherWID = DBID.OtherWID left outer join "
                     "Chemical on Product.OtherWID = Chemical.WID left outer join Protein on "
                     "Protein.WID=Product.OtherWID where Product.ReactionWID=:id"),
      "compoundsProducts", "proteinsProducts", result);
  readList<PathwayReaction>(
      QStringLiteral("select PathwayReaction.Hypothetical,DBID.XID,Pathway.Name from "
                     "PathwayReaction join DBID on DBID.OtherWID = PathwayReaction.PathwayWID "
                     "join Pathway on PathwayReaction.PathwayWID = Pathway.WID where "
                     "PathwayReaction.ReactionWID=:id"),
      idBinding(id), "pathways",
      [](const QSqlQuery &row) {
        PathwayReaction entry;
        entry.name = text(row, 2);
        entry.id = text(row, 1);
        entry.type = VelmoraViz::PATHWAY;
        entry.reaction.type = VelmoraViz::REACTION;
        entry.hypothetical = isHypothetical(row, 0);
        return entry;
      },
      result);
  addCitations(id, result);
  return true;
}

bool PublicHouseQuerrier::getPathway(const std::string &id, tlp::DataSet &result) {
  QSqlQuery query;
  if (!readRecord(QStringLiteral("select Pathway.Name,CommentTable.Comm from Pathway left outer "
                                 "join CommentTable on Pathway.WID=CommentTable.OtherWID where "
                                 "Pathway.WID=:id"),
                  id, "pathway", query, result))
    return false;
  // The id here is the WID that was asked for, while the reactions, compounds and related pathways
  // below carry their DBID.XID.
  if (!isNull(query, 0))
    result.set("pathway", bioElement(text(query, 0), id, VelmoraViz::PATHWAY));
  if (!isNull(query, 1))
    result.set("comment", text(query, 1));

  // Unlike the optional lists of the other gets, the reactions are required: if their query fails
  // the whole get does, although result then already holds the keys set above. A pathway without
  // reactions is fine.
  if (!readList<PathwayReaction>(
          QStringLiteral("select Reaction.WID,Reaction.Name,DBID.XID,"
                         "PathwayReaction.Hypothetical from PathwayReaction join Reaction "
                         "on Reaction.WID=PathwayReaction.ReactionWID join DBID on "
                         "DBID.OtherWID =PathwayReaction.ReactionWID where "
                         "PathwayReaction.PathwayWID=:id"),
          idBinding(id), "reactions",
          [](const QSqlQuery &row) {
            PathwayReaction entry;
            entry.type = VelmoraViz::PATHWAY;
            entry.reaction = bioElement(text(row, 1), text(row, 2), VelmoraViz::REACTION);
            entry.hypothetical = isHypothetical(row, 3);
            return entry;
          },
          result)) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " the query of the reactions failed"
              << std::endl;
    return false;
  }

  // Every chemical produced or consumed by a reaction of the pathway, once.
  if (!readList<ReactionElement>(
          QStringLiteral(
              "select Chemical.Name,DBID.XID from Chemical join Product on "
              "Product.OtherWID=Chemical.WID join DBID on DBID.OtherWID=Chemical.WID where "
              "Product.ReactionWID in (select PathwayReaction.ReactionWID from PathwayReaction "
              "where PathwayReaction.PathwayWID=:id) union select Chemical.Name,DBID.XID from "
              "Chemical join Reactant on Reactant.OtherWID=Chemical.WID join DBID on "
              "DBID.OtherWID=Chemical.WID where Reactant.ReactionWID in (select "
              "PathwayReaction.ReactionWID from PathwayReaction where "
              "PathwayReaction.PathwayWID=:reactantsId)"),
          {{QStringLiteral(":id"), id}, {QStringLiteral(":reactantsId"), id}}, "compounds",
          [](const QSqlQuery &row) {
            // A coefficient belongs to one reaction and these compounds are gathered over several,
            // so none is read. The WID is bound twice, under two names, one for each half of the
            // union.
            ReactionElement element;
            element.name = text(row, 0);
            element.id = text(row, 1);
            element.type = VelmoraViz::COMPOUND;
            return element;
          },
          result)) {
    std::cerr << __PRETTY_FUNCTION__ << ":" << __LINE__ << " the query of the compounds failed"
              << std::endl;
    return false;
  }

  // SuperPathway holds pairs of a containing and a contained pathway, and each statement fixes one
  // side and lists the other. For a pair (A, B), asking for B gives A under "superPathways" and
  // asking for A gives B under "subPathways".
  const struct {
    const char *key;
    QString statement;
  } pathwayLists[] = {
      {"superPathways",
       QStringLiteral("select Pathway.Name,DBID.XID from SuperPathway join DBID on "
                      "DBID.OtherWID=SuperPathway.SuperPathwayWID join Pathway on "
                      "Pathway.WID=SuperPathway.SuperPathwayWID where "
                      "SuperPathway.SubPathwayWID=:id")},
      {"subPathways",
       QStringLiteral("select Pathway.Name,DBID.XID from SuperPathway join DBID on "
                      "DBID.OtherWID=SuperPathway.SubPathwayWID join Pathway on "
                      "Pathway.WID=SuperPathway.SubPathwayWID where "
                      "SuperPathway.SuperPathwayWID=:id")},
  };
  // A failure here only leaves the key out; the pathway is still returned.
  for (const auto &list : pathwayLists)
    readList<BioElement>(
        list.statement, idBinding(id), list.key,
        [](const QSqlQuery &row) {
          return bioElement(text(row, 0), text(row, 1), VelmoraViz::PATHWAY);
        },
        result);

  addSynonyms(id, result);
  addCitations(id, result);
  return true;
}
