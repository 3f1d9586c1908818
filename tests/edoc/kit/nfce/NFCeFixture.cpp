/*
 * Puts a point of sale around an in-process document server so that tests can drive the console
 * and check both ends. SetUp starts the server first, because its port goes into the parameters
 * row, then fills the schema through a second connection published as FDConnectionPDV. Cupom adds
 * coupons and Console gives the console set up for terminal 7. A send travels over HTTP to the
 * peer, then to the server and its SEFAZ simulator; Coluna reads what was stored and Pedidos what
 * was posted. TearDown withdraws the published pointer before the connection is destroyed.
 */
#include "NFCeFixture.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "framework/U_ConexaoPDV.h"
#include "peers/document-server/Accounts.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/fiscalkit/Components.h"

namespace velta::test {

namespace {

// Both passwords contain "&", ";" and "=", separators in query strings, and this one also "%",
// which starts an escape there. In the SAT's password the ";" is also that account's field
// delimiter.
const char* const kSenha = "p&d;v=1%";
const char* const kSenhaDoSat = "s@t;&=2";
// The order matters: IniciarSat pairs these names by index with its list of values. TearDown
// unsets the same names.
const char* const kVariaveisSat[] = {"VELTA_SAT_CNPJ", "VELTA_SAT_GRUPO", "VELTA_SAT_USUARIO",
                                     "VELTA_SAT_SENHA"};

// A tax value as the cash register keeps it, in cents (NUMBER(15,2)).
std::string emCentavos(double valor) {
    // Two decimals, rounded: 1.65% of 10.5 is 0.17325 and is written "0.17"; 7.6% of it is 0.798
    // and is written "0.80".
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.2f", valor);
    return texto;
}

}  // namespace

TFormaEmissao FormaNormal() {
    TFormaEmissao f;
    f.codigo = 1;
    f.descricao = "Normal";
    return f;
}

TFormaEmissao FormaOffline(const std::string& motivo) {
    TFormaEmissao f;
    f.codigo = 9;
    f.descricao = "OFFLINE";
    f.MotivoContingencia = motivo;
    return f;
}

void NFCeTest::SetUp() {
    KitConsoleTest::SetUp();
    peers::docserver::Account a;
    a.section = "pdv";
    a.cnpj = "11222333000181";
    // Group, user, password and delimiter are repeated in the PARAMETROS row below; a change on
    // one side has to be made on the other.
    a.grupo = "LOJA";
    a.usuario = "caixa";
    a.senhaHash = peers::docserver::HashPassword(kSenha, 1000);
    a.delimitador = "|";
    a.uf = "SP";
    a.certificado = pki.CompanyPkcs12("FRIGORIFICO VELTA LTDA", "11222333000181", "p", -10, 365);
    a.senhaCertificado = "p";
    peers::docserver::ServerOptions o;
    o.accounts = {a};
    o.schemasFolder = std::string(VELTA_DATA_DIR) + "/fiscal/schemas";
    o.sefaz = [this](const peers::docserver::Account& conta, const fiscalkit::ServiceRequest& r) {
        return sim.Handle(r.authoriser, r.service, r.body, conta.cnpj);
    };
    server = std::make_unique<peers::docserver::DocumentServer>(o);
    peer = std::make_unique<peers::HttpPeer>();
    server->Attach(*peer);
    peer->Start();

    pdv = Base().OpenAnother("FDConnection_PDV");
    FDConnectionPDV = pdv.get();
    Pdv("INSERT INTO VELTA_PDV.CIDADE (CODIGO_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
        "VALUES (1, 'SAO PAULO', 'SP', 3550308)");
    Pdv("INSERT INTO VELTA_PDV.CEP (CEP, CODIGO_CIDADE) VALUES ('01310100', 1)");
    // CNPJ and CEP are stored punctuated here, while the server account and the CEP table hold
    // digits, so matching them takes stripping the punctuation.
    Pdv("INSERT INTO VELTA_PDV.EMPRESA (CODIGO_EMPRESA, CGC, UF, RAZAO_SOCIAL, NOME_FANTASIA, "
        "ENDERECO, NUMERO, BAIRRO, CEP, TELEFONE, INSCRICAO_ESTADUAL) VALUES (1, "
        "'11.222.333/0001-81', 'SP', 'FRIGORIFICO VELTA LTDA', 'VELTA', 'AV PAULISTA', '900', "
        "'BELA VISTA', '01310-100', '(11) 3333-4444', '110.042.490.114')");
    db::Params p;
    p.CreateParam("PORTA").SetAsString(std::to_string(peer->Port()));
    p.CreateParam("SENHA").SetAsString(kSenha);
    pdv->ExecSQL(
        "INSERT INTO VELTA_PDV.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, "
        "EDOC_USUARIO, EDOC_SENHA, EDOC_DELIMITADOR, EDOC_MOTIVOS_CONTINGENCIA, VERSAO_XML_NFCE, "
        "VERSAO_XML, CNPJ_SOFTWARE_HOUSE, VERSAO_PROCESSO) VALUES (1, '127.0.0.1', :PORTA, "
        "'LOJA', 'caixa', :SENHA, '|', 'Sem internet', '4.00', '4.00', '99888777000100', "
        "'VELTA PDV 1.0')",
        p);
    Pdv("INSERT INTO VELTA_PDV.PARAMETRO_EMPRESA (CODIGO_EMPRESA, IDENTIFICACAO_AMBIENTE_NFCE, "
        "REGIME_TRIBUTARIO) VALUES (1, 2, 3)");
    // Three online terminals and, after them, an offline one: a mode switch is logged for the
    // three but changes the contingency date of the four.
    for (int t : {7, 8, 9})
        Pdv("INSERT INTO VELTA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO) "
            "VALUES (" +
            std::to_string(t) + ", 1, 1, 'ONLINE')");
    Pdv("INSERT INTO VELTA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO) "
        "VALUES (10, 1, 1, 'OFFLINE')");
    Pdv("INSERT INTO VELTA_PDV.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES "
        "(5102, 'VENDA DE MERCADORIA')");
    Pdv("INSERT INTO VELTA_PDV.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, NCM) VALUES (1, "
        "'0201.30.00')");
    Pdv("INSERT INTO VELTA_PDV.PRODUTO (CODIGO_PRODUTO, DESCRICAO, UNIDADE, "
        "ID_CLASSIFICACAO_FISCAL) VALUES (1001, 'PICANHA BOVINA RESFRIADA', 'KG', 1)");
    // In these rows the form's id equals its SEFAZ code, 1 for "01", 5 for "05" and 17 for "17",
    // so a test picks a code by its id.
    Pdv("INSERT INTO VELTA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, "
        "CODIGO_FORMA_PGTO_SEFAZ, ATIVO) VALUES (1, 'DINHEIRO', '01', 1)");
    Pdv("INSERT INTO VELTA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, "
        "CODIGO_FORMA_PGTO_SEFAZ, ATIVO) VALUES (5, 'CREDIARIO DA LOJA', '05', 1)");
    Pdv("INSERT INTO VELTA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, "
        "CODIGO_FORMA_PGTO_SEFAZ, ATIVO) VALUES (17, 'PIX', '17', 1)");
}

void NFCeTest::TearDown() {
    if (satPeer) {
        for (const char* n : kVariaveisSat)
            unsetenv(n);
        satPeer->Stop();
    }
    // Cleared only while it still points at this fixture's connection, so a pointer set elsewhere
    // is kept.
    if (FDConnectionPDV == pdv.get())
        FDConnectionPDV = nullptr;
    KitConsoleTest::TearDown();
    // The peer may be null when SetUp ended early, and a test may already have stopped it.
    if (peer)
        peer->Stop();
}

// Needs SetUp to have run, since it changes terminal 7's row through pdv. The credentials go into
// environment variables; the address, port and delimiter go into the terminal's row.
void NFCeTest::IniciarSat() {
    peers::docserver::Account a;
    a.section = "sat";
    a.cnpj = "11222333000181";
    a.grupo = "SAT";
    a.usuario = "pdv7";
    a.senhaHash = peers::docserver::HashPassword(kSenhaDoSat, 1000);
    a.delimitador = ";";
    a.uf = "SP";
    peers::docserver::ServerOptions o;
    o.accounts = {a};
    o.sat = true;
    satServer = std::make_unique<peers::docserver::DocumentServer>(o);
    satPeer = std::make_unique<peers::HttpPeer>();
    satServer->Attach(*satPeer);
    satPeer->Start();
    const char* const valores[] = {"11222333000181", "SAT", "pdv7", kSenhaDoSat};
    for (std::size_t i = 0; i < std::size(kVariaveisSat); ++i)
        setenv(kVariaveisSat[i], valores[i], 1);
    db::Params p;
    p.CreateParam("PORTA").SetAsString(std::to_string(satPeer->Port()));
    pdv->ExecSQL(
        "UPDATE VELTA_PDV.PDV SET SAT_IP = '127.0.0.1', SAT_PORTA = :PORTA, SAT_DELIMITADOR = "
        "';', SAT_SERIE = '900000001', SAT_VERSAO = '0.08 ', SAT_ID_MODELO_DOCUMENTO = 59, "
        "SAT_SIGN_AC = 'SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT', FORMA_IMPRESSAO = 'E', "
        "NFCE_IMPRESSORA = 'CAIXA 7' WHERE SEQUENCIAL_PDV = 7",
        p);
}

void NFCeTest::Pdv(const std::string& sql) {
    pdv->ExecSQL(sql);
}

// Writes the coupon, then its key, its items and one cash payment equal to the items' total. With
// itens 0 the payment is still written, with value 0.
void NFCeTest::Cupom(int id, int numero, const std::string& situacao, int itens,
                     const std::string& data, int tipoEmissao) {
    const std::string i = std::to_string(id);
    // A given date is taken at midnight; the creation time is 1/24 of a day, one hour, before the
    // emission.
    const std::string quando = data.empty() ? "SYSDATE" : "TO_DATE('" + data + "', 'DD/MM/YYYY')";
    // SENHA_CHAVE_ACESSO is the id padded to eight digits, 501 giving "00000501", so a coupon with
    // a fixed date has the same key on each run.
    Pdv("INSERT INTO VELTA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SITUACAO, SERIE, NUMERO_CUPOM, "
        "DATA_EMISSAO, CODIGO_MODELO_DOCUMENTO, TIPO_EMISSAO_NFCE, SENHA_CHAVE_ACESSO, CPF, "
        "SEQUENCIAL_PDV, CRIACAO_DATA, CRIACAO_USER, VALOR_TROCO, SITUACAO_CUPOM_IGNORADO) "
        "VALUES (" +
        i + ", 1, '" + situacao + "', '1', " + std::to_string(numero) + ", " + quando + ", '65', " +
        std::to_string(tipoEmissao) + ", LPAD('" + i + "', 8, '0'), '00000000000', 7, " + quando +
        " - 1/24, 'caixa', 5, 'S')");
    // A separate statement because the key is computed from columns the insert has just stored. A
    // test that changes one of them has to rebuild the key.
    Pdv("UPDATE VELTA_PDV.CUPOM SET CHAVE_ACESSO = VELTA_NFE.MONTA_CHAVE_ACESSO('35', "
        "DATA_EMISSAO, '11222333000181', '65', SERIE, NUMERO_CUPOM, TIPO_EMISSAO_NFCE, "
        "SENHA_CHAVE_ACESSO) WHERE ID_CUPOM = " +
        i);
    double total = 0;
    for (int n = 1; n <= itens; ++n) {
        // Item n of coupon 501 gets id 501000 + n. Quantity n at 10.5 gives 10.5 and 21 for the
        // two default items, so the total is 31.5.
        const std::string item = std::to_string(id * 1000 + n);
        const double valor = 10.5 * n;
        total += valor;
        Pdv("INSERT INTO VELTA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, "
            "CODIGO_PRODUTO, CODIGO_NATUREZA_OPERACAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, "
            "ORIGEM, ICMS_CST, ICMS_BASE, ICMS_ALIQUOTA, ICMS_VALOR, PIS_CST, PIS_BASE, "
            "PIS_ALIQUOTA, PIS_VALOR, COFINS_CST, COFINS_BASE, COFINS_ALIQUOTA, COFINS_VALOR, "
            "VALOR_APROXIMADO_TRIBUTOS) VALUES (" +
            item + ", " + i + ", " + std::to_string(n) + ", 1001, 5102, " + std::to_string(n) +
            ", 10.5, " + std::to_string(valor) + ", 0, '000', " + std::to_string(valor) + ", 18, " +
            emCentavos(valor * 0.18) + ", '01', " + std::to_string(valor) + ", 1.65, " +
            emCentavos(valor * 0.0165) + ", '01', " + std::to_string(valor) + ", 7.6, " +
            emCentavos(valor * 0.076) + ", 1.5)");
    }
    // The payment's id is id * 10 + 1: coupon 501 has 5011, which leaves 5012 to 5019 for payments
    // a test adds.
    Pdv("INSERT INTO VELTA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, "
        "ID_FORMA_PAGAMENTO, VALOR, ORIGEM, RECEBIMENTO_ENVIADO) VALUES (" +
        std::to_string(id * 10 + 1) + ", " + i + ", 1, " + std::to_string(total) + ", 'M', 1)");
}

// The column name is pasted into the SQL, so it has to be a valid name or expression. Tests read
// empty text as nothing stored.
std::string NFCeTest::Coluna(int id, const std::string& coluna) {
    return Scalar("SELECT " + coluna +
                  " FROM VELTA_PDV.CUPOM WHERE ID_CUPOM = " + std::to_string(id))
        .AsString();
}

std::string NFCeTest::Chave(int id) {
    return Coluna(id, "CHAVE_ACESSO");
}

// Compares the whole path, so "nfce/envia" does not take in longer routes, and keeps the peer's
// order. Requests to the SAT's peer are not included.
std::vector<peers::RecordedRequest> NFCeTest::Pedidos(const std::string& caminho) {
    std::vector<peers::RecordedRequest> out;
    for (const auto& r : peer->Requests())
        if (r.path == "/ManagerAPIWeb/" + caminho)
            out.push_back(r);
    return out;
}

std::string NFCeTest::Log(const ui::RichEdit& fita) {
    std::string texto;
    for (const auto& l : fita.RichLines())
        texto += l.Text + "\n";
    return texto;
}

TF_eDoc_Nativo& NFCeTest::Console() {
    TF_eDoc_Nativo& c = Cria();
    c.setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, TOrigemEnvio_Log::oePDV, 7);
    return c;
}

}  // namespace velta::test
