#pragma once

// What the NF-e and NFC-e components share of the NF-e 4.00 services: the
// situation query of one key, the cancellation event (110111) with its
// signature, the recipient's manifest events (210200, 210210, 210220,
// 210240) and the file of a registered cancellation.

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

// The recipient's manifest of an NF-e addressed to it (an evento element,
// not signed yet). kind: 1 confirmation of the operation (210200), 2
// awareness (210210), 3 unknown operation (210220), 4 operation not
// performed (210240); only the last carries the justification (15 to 255
// characters), as the layout asks. The key is checked for 44 digits and its
// check digit; the author is a CNPJ (14 digits) or a CPF (11). A date-time
// without its zone takes `zone` ("-03:00" when empty).
struct NfeRecipientManifest {
    int kind = 1;
    std::string key;
    std::string author;
    std::string justification;
    std::string dateTime;
    int sequence = 1;
    std::string zone;
    std::string organ = "91";
};
std::string NfeManifestEvent(const NfeRecipientManifest& m, int ambiente);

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
