/*
 * Opens the company's PKCS#12 file, keeps its private key and certificate, and works out whose tax
 * number the certificate carries. The constructor does all the reading, so a Certificate that
 * exists has both parts, and its checks and encodings work from them without going back to the
 * file. The lookups of the number are free functions on an X509, which lets CertificateHolder
 * apply them to a certificate taken from someone else's signature.
 */
#include "platform/fiscalkit/Certificate.h"

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/rtl/Base64.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"

namespace velta::fiscalkit {

// Compares against '0' and '9' directly, so the result does not depend on the locale. A text
// without digits gives an empty string.
std::string Digits(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

namespace {

// The text of ICP-Brasil's otherName `oid` in the subject's alternative
// names; empty when it has none.
std::string OtherName(X509* cert, const char* oidText) {
    std::string text;
    // The decoded list is a new allocation owned here, and so is the object identifier below; both
    // are freed after the text has been copied out.
    auto* names =
        static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(cert, NID_subject_alt_name, nullptr, nullptr));
    if (!names)
        return text;
    ASN1_OBJECT* oid = OBJ_txt2obj(oidText, 1);
    // Stops at the first matching entry that yields text; an entry of another type or identifier
    // is passed over.
    for (int i = 0; i < sk_GENERAL_NAME_num(names) && text.empty(); ++i) {
        GENERAL_NAME* name = sk_GENERAL_NAME_value(names, i);
        if (name->type != GEN_OTHERNAME || OBJ_cmp(name->d.otherName->type_id, oid) != 0)
            continue;
        const ASN1_TYPE* value = name->d.otherName->value;
        // Issuers encode the value in different string types, so four are accepted; another type
        // leaves the text empty.
        if (value->type == V_ASN1_UTF8STRING || value->type == V_ASN1_OCTET_STRING ||
            value->type == V_ASN1_PRINTABLESTRING || value->type == V_ASN1_IA5STRING) {
            const ASN1_STRING* s = value->value.asn1_string;
            text = std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(s)),
                               static_cast<std::size_t>(ASN1_STRING_length(s)));
        }
    }
    ASN1_OBJECT_free(oid);
    GENERAL_NAMES_free(names);
    return text;
}

std::string OtherNameCnpj(X509* cert) {
    return Digits(OtherName(cert, "2.16.76.1.3.3"));
}

// The digits after the last ":" of the common name.
std::string CommonNameNumber(X509* cert) {
    // The search starts at -1, before the first entry, and a negative result means there is no
    // common name.
    const int at = X509_NAME_get_index_by_NID(X509_get_subject_name(cert), NID_commonName, -1);
    if (at < 0)
        return {};
    const ASN1_STRING* cn =
        X509_NAME_ENTRY_get_data(X509_NAME_get_entry(X509_get_subject_name(cert), at));
    const std::string text(reinterpret_cast<const char*>(ASN1_STRING_get0_data(cn)),
                           static_cast<std::size_t>(ASN1_STRING_length(cn)));
    // The last colon counts: "ACME: SUL:12345678000195" gives 12345678000195. Without a colon
    // there is no number, even if the name has digits.
    const std::size_t colon = text.rfind(':');
    return colon == std::string::npos ? std::string() : Digits(text.substr(colon + 1));
}

}  // namespace

