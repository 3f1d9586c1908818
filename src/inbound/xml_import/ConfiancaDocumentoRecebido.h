#pragma once

// What makes a received NF-e or CT-e one a fiscal office can book, checked
// by every import path (the import forms, the register's manual import, the
// SEFAZ download, the unattended CT-e import) once its schema and signature
// have passed (ConfereDocumentoRecebido):
// - the access key: 44 digits with its modulus-11 check digit, equal to the
//   information node's Id, and its state, year-month, issuer CNPJ/CPF,
//   model, series, number, emission type and numeric code equal to the
//   document's ide and emit;
// - the protocol: present, of the same key, its digVal the signature's
//   DigestValue, its status an authorisation (100, 150) and its environment
//   the document's;
// - the company is the NF-e's recipient (dest/CNPJ) or the CT-e's taker;
// - a homologation document (tpAmb 2) only in a company whose e-document
//   environment is homologation;
// - the signing certificate's holder shares the issuer's root CNPJ (first
//   eight digits; a CPF issuer signs with its own CPF);
// - the company has no inbound invoice of that key that is not cancelled.
// Each refusal raises Exception naming the key and the rule, before anything
// is written.

#include <string>

#include "inbound/xml_import/ConfereDocumentoRecebido.h"

namespace velta::inbound {

class TDocumentoXml;

// The receiving company as the checks need it.
struct TEmpresaRecebedora {
    double codigo = 0;
    std::string cnpj;  // digits
    // 1 production, 2 homologation: the company's NF-e parameters, else its
    // sales parameters; homologation when neither sets it.
    int ambiente = 2;
};

// Raises "Empresa <código> não cadastrada." when there is none.
TEmpresaRecebedora EmpresaRecebedora(double codigoEmpresa);

// The access key of the document (the digits of its information node's Id).
std::string ChaveDoId(const TDocumentoXml& documento, TTipoDocumentoRecebido tipo);

// The rules on the document and the company's data only (no database).
void ConfereConfiancaDocumento(const TDocumentoXml& documento, TTipoDocumentoRecebido tipo,
                               const TEmpresaRecebedora& empresa);

// One inbound invoice per key: raises the import's own words
// (TextoChaveCadastrada) when the company has one of `chave` not cancelled.
// Inside a transaction it is the save's check under the write lock
// (ConfereChaveNaGravacao).
void ConfereChaveNaoImportada(double codigoEmpresa, const std::string& chave);

// Everything above, the company read by its code: the one routine the
// import paths call before they store anything.
void ConfereDocumentoConfiavel(const TDocumentoXml& documento, TTipoDocumentoRecebido tipo,
                               double codigoEmpresa);

}  // namespace velta::inbound
