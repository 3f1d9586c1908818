#include "database/demo/DemoNfeXml.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Certificate.h"
#include "platform/fiscalkit/Components.h"
#include "platform/fiscalkit/KitConfig.h"
#include "platform/fiscalkit/NfeBuilder.h"
#include "platform/fiscalkit/SchemaValidator.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"

namespace velta::database::demo {

namespace {

using fiscalkit::Digits;
using fiscalkit::XmlTag;

constexpr const char* kNs = "http://www.portalfiscal.inf.br/nfe";

struct Nota {
    long long id = 0;
    std::string chave, protocolo, emissao, autorizacao;
    long long empresa = 0, pedido = 0, cliente = 0;
    rtl::Currency total;  // the note's total; 0 when it has none
};

struct Endereco {
    std::string nome, fantasia, documento, ie, logradouro, numero, bairro, cidade, uf, cep, fone;
    std::string regime;
};

struct Item {
    std::string codigo, descricao, unidade, ncm;
    double quantidade = 0, unitario = 0;
};

std::string Text(const db::Statement& s, int column) {
    return s.IsNull(column) ? std::string() : std::string(s.AsText(column));
}

std::vector<std::vector<std::string>> Rows(db::Database& database, const std::string& sql,
                                           const db::Params& params) {
    db::Statement s = database.Prepare(sql);
    s.Bind(params);
    std::vector<std::vector<std::string>> rows;
    while (s.Step()) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int c = 0; c < s.ColumnCount(); ++c)
            row.push_back(Text(s, c));
    }
    s.Reset();
    return rows;
}

db::Params One(const std::string& name, long long value) {
    db::Params p;
    p.CreateParam(name).SetAsInteger(value);
    return p;
}

std::string Money(long long cents) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", cents / 100, cents % 100);
    return text;
}

std::string Decimal(double value, int places) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    return text;
}

// The first of the texts that is not empty.
std::string Either(const std::string& a, const std::string& b) {
    return a.empty() ? b : a;
}

// A company's name and address; a branch without its own address is given
// the head office's (the first company that has one).
Endereco Emitente(db::Database& database, long long empresa) {
    const std::string campos =
        "SELECT RAZAO_SOCIAL, NOME_FANTASIA, CGC, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, BAIRRO, "
        "CIDADE, UF, CEP, TELEFONE, REGIME_TRIBUTARIO FROM VELTA_FIS.EMPRESA ";
    const auto proprio =
        Rows(database, campos + "WHERE CODIGO_EMPRESA = :EMPRESA", One("EMPRESA", empresa));
    const auto matriz =
        Rows(database, campos + "WHERE ENDERECO IS NOT NULL ORDER BY CODIGO_EMPRESA", db::Params());
    std::vector<std::string> f(12);
    for (std::size_t i = 0; i < f.size(); ++i)
        f[i] = Either(proprio.empty() ? "" : proprio[0][i], matriz.empty() ? "" : matriz[0][i]);
    Endereco e{f[0], f[1], Digits(f[2]), Digits(f[3]), f[4],          f[5],
               f[6], f[7], f[8],         Digits(f[9]), Digits(f[10]), f[11]};
    return e;
}

Endereco Cliente(db::Database& database, long long cliente) {
    const auto r = Rows(database,
                        "SELECT RAZAO_SOCIAL, CGC, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, BAIRRO, "
                        "CIDADE, UF, CEP, TELEFONE FROM VELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = "
                        ":CLIENTE",
                        One("CLIENTE", cliente));
    if (r.empty())
        return {};
    const auto& f = r[0];
    return {f[0], {},   Digits(f[1]), Digits(f[2]), f[3],         f[4],
            f[5], f[6], f[7],         Digits(f[8]), Digits(f[9]), {}};
}

// The IBGE code of a town of the state (the state's first town when the
// name is not found).
std::string Municipio(db::Database& database, const std::string& cidade, const std::string& uf) {
    db::Params p;
    p.CreateParam("CIDADE").SetAsString(cidade);
    p.CreateParam("UF").SetAsString(uf);
    const auto r = Rows(database,
                        "SELECT CODIGO_MUNICIPIO_IBGE FROM VELTA_FIN.CIDADE WHERE UF = :UF AND "
                        "CODIGO_MUNICIPIO_IBGE IS NOT NULL ORDER BY CASE WHEN UPPER(DESCRICAO) = "
                        "UPPER(:CIDADE) THEN 0 ELSE 1 END, CODIGO_MUNICIPIO_IBGE",
                        p);
    return r.empty() ? std::string() : Digits(r[0][0]);
}

