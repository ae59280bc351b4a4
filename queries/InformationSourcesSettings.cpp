/*
 * Reads and writes the source settings as strings, opening a short-lived QSettings on each call.
 * Nothing is cached here, so a getter called after setValue() sees the new value. The named
 * getters all go through value(), which must open the same organisation, application and group as
 * setValue().
 */
#include "InformationSourcesSettings.h"

#include <QSettings>
#include <QString>

namespace {
const char *const GROUP = "InformationSources";
}

// These strings are the stored key names: renaming one leaves values already saved under the old
// name unread.
const char *const InformationSourcesSettings::PUBLIC_HOUSE_HOST = "publicHouseHost";
const char *const InformationSourcesSettings::KEGG_SOAP_HOST = "keggSoapHost";
const char *const InformationSourcesSettings::KEGG_WEB_HOST = "keggWebHost";
const char *const InformationSourcesSettings::BIOCYC_HOST = "biocycHost";
const char *const InformationSourcesSettings::PUBLIC_HOUSE_PORT = "publicHousePort";
const char *const InformationSourcesSettings::PUBLIC_HOUSE_USER = "publicHouseUser";

// A key that is not set gives an empty string, and blanks around a hand-edited value are dropped.
std::string InformationSourcesSettings::value(const char *key) {
  QSettings settings(QStringLiteral("Tulip"), QStringLiteral("VelmoraViz"));
  settings.beginGroup(QLatin1String(GROUP));
  return settings.value(QLatin1String(key)).toString().trimmed().toStdString();
}

void InformationSourcesSettings::setValue(const std::string &key, const std::string &value) {
  QSettings settings(QStringLiteral("Tulip"), QStringLiteral("VelmoraViz"));
  settings.beginGroup(QLatin1String(GROUP));
  // The key must not be empty: QSettings::remove() with an empty key clears the whole group.
  if (value.empty())
    settings.remove(QString::fromStdString(key));
  else
    settings.setValue(QString::fromStdString(key), QString::fromStdString(value));
}

std::string InformationSourcesSettings::publicHouseHost() {
  return value(PUBLIC_HOUSE_HOST);
}

std::string InformationSourcesSettings::keggSoapHost() {
  return value(KEGG_SOAP_HOST);
}

std::string InformationSourcesSettings::keggWebHost() {
  return value(KEGG_WEB_HOST);
}

std::string InformationSourcesSettings::biocycHost() {
  return value(BIOCYC_HOST);
}

std::string InformationSourcesSettings::publicHousePort() {
  return value(PUBLIC_HOUSE_PORT);
}

std::string InformationSourcesSettings::publicHouseUser() {
  return value(PUBLIC_HOUSE_USER);
}