Certificate::Certificate(const std::string& path, const std::string& password) : path_(path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw rtl::Exception("Certificado digital não encontrado: " + path);
    std::stringstream data;
    data << in.rdbuf();
    const std::string bytes = data.str();
    // The BIO reads straight from the string's memory without copying, so bytes must outlive the
    // decoding.
    BIO* bio = BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size()));
    PKCS12* p12 = d2i_PKCS12_bio(bio, nullptr);
    BIO_free(bio);
    STACK_OF(X509)* chain = nullptr;
    // On success the key and certificate become this object's property and the destructor frees
    // them. The chain is not needed and is released at once.
    const bool ok = p12 && PKCS12_parse(p12, password.c_str(), &key_, &cert_, &chain) == 1;
    PKCS12_free(p12);
    if (chain)
        sk_X509_pop_free(chain, X509_free);
    if (!ok || !key_ || !cert_)
        throw rtl::Exception("Não foi possível abrir o certificado digital " + path +
                             ": senha incorreta ou arquivo que não é um certificado A1 (PKCS#12).");
    char buffer[512];
    X509_NAME_oneline(X509_get_subject_name(cert_), buffer, sizeof buffer);
    subject_ = buffer;
    // The ICP-Brasil field takes precedence; the common name is consulted only when that field
    // gives no digits.
    cnpj_ = OtherNameCnpj(cert_);
    if (cnpj_.empty())
        cnpj_ = CommonNameNumber(cert_);
}

Certificate::~Certificate() {
    EVP_PKEY_free(key_);
    X509_free(cert_);
}

// The certificate states its expiry in UTC, so timegm reads it as such before the conversion to
// local time. At UTC-3, 02:59:59 becomes 23:59:59 of the day before.
rtl::TDateTime Certificate::NotAfter() const {
    std::tm tm{};
    ASN1_TIME_to_tm(X509_get0_notAfter(cert_), &tm);
    const std::time_t utc = timegm(&tm);
    std::tm local{};
    localtime_r(&utc, &local);
    return rtl::EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec, 0);
}

// The comparison is strict: at the exact second of expiry the certificate still passes. Because
// NotAfter is local, now must be local too.
void Certificate::CheckNotExpired(rtl::TDateTime now) const {
    const rtl::TDateTime until = NotAfter();
    if (now > until)
        throw rtl::Exception("CERTIFICADO VENCIDO EM " +
                             rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", until) + ".");
}

// Only the first 8 digits are compared, the part shared by a company's head office and branches:
// 12345678000195 and 12345678000276 match. When either number is empty there is nothing to compare
// and the check passes.
void Certificate::CheckCnpj(const std::string& companyCnpj) const {
    const std::string company = Digits(companyCnpj);
    if (!company.empty() && !cnpj_.empty() && company.substr(0, 8) != cnpj_.substr(0, 8))
        throw rtl::Exception("O certificado digital " + path_ + " pertence ao CNPJ " + cnpj_ +
                             ", não ao emitente " + company + ".");
}

std::string CertificateHolder(std::string_view base64Der) {
    std::string text;
    // Signatures often break the base64 over several lines, so blanks are removed before decoding.
    for (char c : base64Der)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
            text += c;
    const std::optional<std::string> der = rtl::DecodeBase64(text);
    if (!der)
        return {};
    // d2i_X509 advances the pointer it is given, hence a separate variable.
    const auto* bytes = reinterpret_cast<const unsigned char*>(der->data());
    X509* cert = d2i_X509(nullptr, &bytes, static_cast<long>(der->size()));
    if (!cert)
        return {};
    std::string holder = OtherNameCnpj(cert);
    if (holder.empty()) {
        // e-CPF: the birth date (8 digits), then the CPF (11).
        const std::string pf = Digits(OtherName(cert, "2.16.76.1.3.1"));
        // 8 plus 11 digits make 19, the least that holds a whole CPF; a shorter value falls
        // through to the common name.
        if (pf.size() >= 19)
            holder = pf.substr(8, 11);
    }
    if (holder.empty())
        holder = CommonNameNumber(cert);
    X509_free(cert);
    return holder;
}

std::string Certificate::Base64Der() const {
    // With a null pointer i2d_X509 allocates the buffer itself, so it is copied and then freed
    // with OPENSSL_free.
    unsigned char* der = nullptr;
    const int length = i2d_X509(cert_, &der);
    std::string bytes(reinterpret_cast<const char*>(der), static_cast<std::size_t>(length));
    OPENSSL_free(der);
    return rtl::EncodeBase64(bytes);
}

}  // namespace velta::fiscalkit