std::vector<Item> Itens(db::Database& database, long long pedido) {
    std::vector<Item> itens;
    for (const auto& f :
         Rows(database,
              "SELECT P.SEQUENCIAL_PRODUTO, P.DESCRICAO, P.UNIDADE, CF.CODIGO_NCM, "
              "IP.QUANTIDADE_FATURAR, IP.VALOR_UNITARIO FROM VELTA_VEN.ITEM_PEDIDO IP JOIN "
              "VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO LEFT JOIN "
              "VELTA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = "
              "P.ID_CLASSIFICACAO_FISCAL WHERE IP.SEQUENCIAL_PEDIDO = :PEDIDO AND "
              "NVL(IP.QUANTIDADE_FATURAR, 0) > 0 ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO",
              One("PEDIDO", pedido))) {
        Item i;
        i.codigo = f[0];
        i.descricao = f[1];
        i.unidade = Either(f[2], "KG");
        i.ncm = Digits(f[3]).size() == 8 ? Digits(f[3]) : "00";
        i.quantidade = std::stod(f[4]);
        i.unitario = f[5].empty() ? 0 : std::stod(f[5]);
        itens.push_back(i);
    }
    return itens;
}

void Campo(std::string& tx2, const std::string& nome, const std::string& valor) {
    if (!valor.empty())
        tx2 += nome + "=" + valor + "\n";
}

// The address of the issuer (group C) or of the recipient (group E): both
// groups number their fields alike.
void CamposEndereco(std::string& t, char grupo, const Endereco& e, const std::string& municipio) {
    const std::string g(1, grupo);
    Campo(t, "xLgr_" + g + "06", e.logradouro);
    Campo(t, "nro_" + g + "07", e.numero);
    Campo(t, "xBairro_" + g + "09", e.bairro);
    Campo(t, "cMun_" + g + "10", municipio);
    Campo(t, "xMun_" + g + "11", e.cidade);
    Campo(t, "UF_" + g + "12", e.uf);
    Campo(t, "CEP_" + g + "13", e.cep);
    Campo(t, "cPais_" + g + "14", "1058");
    Campo(t, "xPais_" + g + "15", "BRASIL");
}

