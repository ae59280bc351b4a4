#ifndef INFORMATIONSOURCESSETTINGS_H
#define INFORMATIONSOURCESSETTINGS_H

#include <string>

// Where the distant information sources live.  None of them has a built-in
// address: each is read from the user's settings (organisation "Tulip",
// application "VelmoraViz", group "InformationSources") and is empty until
// the user or the installation sets it.
//
//   "publicHouseHost"  host of the PublicHouse BioWarehouse MySQL server
//   "keggSoapHost"     host (optionally ":port") of the KEGG SOAP service
//   "keggWebHost"      host (optionally ":port") of the KEGG entry web pages
//   "biocycHost"       host of the BioCyc web site
//   "publicHousePort"  port of the PublicHouse server (3306 when unset)
//   "publicHouseUser"  user name on the PublicHouse server
class InformationSourcesSettings {
public:
  static std::string publicHouseHost();
  static std::string keggSoapHost();
  static std::string keggWebHost();
  static std::string biocycHost();
  static std::string publicHousePort();
  static std::string publicHouseUser();

  // Stores one of the values above under its key (an empty value removes it).
  static void setValue(const std::string &key, const std::string &value);

  static const char *const PUBLIC_HOUSE_HOST;
  static const char *const KEGG_SOAP_HOST;
  static const char *const KEGG_WEB_HOST;
  static const char *const BIOCYC_HOST;
  static const char *const PUBLIC_HOUSE_PORT;
  static const char *const PUBLIC_HOUSE_USER;

private:
  static std::string value(const char *key);
};

#endif
