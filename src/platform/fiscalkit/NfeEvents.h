#pragma once

// What the NF-e and NFC-e components share of the NF-e 4.00 services: the
// situation query of one key, the cancellation event (110111) with its
// signature, and the file of a registered cancellation.

#include <string>

namespace velta::fiscalkit {

class Certificate;

// The consSitNFe request of one key.
std::string NfeConsultRequest(int ambiente, const std::string& key);

// The cancellation event of an authorised document (an evento element, not
// signed yet); the key is checked for 44 digits and its check digit. A
// date-time without its zone takes `zone` ("-03:00" when empty).
struct NfeCancellation {
    std::string key;
    std::string protocol;
    std::string justification;
    std::string dateTime;
    int sequence = 1;
    std::string zone;
};
std::string NfeCancellationEvent(const NfeCancellation& c, int ambiente, const std::string& cnpj);

// Signs the element of the text (infEvento, infInut) with the certificate,
// which must not have expired.
std::string SignNfeElement(const Certificate& certificate, const std::string& xml,
                           const std::string& element);

// The envEvento batch of one signed event.
std::string NfeEventBatch(const std::string& idLote, const std::string& signedEvent);

// A registered cancellation (135, 155) of the reply: the event with its
// answer goes to the folder as key + "-caneve.xml"; nothing without a folder.
void FileNfeCancellation(const std::string& folder, const std::string& key,
                         const std::string& signedEvent, const std::string& reply);

}  // namespace velta::fiscalkit
