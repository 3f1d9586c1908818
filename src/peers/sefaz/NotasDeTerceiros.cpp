#include "peers/sefaz/NotasDeTerceiros.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "peers/sefaz/SefazSimulator.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Components.h"
#include "platform/fiscalkit/XmlText.h"

namespace velta::peers {

namespace {

std::string Zeros(const std::string& s, std::size_t n) {
    return s.size() >= n ? s : std::string(n - s.size(), '0') + s;
}

std::string Valor(long long centavos) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld.%02lld", centavos / 100, centavos % 100);
    return buffer;
}

std::string Entre(const std::string& text, const std::string& tag) {
    const auto a = text.find("<" + tag + ">");
    const auto b = text.find("</" + tag + ">", a);
    return a == std::string::npos || b == std::string::npos
               ? std::string()
               : text.substr(a + tag.size() + 2, b - a - tag.size() - 2);
}

// The date `dias` days after the date of `dhEmi` ("YYYY-MM-DD…").
std::string DiasDepois(const std::string& dhEmi, int dias) {
    using namespace std::chrono;
    const year_month_day dia{
        sys_days{year_month_day{year{std::stoi(dhEmi.substr(0, 4))},
                                month{unsigned(std::stoi(dhEmi.substr(5, 2)))},
                                day{unsigned(std::stoi(dhEmi.substr(8, 2)))}}} +
        days{dias}};
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", int(dia.year()), unsigned(dia.month()),
                  unsigned(dia.day()));
    return buffer;
}

std::string Quantidade(double q) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", q);
    return buffer;
}

}  // namespace

