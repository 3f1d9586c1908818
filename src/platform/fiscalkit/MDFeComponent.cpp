// The MDF-e component: TX2 to MDF-e 3.00 XML, signature, the synchronous
// reception and the consult of MDF-e 3.00, the local answer of contingency
// and the distribution files of the authorised manifests.

#include <map>

#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Components.h"
#include "platform/fiscalkit/Compression.h"
#include "platform/fiscalkit/MdfeBuilder.h"
#include "platform/fiscalkit/SyncDocument.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/rtl/Exceptions.h"

namespace velta::fiscalkit {

namespace {

constexpr const char* kNs = "http://www.portalfiscal.inf.br/mdfe";

constexpr SyncKind kMdfe{kNs,        "3.00",   "MDFe",     "infMDFe",   "retMDFe",
                         "protMDFe", "chMDFe", "mdfeProc", "-mdfe.xml", "procMDFe_v3.00.xsd"};

}  // namespace

struct TspdMDFe::Impl {
    std::unique_ptr<MdfeBuilder> builder;
    std::string builderFolder;
    Distribution distribution;
    std::map<std::string, std::string> contingencia;  // key → signed MDFe kept in contingency

    const MdfeBuilder& Builder(const std::string& configured) {
        const std::string folder = MdfeSchemaFolder(configured);
        if (!builder || builderFolder != folder) {
            builder = std::make_unique<MdfeBuilder>(folder);
            builderFolder = folder;
        }
        return *builder;
    }
};

TspdMDFe::TspdMDFe() : TspdComponent("MDFe"), impl_(std::make_unique<Impl>()) {}

TspdMDFe::~TspdMDFe() = default;

std::string TspdMDFe::ConverterTx2ParaXml(const std::string& aTX2) {
    return impl_->Builder(DiretorioEsquemas).Convert(aTX2);
}

std::string TspdMDFe::AssinarMDFe(const std::string& aXML) {
    return SignDocuments(aXML, kMdfe, Certificado());
}

std::string TspdMDFe::EnviarMDFeSincrono(const std::string& aXML) {
    std::string key;
    const std::string mdfe = SyncDocument(aXML, kMdfe, key);
    const std::string pasta = WithSlash(DiretorioXmlDestinatario);
    if (ModoOperacao == TModoOperacaoMDFe::moContingencia) {
        // Offline contingency: the manifest travels and is sent once SEFAZ
        // answers again; it is kept here and in the distribution folder.
        impl_->contingencia[key] = mdfe;
        if (!pasta.empty())
            WriteTextFile(pasta + key + "-mdfe-contingencia.xml", mdfe);
        return LocalAnswer(kMdfe, Ambiente, key, "999 - MDFe REGISTRADA em contingencia");
    }
    impl_->distribution.Sent(key, mdfe);
    const std::string reply =
        Chamar(AutorizadorAtual(), "MDFeRecepcaoSinc", CompressMessage(mdfe), true);
    impl_->distribution.Write(reply, kMdfe, pasta, MdfeSchemaFolder(DiretorioEsquemas));
    return reply;
}

std::string TspdMDFe::ConsultarMDFe(const std::string& aChave) {
    if (!IsValidAccessKey(aChave))
        throw rtl::Exception("Chave de acesso inválida: " + aChave);
    const std::string reply =
        Chamar("MDFeConsulta", "<consSitMDFe xmlns=\"" + std::string(kNs) + "\" versao=\"3.00\">" +
                                   XmlTag("tpAmb", std::to_string(Ambiente)) +
                                   XmlTag("xServ", "CONSULTAR") + XmlTag("chMDFe", aChave) +
                                   "</consSitMDFe>");
    impl_->distribution.Write(reply, kMdfe, WithSlash(DiretorioXmlDestinatario),
                              MdfeSchemaFolder(DiretorioEsquemas));
    return reply;
}

std::string TspdMDFe::DocumentoContingencia(const std::string& aChave) const {
    const auto it = impl_->contingencia.find(aChave);
    return it == impl_->contingencia.end() ? std::string() : it->second;
}

}  // namespace velta::fiscalkit
