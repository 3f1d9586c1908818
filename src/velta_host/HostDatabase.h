#pragma once

// The host's own session on the database, a file or a server's database
// (HostLink.h), that the host opens, hands to the library and closes at the
// end.

#include <memory>
#include <string>
#include <vector>

#include "velta_host/HostLink.h"

namespace velta::host_program {

class HostDatabase {
public:
    // Opens an existing VELTA database, a file or (a libpq connection string
    // or URI) a server's database; raises std::runtime_error with a clear
    // text when it is missing, is not a database or has no VELTA schema, or
    // the address holds a password. Nothing is written.
    explicit HostDatabase(const std::string& path);
    ~HostDatabase();
    HostDatabase(const HostDatabase&) = delete;
    HostDatabase& operator=(const HostDatabase&) = delete;

    // The session the library adopts: a file's handle (DBSync) or the
    // server connection (DBSyncPostgreSQL); the other is null.
    sqlite3* handle() const;
    pg_conn* serverHandle() const;
    const std::string& path() const { return path_; }

    // One connection parameter for the library: name and value.
    struct SessionParameter {
        std::string name;
        std::string value;
    };
    // Writes the parameters into VELTA.VELTA_SESSION, in order, each row's
    // name carrying the "*BDE*" marker (one transaction).
    void WriteSession(const std::vector<SessionParameter>& parameters);
    // Points the integration console's API "TavoroniWebhooks" at a webhook
    // receiver: its URL, user and password (one transaction). Raises when the
    // database has no such API.
    void SetWebhook(const std::string& url, const std::string& user, const std::string& password);
    // Points the company's MultiCTe integration API (the row its sales
    // parameters name) at the transport-management service: its address and
    // token. False when the company has no such API.
    bool SetMultiCte(int company, const std::string& url, const std::string& token);
    // Points the card checkout's console API ("Cielo Checkout") at the
    // checkout service with the store's credentials; false when the
    // database has no such API.
    bool SetCheckout(const std::string& url, const std::string& clientId,
                     const std::string& secret);
    // Points every company's trip-monitoring console API (PathFind and
    // Trafegus) at the monitoring service with its credentials; false when
    // no company has one.
    // The SOAP trip service of the companies that send trips through it
    // (layout "R"): its address and credentials.
    bool SetTripService(const std::string& url, const std::string& user,
                        const std::string& password);
    // The SafeTrace service of the companies that send traceability records
    // (INTEGRA_SAFE_TRACE 1): its address and credentials.
    bool SetSafeTrace(const std::string& url, const std::string& user, const std::string& password);
    // The ApisulLog SMP service's console API: address, credentials, token.
    bool SetSmpService(const std::string& url, const std::string& user, const std::string& password,
                       const std::string& token);
    bool SetMonitoring(const std::string& url, const std::string& user, const std::string& password,
                       const std::string& operation);
    // Points the company's fiscal document server parameters at a server
    // (address, port and the run's password); so too the other companies
    // that have a group at the server and no address yet, and the
    // received-documents store (XML_*) of those with a group there. False
    // when the company has no NF-e parameters (nothing is set for it).
    // The points of sale with a group at the server and no port yet reach
    // it the same way.
    bool SetDocumentServer(int company, const std::string& host, const std::string& port,
                           const std::string& password);
    // Points the SAT link of the terminals that have one (a SAT delimiter)
    // at the document server in front of their SAT. False when no terminal
    // has a SAT link.
    bool SetSatLink(const std::string& host, const std::string& port);
    // Points the company's mail of its electronic documents (the SMTP server
    // of its NF-e parameters) at a mail server: address and port. False when
    // the company has no NF-e parameters.
    bool SetMailServer(int company, const std::string& host, const std::string& port);
    // Points the company's fiscal kit at its certificate (PKCS#12 path and
    // password). False when the company has no NF-e parameters.
    bool SetKitCertificate(int company, const std::string& path, const std::string& password);
    // Rows of VELTA.VELTA_SESSION whose name begins with the marker.
    int SessionRowCount();

private:
    std::string path_;
    std::unique_ptr<HostLink> link_;
};

}  // namespace velta::host_program