// The TX2 of one note: its identity from its key, the company, the client,
// the order's items at the note's total (tax-exempt, as the demo's notes
// carry no tax figures).
std::string Tx2(db::Database& database, const Nota& n) {
    const fiscalkit::AccessKeyParts k = fiscalkit::SplitAccessKey(n.chave);
    const Endereco emit = Emitente(database, n.empresa);
    const Endereco dest = Cliente(database, n.cliente);
    std::vector<Item> itens = Itens(database, n.pedido);
    if (dest.documento.empty() || itens.empty())
        throw rtl::Exception("A NF-e " + n.chave +
                             " da demonstração não tem cliente ou itens para o seu XML.");
    // The items at the note's total: one unit price for the note, the last
    // item takes what rounding leaves.
    double quantidade = 0;
    long long soma = 0;
    for (const Item& i : itens) {
        quantidade += i.quantidade;
        soma += std::llround(i.quantidade * i.unitario * 100);
    }
    const long long total = n.total > rtl::Currency() ? n.total.Cents() : soma;
    std::string dia = n.emissao;
    if (dia.size() != 10 || dia.substr(2, 2) + dia.substr(5, 2) != k.AAMM)
        dia = "20" + k.AAMM.substr(0, 2) + "-" + k.AAMM.substr(2, 2) + "-01";
    const std::string dh = dia + "T08:00:00-03:00";
    const bool interna = emit.uf == dest.uf;
    const std::string municipioEmit = Municipio(database, emit.cidade, emit.uf);

    std::string t = "INCLUIR\n";
    Campo(t, "versao_A02", "4.00");
    Campo(t, "ID_A03", "NFe" + n.chave);
    Campo(t, "cUF_B02", k.cUF);
    Campo(t, "cNF_B03", k.cNF);
    Campo(t, "natOp_B04", "VENDA DE PRODUCAO DO ESTABELECIMENTO");
    Campo(t, "mod_B06", k.mod);
    Campo(t, "serie_B07", std::to_string(std::stoi(k.serie)));
    Campo(t, "nNF_B08", std::to_string(std::stoll(k.nNF)));
    Campo(t, "dhEmi_B09", dh);
    Campo(t, "dhSaiEnt_B10", dh);
    Campo(t, "tpNF_B11", "1");
    Campo(t, "idDest_B11a", interna ? "1" : "2");
    Campo(t, "cMunFG_B12", municipioEmit);
    Campo(t, "tpImp_B21", "1");
    Campo(t, "tpEmis_B22", k.tpEmis);
    Campo(t, "cDV_B23", k.cDV);
    Campo(t, "tpAmb_B24", "2");
    Campo(t, "finNFe_B25", "1");
    Campo(t, "indFinal_B25a", "0");
    Campo(t, "indPres_B25b", "9");
    Campo(t, "procEmi_B26", "0");
    Campo(t, "verProc_B27", "VELTA 1.0");
    Campo(t, "CNPJ_C02", k.documento);
    Campo(t, "xNome_C03", emit.nome);
    Campo(t, "xFant_C04", emit.fantasia);
    CamposEndereco(t, 'C', emit, municipioEmit);
    Campo(t, "fone_C16", emit.fone);
    Campo(t, "IE_C17", emit.ie);
    Campo(t, "CRT_C21", Either(emit.regime, "3"));
    Campo(t, dest.documento.size() == 11 ? "CPF_E03" : "CNPJ_E02", dest.documento);
    Campo(t, "xNome_E04", dest.nome);
    CamposEndereco(t, 'E', dest, Municipio(database, dest.cidade, dest.uf));
    Campo(t, "indIEDest_E16a", dest.ie.empty() ? "9" : "1");
    Campo(t, "IE_E17", dest.ie);
    for (const char* zero : {"vBC_W03", "vICMS_W04", "vICMSDeson_W04a", "vFCP_W04H", "vBCST_W05",
                             "vST_W06", "vFCPST_W06A", "vFCPSRRet_W06B"})
        Campo(t, zero, "0.00");
    Campo(t, "vProd_W07", Money(total));
    for (const char* zero : {"vFrete_W08", "vSeg_W09", "vDesc_W10", "vII_W11", "vIPI_W12",
                             "vIPIDevol_W12a", "vPIS_W13", "vCOFINS_W14", "vOutro_W15"})
        Campo(t, zero, "0.00");
    Campo(t, "vNF_W16", Money(total));
    Campo(t, "modFrete_X02", "9");
    long long restante = total;
    for (std::size_t i = 0; i < itens.size(); ++i) {
        const Item& item = itens[i];
        const double unitario = quantidade > 0 ? static_cast<double>(total) / 100 / quantidade : 0;
        const long long valor =
            i + 1 == itens.size() ? restante : std::llround(item.quantidade * unitario * 100);
        restante -= valor;
        t += "INCLUIRITEM\n";
        Campo(t, "nItem_H02", std::to_string(i + 1));
        Campo(t, "cProd_I02", item.codigo);
        Campo(t, "cEAN_I03", "SEM GTIN");
        Campo(t, "xProd_I04", item.descricao);
        Campo(t, "NCM_I05", item.ncm);
        Campo(t, "CFOP_I08", interna ? "5101" : "6101");
        Campo(t, "uCom_I09", item.unidade);
        Campo(t, "qCom_I10", Decimal(item.quantidade, 4));
        Campo(t, "vUnCom_I10a", Decimal(unitario, 10));
        Campo(t, "vProd_I11", Money(valor));
        Campo(t, "cEANTrib_I12", "SEM GTIN");
        Campo(t, "uTrib_I13", item.unidade);
        Campo(t, "qTrib_I14", Decimal(item.quantidade, 4));
        Campo(t, "vUnTrib_I14a", Decimal(unitario, 10));
        Campo(t, "indTot_I17b", "1");
        Campo(t, "orig_N11", "0");
        Campo(t, "CST_N12", "40");
        Campo(t, "CST_Q06", "07");
        Campo(t, "CST_S06", "07");
        t += "SALVARITEM\n";
    }
    t += "INCLUIRPARTE=YA\n";
    Campo(t, "tPag_YA02", "15");
    Campo(t, "vPag_YA03", Money(total));
    t += "SALVARPARTE=YA\nSALVAR\n";
    return t;
}

}  // namespace

