// The two operations of the KEGG web service that the KEGG querier calls:
// SOAP 1.1, rpc style with SOAP encoding, namespace "SOAP/KEGG".  soapcpp2
// turns this file into the client proxy used by KeggDataBaseQuerrier and a
// service skeleton (for a stand-in server).  A trailing "_" maps a C++ name
// onto the message part it stands for: "string_" is the part "string" and
// "return_" the part "return".

//gsoap ns1 service name: KEGG
//gsoap ns1 service style: rpc
//gsoap ns1 service encoding: encoded
//gsoap ns1 service namespace: SOAP/KEGG
//gsoap ns1 service method-action: bfind "SOAP/KEGG#bfind"
//gsoap ns1 service method-action: bget "SOAP/KEGG#bget"

// Full-text search: the query text, answered by the hits as text lines.
int ns1__bfind(std::string string_, std::string &return_);
// One entry: options and entry id, answered by the entry in the asked form.
int ns1__bget(std::string string_, std::string &return_);
