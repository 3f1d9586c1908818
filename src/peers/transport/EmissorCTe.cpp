#include "peers/transport/EmissorCTe.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Certificate.h"
#include "platform/fiscalkit/CteBuilder.h"
#include "platform/fiscalkit/Dacte.h"
#include "platform/fiscalkit/SyncDocument.h"
#include "platform/os/Folders.h"

namespace velta::peers {
namespace {

constexpr fiscalkit::SyncKind kCTe{"http://www.portalfiscal.inf.br/cte",
                                   "4.00",
                                   "CTe",
                                   "infCte",
                                   "retCTe",
                                   "protCTe",
                                   "chCTe",
                                   "cteProc",
                                   "-cte.xml",
                                   "procCTe_v4.00.xsd"};

std::string Zeros(long long valor, int largura) {
    char b[32];
    std::snprintf(b, sizeof b, "%0*lld", largura, valor);
    return b;
}

// The carrier's name: the certificate's common name before ":".
std::string NomeDe(const std::string& sujeito) {
    std::string nome = sujeito;
    if (const auto cn = nome.find("CN="); cn != std::string::npos)
        nome = nome.substr(cn + 3);
    if (const auto fim = nome.find_first_of(":,/"); fim != std::string::npos)
        nome = nome.substr(0, fim);
    return nome.empty() ? "TRANSPORTADORA DEMONSTRACAO" : nome.substr(0, 60);
}

// The kit's CT-e 4.00 of a road service in the layout 3.00: the same
// elements, the versions of the document and of its modal 3.00, and no CRT
// in the issuer (the layout 3.00 has none).
std::string EmLeiaute300(std::string cte) {
    for (const std::string atributo : {"versao=\"4.00\"", "versaoModal=\"4.00\""})
        for (auto p = cte.find(atributo); p != std::string::npos; p = cte.find(atributo, p))
            cte.replace(p + atributo.size() - 5, 4, "3.00");
    const auto emit = cte.find("<emit>");
    const auto crt = cte.find("<CRT>", emit);
    if (emit != std::string::npos && crt != std::string::npos && crt < cte.find("</emit>", emit))
        cte.erase(crt, cte.find("</CRT>", crt) + 6 - crt);
    return cte;
}

}  // namespace

EmissorCTe::EmissorCTe(const std::string& certificado, const std::string& senha,
                       const std::string& esquemas)
    : certificado_(std::make_unique<fiscalkit::Certificate>(certificado, senha)),
      builder_(std::make_unique<fiscalkit::CteBuilder>(
          fiscalkit::CteSchemaFolder(esquemas.empty() ? "" : esquemas + "/cte_v4_0"))) {}

EmissorCTe::~EmissorCTe() = default;

EmissorCTe::Emitido EmissorCTe::Emite(int numero, const std::string& remetente, Leiaute leiaute,
                                      const std::vector<std::string>& nfes) {
    const std::time_t agora = std::time(nullptr);
    std::tm tm{};
    localtime_r(&agora, &tm);
    char aamm[8], dh[40], dia[40];
    std::strftime(aamm, sizeof aamm, "%y%m", &tm);
    std::strftime(dh, sizeof dh, "%Y-%m-%dT%H:%M:%S-03:00", &tm);
    std::strftime(dia, sizeof dia, "%d/%m/%Y %H:%M:%S", &tm);
    const std::string cnpj = certificado_->Cnpj();
    const std::string cct = Zeros(10000000 + numero, 8);
    const std::string primeiros =
        "35" + std::string(aamm) + cnpj + "57" + "001" + Zeros(numero, 9) + "1" + cct;
    const std::string chave = primeiros + fiscalkit::AccessKeyDigit(primeiros);
    const std::string nome = NomeDe(certificado_->SubjectName());
    std::ostringstream tx2;
    tx2 << "Formato=tx2\nincluirCTe\nVERSAO_2=4.00\nID_3=CTe" << chave
        << "\nCUF_5=35\nCCT_6=" << cct
        << "\nCFOP_7=5353\nNATOP_8=PRESTACAO DE SERVICO DE TRANSPORTE\nMOD_10=57\n"
        << "SERIE_11=1\nNCT_12=" << numero << "\nDHEMI_13=" << dh
        << "\nTPIMP_14=1\nTPEMIS_15=1\nCDV_16=" << chave.back()
        << "\nTPAMB_17=2\nTPCTE_18=0\nPROCEMI_19=0\nVERPROC_20=MULTICTE 1.0\n"
           "CMUNENV_672=3550308\nXMUNENV_673=SAO PAULO\nUFENV_674=SP\nMODAL_25=01\n"
           "TPSERV_26=0\nCMUNINI_27=3550308\nXMUNINI_28=SAO PAULO\nUFINI_29=SP\n"
           "CMUNFIM_30=3106200\nXMUNFIM_31=BELO HORIZONTE\nUFFIM_32=MG\nRETIRA_33=1\n"
           "INDIETOMA_1406=1\nTOMA_36=0\nCNPJ_95="
        << cnpj << "\nIE_96=111222333444\nXNOME_97=" << nome
        << "\nXLGR_100=RODOVIA DOS BANDEIRANTES\nNRO_101=1000\nXBAIRRO_103=DISTRITO\n"
           "CMUN_104=3550308\nXMUN_105=SAO PAULO\nCEP_106=01001000\nUF_107=SP\nCRT_1573=3\n"
           "CNPJ_112="
        << remetente
        << "\nIE_114=111222333444\nXNOME_115=FRIGORIFICO VELTA LTDA\n"
           "XLGR_119=RUA DAS INDUSTRIAS\nNRO_120=100\nXBAIRRO_122=DISTRITO INDUSTRIAL\n"
           "CMUN_123=3550308\nXMUN_124=SAO PAULO\nCEP_125=01001000\nUF_126=SP\nCPAIS_127=1058\n"
           "XPAIS_128=BRASIL\nCNPJ_199=33000167000101\nIE_201=0623079040081\n"
           "XNOME_202=ACOUGUE CENTRAL ME\nXLGR_206=AVENIDA AFONSO PENA\nNRO_207=500\n"
           "XBAIRRO_209=CENTRO\nCMUN_210=3106200\nXMUN_211=BELO HORIZONTE\nCEP_212=30130001\n"
           "UF_213=MG\nCPAIS_214=1058\nXPAIS_215=BRASIL\nVTPREST_228=850.00\nVREC_229=850.00\n"
           "CST_609=00\nVBC_610=850.00\nPICMS_611=12.00\nVICMS_612=102.00\nVCARGA_671=25000.00\n"
           "PROPRED_271=CARNE BOVINA RESFRIADA\nVERSAOMODAL_636=4.00\nRNTRC_305=12345678\n"
           "salvarCTe\n";
    for (const std::string& nfe :
         nfes.empty() ? std::vector<std::string>{"35240511222333000181550010000001011100001016"}
                      : nfes)
        tx2 << "incluirInfNFe\nCHAVE_156=" << nfe << "\nsalvarInfNFe\n";
    tx2 << "incluirComp\nXNOME_231=FRETE PESO\nVCOMP_232=850.00\nsalvarComp\n"
           "incluirinfQ\nCUNID_274=01\nTPMED_275=PESO BRUTO\nQCARGA_276=12000.0000\n"
           "salvarinfQ\n";
    Emitido e;
    e.chave = chave;
    e.dataEmissao = dia;
    std::string documento = builder_->Convert(tx2.str());
    const std::string versao = leiaute == Leiaute::V300 ? "3.00" : "4.00";
    if (leiaute == Leiaute::V300)
        documento = EmLeiaute300(documento);
    // The service hands out the authorised CT-e: its process document with
    // the protocol of the authorisation.
    const std::string cte = fiscalkit::SignDocuments(documento, kCTe, *certificado_);
    const std::string semDeclaracao =
        cte.rfind("<?xml", 0) == 0 ? cte.substr(cte.find("?>") + 2) : cte;
    // The protocol's digVal is the signature's digest, as SEFAZ answers it.
    const std::size_t digest = semDeclaracao.find("<DigestValue>") + 13;
    const std::string digVal =
        semDeclaracao.substr(digest, semDeclaracao.find("</DigestValue>", digest) - digest);
    e.xml = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><cteProc xmlns=\"") + kCTe.ns +
            "\" versao=\"" + versao + "\">" + semDeclaracao + "<protCTe versao=\"" + versao +
            "\"><infProt><tpAmb>2</tpAmb><verAplic>MULTICTE-1.0</verAplic>"
            "<chCTe>" +
            chave + "</chCTe><dhRecbto>" + dh + "</dhRecbto><nProt>1" + Zeros(numero, 14) +
            "</nProt><digVal>" + digVal +
            "</digVal><cStat>100</cStat>"
            "<xMotivo>Autorizado o uso do CT-e</xMotivo></infProt></protCTe></cteProc>";
    const std::string pdf = os::TemporaryFolder() + "dacte-" + chave + ".pdf";
    fiscalkit::WriteDactePdf(e.xml, "", pdf);
    std::ifstream in(pdf, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    e.pdf = bytes.str();
    std::error_code ignorado;
    std::filesystem::remove(pdf, ignorado);
    return e;
}

std::string PdfSimples(const std::string& texto) {
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> marcas;
    const std::string fluxo = "BT /F1 12 Tf 72 720 Td (" + texto + ") Tj ET";
    const std::string objetos[] = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + std::to_string(fluxo.size()) + " >>\nstream\n" + fluxo + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    for (std::size_t i = 0; i < 5; ++i) {
        marcas.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 6\n0000000000 65535 f \n";
    for (std::size_t m : marcas) {
        char linha[24];
        std::snprintf(linha, sizeof linha, "%010zu 00000 n \n", m);
        pdf += linha;
    }
    pdf += "trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace velta::peers