std::string EmiteNotaDeTerceiro(SefazSimulator& sefaz, const std::string& schemasFolder,
                                const NotaDeTerceiro& n) {
    const std::string dhEmi = n.dhEmi.empty() ? HoraSefaz() : n.dhEmi;
    const std::string numero = std::to_string(n.numero);
    const std::string cNF = "3" + Zeros(numero, 7);
    std::string chave = "35" + dhEmi.substr(2, 2) + dhEmi.substr(5, 2) + n.emitenteCnpj + "55" +
                        "001" + Zeros(numero, 9) + "1" + cNF;
    chave += fiscalkit::AccessKeyDigit(chave);
    const long long total = n.valor.Cents();
    std::vector<ItemDeTerceiro> itens = n.itens.empty() ? std::vector<ItemDeTerceiro>(1) : n.itens;
    // An item without a value takes what the others leave of the note's.
    long long outros = 0;
    for (const ItemDeTerceiro& i : itens)
        outros += i.valor.Cents();
    long long somaIcms = 0, somaPis = 0, somaCofins = 0, somaProd = 0;
    std::string linhasItens;
    int nItem = 0;
    for (const ItemDeTerceiro& i : itens) {
        const long long v = i.valor > rtl::Currency() ? i.valor.Cents() : total - outros;
        const long long icms = (v * 12 + 50) / 100;
        const long long pis = (v * 165 + 5000) / 10000;
        const long long cofins = (v * 76 + 500) / 1000;
        somaProd += v;
        somaIcms += icms;
        somaPis += pis;
        somaCofins += cofins;
        const std::string vItem = Valor(v);
        char unitario[32];
        std::snprintf(unitario, sizeof unitario, "%.4f", v / 100.0 / i.quantidade);
        linhasItens +=
            "INCLUIRITEM\nnItem_H02=" + std::to_string(++nItem) + "\ncProd_I02=" + i.codigo +
            "\ncEAN_I03=SEM GTIN\nxProd_I04=" + i.descricao + "\nNCM_I05=" + i.ncm +
            "\nCFOP_I08=5101\nuCom_I09=" + i.unidade + "\nqCom_I10=" + Quantidade(i.quantidade) +
            "\nvUnCom_I10a=" + unitario + "\nvProd_I11=" + vItem +
            "\ncEANTrib_I12=SEM GTIN\nuTrib_I13=" + i.unidade +
            "\nqTrib_I14=" + Quantidade(i.quantidade) + "\nvUnTrib_I14a=" + unitario +
            "\nindTot_I17b=1\norig_N11=0\nCST_N12=00\nmodBC_N13=3\nvBC_N15=" + vItem +
            "\npICMS_N16=12.0000\nvICMS_N17=" + Valor(icms) + "\nCST_Q06=01\nvBC_Q07=" + vItem +
            "\npPis_Q08=1.6500\nvPIS_Q09=" + Valor(pis) + "\nCST_S06=01\nvBC_S07=" + vItem +
            "\npcofins_S08=7.6000\nvcofins_S11=" + Valor(cofins) + "\nvTotTrib_M02=0\nSALVARITEM\n";
    }
    if (somaProd != total || somaProd <= 0)
        throw std::invalid_argument("NF-e " + numero + ": os itens somam " + Valor(somaProd) +
                                    ", não o valor da nota, " + Valor(total));
    const std::string vProd = Valor(total);
    const std::string vICMS = Valor(somaIcms);
    const std::string vPIS = Valor(somaPis);
    const std::string vCOFINS = Valor(somaCofins);
    // The bill and its duplicates (cobr/fat, cobr/dup).
    std::string cobranca;
    if (n.parcelas > 0) {
        cobranca = "INCLUIRCOBRANCA\nnFat_Y03=" + numero + "\nvOrig_Y04=" + vProd +
                   "\nvDesc_Y05=0.00\nvLiq_Y06=" + vProd + "\nSALVARCOBRANCA\n";
        const long long parcela = total / n.parcelas;
        for (int p = 1; p <= n.parcelas; ++p)
            cobranca += "INCLUIRCOBRANCA\nnDup_Y08=" + Zeros(std::to_string(p), 3) +
                        "\ndVenc_Y09=" + DiasDepois(dhEmi, p * n.prazoDias) + "\nvDup_Y10=" +
                        Valor(p < n.parcelas ? parcela : total - parcela * (n.parcelas - 1)) +
                        "\nSALVARCOBRANCA\n";
    }
    const std::string tx2 =
        "Formato=tx2\nNumLote=" + numero + "\nINCLUIR\nversao_A02=4.00\nID_A03=NFe" + chave +
        "\ncUF_B02=35\ncNF_B03=" + cNF +
        "\nnatOp_B04=VENDA DE MERCADORIA\nmod_B06=55\nserie_B07=1\nnNF_B08=" + numero +
        "\ndhEmi_B09=" + dhEmi + "\ndhSaiEnt_B10=" + dhEmi +
        "\ntpNF_B11=1\nidDest_B11a=1\ncMunFG_B12=3550308\ntpImp_B21=1\ntpEmis_B22=1\ncDV_B23=" +
        chave.substr(43) +
        "\ntpAmb_B24=2\nfinNFe_B25=1\nindFinal_B25a=0\nindPres_B25b=9\nprocEmi_B26=0\n"
        "verProc_B27=VELTA 1.0\nCNPJ_C02=" +
        n.emitenteCnpj + "\nxNome_C03=" + n.emitenteNome +
        "\nxLgr_C06=RUA DAS INDUSTRIAS\nnro_C07=100\nxBairro_C09=CENTRO\ncMun_C10=3550308\n"
        "xMun_C11=SAO PAULO\nUF_C12=SP\nCEP_C13=01001000\ncPais_C14=1058\nxPais_C15=BRASIL\n"
        "IE_C17=110042490114\nCRT_C21=3\nCNPJ_E02=" +
        n.destinatarioCnpj +
        "\nxNome_E04=NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL\n"
        "xLgr_E06=AV PAULISTA\nnro_E07=1000\nxBairro_E09=BELA VISTA\ncMun_E10=3550308\n"
        "xMun_E11=SAO PAULO\nUF_E12=SP\nCEP_E13=01310100\ncPais_E14=1058\nxPais_E15=BRASIL\n"
        "indIEDest_E16a=9\nvBC_W03=" +
        vProd + "\nvICMS_W04=" + vICMS +
        "\nvICMSDeson_W04a=0\nvFCP_W04H=0\nvBCST_W05=0\nvST_W06=0\nvFCPST_W06A=0\n"
        "vFCPSRRet_W06B=0\nvProd_W07=" +
        vProd +
        "\nvFrete_W08=0\nvSeg_W09=0\nvDesc_W10=0\nvII_W11=0\nvIPI_W12=0\nvIPIDevol_W12a=0\n"
        "vPIS_W13=" +
        vPIS + "\nvCOFINS_W14=" + vCOFINS + "\nvOutro_W15=0\nvNF_W16=" + vProd +
        "\nmodFrete_X02=9\n" + linhasItens + cobranca + "INCLUIRPARTE=YA\n" +
        (n.parcelas > 0 ? "indPag_YA01b=1\n" : "") + "tPag_YA02=15\nvPag_YA03=" + vProd +
        "\nSALVARPARTE=YA\nSALVAR\n";

    fiscalkit::TspdNFe nfe;
    nfe.DiretorioEsquemas = schemasFolder + "/nfe_v4_0";
    nfe.CNPJ = n.emitenteCnpj;
    nfe.UF = "SP";
    nfe.CaminhoCertificado = n.certificado;
    nfe.SetSenhaCertificado(n.senhaCertificado);
    const std::string emitente = n.emitenteCnpj;
    nfe.SetTransport([&sefaz, emitente](const fiscalkit::ServiceRequest& r) {
        return sefaz.Handle(r.authoriser, r.service, r.body, emitente);
    });
    const std::string enviado =
        nfe.EnviarNF(numero, nfe.AssinarNota(nfe.ConverterLoteParaXml(tx2)), false);
    const std::string recibo = nfe.ConsultarRecibo(Entre(enviado, "nRec"));
    const std::string protocolo = recibo.substr(std::min(recibo.find("<protNFe"), recibo.size()));
    if (Entre(protocolo, "cStat") != "100")
        throw std::runtime_error("NF-e " + chave + " não autorizada: " + Entre(protocolo, "cStat") +
                                 " " + Entre(protocolo, "xMotivo"));
    if (n.cancelada) {
        const std::string evento = nfe.CancelarNFeEvento(
            chave, Entre(protocolo, "nProt"), "Cancelamento por erro na emissao da nota",
            HoraSefaz().substr(0, 19), 1, "-03:00", numero);
        if (Entre(evento.substr(std::min(evento.find("<retEvento"), evento.size())), "cStat") !=
            "135")
            throw std::runtime_error("Cancelamento da NF-e " + chave + " recusado: " + evento);
    }
    return chave;
}

}  // namespace velta::peers