void StoreAuthorisedNfeXml(db::Database& database, const DemoCertificate& certificate) {
    std::vector<Nota> notas;
    for (const auto& f :
         Rows(database,
              "SELECT NF.ID_NOTA_FISCAL, NF.CHAVE_ACESSO, NF.NUMERO_PROTOCOLO, "
              "TO_CHAR(NF.DATA_EMISSAO, 'YYYY-MM-DD'), "
              "TO_CHAR(NVL(NF.DATA_AUTORIZACAO, NF.DATA_EMISSAO + 0.35), 'YYYY-MM-DD HH24:MI:SS'), "
              "NF.CODIGO_EMPRESA, NS.SEQUENCIAL_PEDIDO, NS.CODIGO_CLIENTE, NS.VALOR_TOTAL FROM "
              "VELTA_NFE.NOTA_FISCAL NF JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = "
              "NF.ID_NOTA_FISCAL WHERE NF.SITUACAO = 'A' AND NVL(NF.MODELO, '55') = '55' AND "
              "NF.CHAVE_ACESSO IS NOT NULL ORDER BY NF.ID_NOTA_FISCAL",
              db::Params())) {
        if (!fiscalkit::IsValidAccessKey(f[1]) || f[6].empty() || f[7].empty())
            continue;
        Nota n;
        n.id = std::stoll(f[0]);
        n.chave = f[1];
        n.protocolo = f[2];
        n.emissao = f[3];
        n.autorizacao = f[4];
        n.empresa = std::stoll(f[5]);
        n.pedido = std::stoll(f[6]);
        n.cliente = std::stoll(f[7]);
        n.total = f[8].empty() ? rtl::Currency() : rtl::Currency::FromDouble(std::stod(f[8]));
        notas.push_back(n);
    }
    if (notas.empty())
        return;

    // One batch through the kit: converted, then signed.
    std::string lote = "Formato=tx2\n";
    for (const Nota& n : notas)
        lote += Tx2(database, n);
    fiscalkit::TspdNFe kit;
    kit.CaminhoCertificado = certificate.pkcs12;
    kit.SetSenhaCertificado(certificate.password);
    const std::vector<std::string> assinadas =
        fiscalkit::SplitElements(kit.AssinarNota(kit.ConverterLoteParaXml(lote)), "NFe");
    if (assinadas.size() != notas.size())
        throw rtl::Exception("O kit fiscal não devolveu todas as NF-e da demonstração.");

    const fiscalkit::SchemaValidator proc(fiscalkit::NfeSchemaFolder("") + "/procNFe_v4.00.xsd");
    for (std::size_t i = 0; i < notas.size(); ++i) {
        const Nota& n = notas[i];
        const fiscalkit::XmlDocument assinada = fiscalkit::ParseXml(assinadas[i]);
        const std::string cUF = n.chave.substr(0, 2);
        char sequencia[16];
        std::snprintf(sequencia, sizeof sequencia, "%012lld", n.id);
        const std::string protocolo = Either(Digits(n.protocolo), "1" + cUF + sequencia);
        std::string recebido = n.autorizacao;
        if (recebido.size() == 19)
            recebido[10] = 'T';
        recebido += "-03:00";
        const std::string prot =
            "<protNFe versao=\"4.00\"><infProt>" + XmlTag("tpAmb", "2") +
            XmlTag("verAplic", "VELTA-DEMO-1.0") + XmlTag("chNFe", n.chave) +
            XmlTag("dhRecbto", recebido) + XmlTag("nProt", protocolo) +
            XmlTag("digVal", fiscalkit::ElementText(assinada.Root(), "DigestValue")) +
            XmlTag("cStat", "100") + XmlTag("xMotivo", "Autorizado o uso da NF-e") +
            "</infProt></protNFe>";
        const std::string xml = "<nfeProc xmlns=\"" + std::string(kNs) + "\" versao=\"4.00\">" +
                                assinadas[i] + prot + "</nfeProc>";
        const std::vector<fiscalkit::ValidationError> erros = proc.Validate(xml);
        if (!erros.empty())
            throw rtl::Exception("Arquivo de distribuição da NF-e " + n.chave +
                                 " rejeitado pelo esquema: " + fiscalkit::JoinErrors(erros));
        db::Params p;
        p.CreateParam("XML").SetAsMemo(xml);
        p.CreateParam("PROTOCOLO").SetAsString(protocolo);
        p.CreateParam("ID").SetAsInteger(n.id);
        database.ExecSQL(
            "UPDATE VELTA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :XML, NUMERO_PROTOCOLO = :PROTOCOLO, "
            "DATA_AUTORIZACAO = NVL(DATA_AUTORIZACAO, DATA_EMISSAO + 0.35) WHERE "
            "ID_NOTA_FISCAL = :ID",
            p);
    }
}

}  // namespace velta::database::demo
