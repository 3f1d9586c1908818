// The checks that tie a received document to its key, its authorisation,
// the company and its issuer, and the one-invoice-per-key rule.

#include "inbound/xml_import/ConfiancaDocumentoRecebido.h"

#include "framework/global/CheckDigits.h"
#include "framework/global/DataBaseAccess.h"
#include "inbound/xml_import/ChaveAcessoGravacao.h"
#include "inbound/xml_import/LeitorXml.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/fiscalkit/Certificate.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace velta::inbound {

namespace {

// The element names in which the two document types differ. The checks below take them from here,
// so one body of code serves both.
struct Leiaute {
    const char* documento;  // "NFe"
    const char* info;       // "infNFe"
    const char* protocolo;  // "protNFe"
    const char* chave;      // "chNFe"
    const char* numero;     // "nNF"
    const char* codigo;     // "cNF"
};

const Leiaute kNFe{"NFe", "infNFe", "protNFe", "chNFe", "nNF", "cNF"};
const Leiaute kCTe{"CTe", "infCte", "protCTe", "chCTe", "nCT", "cCT"};

const Leiaute& DoTipo(TTipoDocumentoRecebido tipo) {
    return tipo == TTipoDocumentoRecebido::NFe ? kNFe : kCTe;
}

bool SoDigitos(const std::string& texto) {
    if (texto.empty())
        return false;
    for (char c : texto)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The digits left-padded with zeros to `tamanho` characters.
std::string Zeros(const std::string& texto, std::size_t tamanho) {
    // A text already longer than the width is returned whole, not cut, so that it differs from the
    // key's field instead of matching by its first characters. "12" to width 3 gives "012".
    return texto.size() >= tamanho ? texto : std::string(tamanho - texto.size(), '0') + texto;
}

// Base64 text may be broken over several lines in XML; without the blanks two digests compare by
// their characters alone.
std::string SemBrancos(const std::string& texto) {
    std::string s;
    for (char c : texto)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
            s += c;
    return s;
}

// Holds the key so that each message names its document. The call throws and never returns, which
// is why the checks have no return after a refusal.
class Recusa {
public:
    explicit Recusa(std::string chave) : chave_(std::move(chave)) {}
    [[noreturn]] void operator()(const std::string& regra) const {
        throw rtl::Exception("Documento de chave " + (chave_.empty() ? "(sem chave)" : chave_) +
                             " recusado: " + regra);
    }

private:
    std::string chave_;
};

// The issuer's CNPJ, else its CPF.
std::string Emitente(const TNoXml& info) {
    const std::string cnpj = info.Texto("emit/CNPJ");
    return cnpj.empty() ? info.Texto("emit/CPF") : cnpj;
}

// Proves that the key belongs to this document: its shape first, then its check digit, then each
// stretch of it against the element it was built from.
void ConfereChave(const std::string& chave, const TNoXml& info, const Leiaute& l,
                  const Recusa& recusa) {
    // Has to come first: the substr calls below count on exactly 44 characters.
    if (chave.size() != 44 || !SoDigitos(chave))
        recusa("a chave de acesso deve ter 44 dígitos.");
    if (DigitoModulo11(chave.substr(0, 43), 9, false) != chave.substr(43))
        recusa("chave de acesso com dígito verificador inválido.");
    const TNoXml ide = info.No("ide");
    std::string emissao = ide.Texto("dhEmi");
    if (emissao.empty())
        emissao = ide.Texto("dEmi");
    // Turns the issue date into the key's year and month: "2024-05-17" gives "24" and "05", so
    // "2405". A text shorter than seven characters is kept as it is, since substr could start past
    // its end, and goes on to the comparison.
    const std::string anoMes =
        emissao.size() >= 7 ? emissao.substr(2, 2) + emissao.substr(5, 2) : emissao;
    // A stretch of the key, by zero-based start and length, with the document's value already in
    // the form the key uses.
    struct Campo {
        const char* nome;
        std::size_t inicio, tamanho;
        std::string documento;
    };
    // The stretches follow one another and cover the whole key: 2+4+14+2+3+9+1+8+1 = 44. Values
    // are padded to the key's width: series "1" becomes "001", number "1234" becomes "000001234",
    // and an issuer's 11-digit CPF gets three zeros in front to fill the 14 places.
    const Campo campos[] = {
        {"UF (cUF)", 0, 2, Zeros(ide.Texto("cUF"), 2)},
        {"ano e mês de emissão (dhEmi)", 2, 4, anoMes},
        {"CNPJ/CPF do emitente (emit)", 6, 14, Zeros(Emitente(info), 14)},
        {"modelo (mod)", 20, 2, Zeros(ide.Texto("mod"), 2)},
        {"série (serie)", 22, 3, Zeros(ide.Texto("serie"), 3)},
        {l.numero == std::string("nNF") ? "número (nNF)" : "número (nCT)", 25, 9,
         Zeros(ide.Texto(l.numero), 9)},
        {"tipo de emissão (tpEmis)", 34, 1, ide.Texto("tpEmis")},
        {l.codigo == std::string("cNF") ? "código numérico (cNF)" : "código numérico (cCT)", 35, 8,
         Zeros(ide.Texto(l.codigo), 8)},
        {"dígito verificador (cDV)", 43, 1, ide.Texto("cDV")},
    };
    for (const Campo& c : campos) {
        const std::string naChave = chave.substr(c.inicio, c.tamanho);
        if (naChave != c.documento)
            recusa("o campo " + std::string(c.nome) + " da chave (" + naChave +
                   ") difere do documento (" + c.documento + ").");
    }
}

// Ties the authorisation to this document by key, digest, situation and environment. An
// authorisation taken from another document fails on the key.
void ConfereProtocolo(const TNoXml& raiz, const std::string& chave, const TNoXml& info,
                      const Leiaute& l, const Recusa& recusa) {
    const TNoXml prot = raiz.No(std::string(l.protocolo) + "/infProt");
    if (!prot.Existe())
        recusa("o documento não traz o protocolo de autorização (" + std::string(l.protocolo) +
               ").");
    const std::string chaveProtocolo = prot.Texto(l.chave);
    if (chaveProtocolo != chave)
        recusa("o protocolo de autorização é da chave " + chaveProtocolo + ", não da chave " +
               "do documento.");
    // The digest ties the protocol to the signed content and not just to the key. Only the two
    // texts are compared here; that DigestValue fits the content is for the signature check in
    // ConfereDocumentoRecebido to establish.
    const std::string digest = SemBrancos(
        raiz.Texto(std::string(l.documento) + "/Signature/SignedInfo/Reference/DigestValue"));
    const std::string digVal = SemBrancos(prot.Texto("digVal"));
    if (digVal != digest)
        recusa("o digVal do protocolo (" + digVal + ") difere do DigestValue da assinatura (" +
               digest + ").");
    // Only these two situations count as authorisation of use. For any other, the message repeats
    // the protocol's own reason, xMotivo.
    const std::string cStat = prot.Texto("cStat");
    if (cStat != "100" && cStat != "150")
        recusa("o protocolo tem a situação " + cStat + " (" + prot.Texto("xMotivo") +
               "), que não é uma autorização de uso.");
    // Two missing values would agree here; ConfereAmbiente, which runs next, then refuses an
    // environment other than 1 or 2.
    const std::string ambiente = info.Texto("ide/tpAmb");
    if (prot.Texto("tpAmb") != ambiente)
        recusa("o protocolo é do ambiente " + prot.Texto("tpAmb") + " e o documento do ambiente " +
               ambiente + " (tpAmb).");
}

void ConfereAmbiente(const TNoXml& info, const TEmpresaRecebedora& empresa, const Recusa& recusa) {
    const std::string ambiente = info.Texto("ide/tpAmb");
    if (ambiente != "1" && ambiente != "2")
        recusa("ambiente (tpAmb) \"" + ambiente + "\" desconhecido.");
    // The rule works one way only: a test document needs a company whose environment is 2, while a
    // document of environment 1 is accepted whatever the company's is.
    if (ambiente == "2" && empresa.ambiente != 2)
        recusa(
            "documento emitido em homologação (tpAmb 2), sem valor fiscal, numa empresa em "
            "produção.");
}

// What a party of the document is, for a message.
std::string Parte(const TNoXml& parte) {
    if (!parte.Existe())
        return "ninguém";
    if (const std::string cnpj = parte.Texto("CNPJ"); !cnpj.empty())
        return "o CNPJ " + cnpj;
    if (const std::string cpf = parte.Texto("CPF"); !cpf.empty())
        return "o CPF " + cpf;
    // Tested by presence and not by text, so a foreigner with an empty identification is still
    // described as one.
    if (parte.No("idEstrangeiro").Existe())
        return "um estrangeiro (" + parte.Texto("idEstrangeiro") + ")";
    return "ninguém";
}

void ConfereDestinatario(const TNoXml& info, TTipoDocumentoRecebido tipo,
                         const TEmpresaRecebedora& empresa, const Recusa& recusa) {
    // Ends in recusa and so never returns; the plain return in the NF-e branch is reached only
    // when the recipient matches.
    const auto tomador = [&](const std::string& quem) {
        recusa("Tomador diferente da empresa selecionada: " + quem + ", a empresa é o CNPJ " +
               (empresa.cnpj.empty() ? std::string("(nenhum)") : empresa.cnpj) + ".");
    };
    if (tipo == TTipoDocumentoRecebido::NFe) {
        const TNoXml dest = info.No("dest");
        const std::string cnpj = dest.Texto("CNPJ");
        // The empty test matters: a recipient identified by CPF has no CNPJ, and would otherwise
        // equal a company without one. The whole CNPJ is compared, so a document addressed to
        // another branch of the same company is refused.
        if (empresa.cnpj.empty() || cnpj != empresa.cnpj)
            tomador("o destinatário é " + Parte(dest));
        return;
    }
    // The CT-e's taker: toma3 (toma03 in the oldest layout) names the party
    // by its code; toma4 carries its own, and the sender counts as the
    // manual import reads such a CT-e.
    const TNoXml ide = info.No("ide");
    TNoXml toma = ide.No("toma3");
    if (!toma.Existe())
        toma = ide.No("toma03");
    std::vector<TNoXml> partes;
    if (toma.Existe()) {
        const std::string codigo = toma.Texto("toma");
        // The code picks the party element to read. An unknown code gives no name, leaves the list
        // empty and ends in the message that the CT-e does not indicate its taker.
        const char* nome = codigo == "0"   ? "rem"
                           : codigo == "1" ? "exped"
                           : codigo == "2" ? "receb"
                           : codigo == "3" ? "dest"
                                           : nullptr;
        if (nome != nullptr)
            partes.push_back(info.No(nome));
    } else if (ide.No("toma4").Existe()) {
        // The order counts: the refusal names the first entry, so toma4's own party is reported
        // and not the sender.
        partes.push_back(ide.No("toma4"));
        partes.push_back(info.No("rem"));
    }
    // One match among the candidates is enough. A company without a CNPJ matches none of them.
    for (const TNoXml& p : partes)
        if (!empresa.cnpj.empty() && p.Texto("CNPJ") == empresa.cnpj)
            return;
    tomador(partes.empty() ? std::string("o CT-e não indica o tomador")
                           : "o tomador é " + Parte(partes.front()));
}

// Checks who signed, not whether the signature verifies: the certificate's holder must be the
// issuer.
void ConfereAssinante(const TNoXml& raiz, const TNoXml& info, const Leiaute& l,
                      const Recusa& recusa) {
    const std::string certificado =
        raiz.Texto(std::string(l.documento) + "/Signature/KeyInfo/X509Data/X509Certificate");
    const std::string titular = fiscalkit::CertificateHolder(certificado);
    const std::string emitente = Emitente(info);
    // For a CNPJ only the first eight digits, the company's root, must agree, so a head office's
    // certificate may sign for a branch. The size test on the holder keeps an 11-digit CPF from
    // passing on its first eight digits. A CPF issuer must match in full, and a document without
    // an issuer is refused.
    const bool confere = emitente.size() == 14
                             ? titular.size() == 14 && titular.substr(0, 8) == emitente.substr(0, 8)
                             : !emitente.empty() && titular == emitente;
    if (!confere)
        recusa("o documento foi assinado pelo certificado de " +
               (titular.empty() ? std::string("titular desconhecido") : titular) +
               ", não pelo emitente " + emitente + ".");
}

}  // namespace

TEmpresaRecebedora EmpresaRecebedora(double codigoEmpresa) {
    db::Params p;
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(codigoEmpresa);
    // MAX gives one row even when a company has no parameters, with a null value, and NVL then
    // turns from the VELTA_NFE parameters to those of VELTA_VEN. If both are null, the environment
    // is set to 2 below.
    const auto r = framework::FirstRow(
        framework::SqlLines(
            {"SELECT /*PRG# 1753*/ VELTA.SO_NUMERO(E.CGC) CNPJ,",
             "       NVL((SELECT MAX(N.IDENTIFICACAO_AMBIENTE_NFE) FROM VELTA_NFE.PARAMETROS N",
             "             WHERE N.CODIGO_EMPRESA = E.CODIGO_EMPRESA),",
             "           (SELECT MAX(V.IDENTIFICACAO_AMBIENTE_NFE) FROM VELTA_VEN.PARAMETROS V",
             "             WHERE V.CODIGO_EMPRESA = E.CODIGO_EMPRESA)) AMBIENTE",
             "  FROM VELTA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA"}),
        p);
    if (!r)
        throw rtl::Exception("Empresa " + rtl::FloatToStr(codigoEmpresa) + " não cadastrada.");
    TEmpresaRecebedora e;
    e.codigo = codigoEmpresa;
    e.cnpj = rtl::VarToStr(r->Field("CNPJ"));
    const rtl::Variant ambiente = r->Field("AMBIENTE");
    e.ambiente = ambiente.IsNull() ? 2 : static_cast<int>(ambiente.AsFloat());
    return e;
}

std::string ChaveDoId(const TDocumentoXml& documento, TTipoDocumentoRecebido tipo) {
    const Leiaute& l = DoTipo(tipo);
    const std::string id =
        documento.Raiz().No(std::string(l.documento) + "/" + l.info).Atributo("Id");
    // Both prefixes have three letters, hence substr(3). An Id without the prefix comes back
    // unchanged, so that a refusal can show what the document carried.
    return id.rfind(l.documento, 0) == 0 ? id.substr(3) : id;
}

// Runs from the document inwards to the parties and stops at the first refusal. Everything is read
// from the document and from `empresa`, with no query of its own.
void ConfereConfiancaDocumento(const TDocumentoXml& documento, TTipoDocumentoRecebido tipo,
                               const TEmpresaRecebedora& empresa) {
    const Leiaute& l = DoTipo(tipo);
    const TNoXml raiz = documento.Raiz();
    const TNoXml info = raiz.No(std::string(l.documento) + "/" + l.info);
    const std::string chave = ChaveDoId(documento, tipo);
    const Recusa recusa(chave);
    // ChaveDoId also accepts an Id without its prefix, so the Id is rebuilt and compared: a bare
    // key or a missing Id fails here. The key checks that follow can then rely on the prefix
    // having been there.
    if (info.Atributo("Id") != l.documento + chave)
        recusa("o Id do " + std::string(l.info) + " deve ser \"" + l.documento +
               "\" seguido da chave de acesso.");
    ConfereChave(chave, info, l, recusa);
    ConfereProtocolo(raiz, chave, info, l, recusa);
    ConfereAmbiente(info, empresa, recusa);
    ConfereDestinatario(info, tipo, empresa, recusa);
    ConfereAssinante(raiz, info, l, recusa);
}

// Inside a transaction the check takes the table lock and its answer holds until the transaction
// ends. Outside one it is a plain lookup that gives an early warning, and another workstation may
// still save the same key afterwards; the save therefore has to call it again within its
// transaction.
void ConfereChaveNaoImportada(double codigoEmpresa, const std::string& chave) {
    db::Database& base = framework::DataBase();
    if (base.InTransaction()) {
        ConfereChaveNaGravacao(base, codigoEmpresa, chave);
        return;
    }
    if (const std::optional<TNotaDaChave> nota = NotaEntradaDaChave(base, codigoEmpresa, chave))
        throw rtl::Exception(TextoChaveCadastrada(*nota, chave));
}

// The company is read first, so an unregistered one is reported before the document is examined.
// The duplicate lookup comes last, when the key is known to be well formed and to match the
// document.
void ConfereDocumentoConfiavel(const TDocumentoXml& documento, TTipoDocumentoRecebido tipo,
                               double codigoEmpresa) {
    ConfereConfiancaDocumento(documento, tipo, EmpresaRecebedora(codigoEmpresa));
    ConfereChaveNaoImportada(codigoEmpresa, ChaveDoId(documento, tipo));
}

}  // namespace velta::inbound
