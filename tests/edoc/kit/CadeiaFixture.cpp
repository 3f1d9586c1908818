#include "CadeiaFixture.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "billing/console/U_Faturamento.h"
#include "boleto/U_EdocImpressaoBoleto.h"
#include "boleto/U_EdocImpressaoBoleto_Console.h"
#include "database/demo/DemoDatabase.h"
#include "edoc/kit/GeradorBoletos.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Statement.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/liquidacao/U_Recebimento_Titulo.h"
#include "receivables/liquidacao/U_Recebimento_Titulo_Banco.h"

namespace velta::test {

namespace {

const char* const kCobrancaVariaveis[] = {"HOST_HOMOLOGACAO", "DOWNLOAD_HOMOLOGACAO",
                                          "HOST_PRODUCAO",    "DOWNLOAD_PRODUCAO",
                                          "CNPJ_SH",          "TOKEN_SH",
                                          "CNPJ_CEDENTE",     "CA"};

std::vector<std::string> LinhasDoArquivo(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::vector<std::string> linhas;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        linhas.push_back(l);
    }
    return linhas;
}

}  // namespace

void CadeiaTest::SetUp() {
    const std::string endereco = servidor ? servidor->Uri() : pasta.Path() + "/demo.db";
    velta::database::demo::CreateDemoDatabase(
        endereco, "TESTE", servidor ? servidor->Template() : velta::testing::SchemaTemplate());
    base.Params().Add("SERVER NAME=" + endereco);
    base.Params().SetValue("USER NAME", "TESTE");
    base.Params().SetValue("PASSWORD", velta::database::demo::kDemoPassword);
    base.Open();
    local = std::make_unique<SefazLocal>(pasta.Path(), pki);
    setenv("VELTA_KIT_DIR", pasta.Path().c_str(), 1);
    // The print queue and the desktop's opener write down what they get.
    const std::string bin = pasta.Path() + "/bin";
    std::filesystem::create_directories(bin);
    for (const char* programa : {"lp", "xdg-open"}) {
        const std::string caminho = bin + "/" + programa;
        std::ofstream(caminho) << "#!/bin/sh\necho \"$*\" >> " << pasta.Path() << "/" << programa
                               << ".log\n";
        std::filesystem::permissions(caminho, std::filesystem::perms::owner_all);
    }
    caminhoAnterior = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (bin + ":" + caminhoAnterior).c_str(), 1);
    Certificado(1, "FRIGORIFICO DEMONSTRACAO LTDA", "11222333000181");
    RegistrarGeradorBoletosConsole();
}

void CadeiaTest::TearDown() {
    RegistrarGeradorBoletos({});
    if (edoc != nullptr)
        ui::Free(edoc);
    edoc = nullptr;
    cobranca.reset();
    for (const char* nome : kCobrancaVariaveis)
        unsetenv((std::string("VELTA_PLUGBOLETO_") + nome).c_str());
    unsetenv("VELTA_KIT_DIR");
    setenv("PATH", caminhoAnterior.c_str(), 1);
    ui.Verify();
}

std::string CadeiaTest::Um(const std::string& sql) {
    const std::vector<std::string> l = Linhas(sql);
    return l.empty() ? std::string("(nada)") : l.front();
}

std::vector<std::string> CadeiaTest::Linhas(const std::string& sql) {
    db::Statement s = base.Prepare(sql);
    s.Bind({});
    std::vector<std::string> r;
    while (s.Step())
        r.push_back(rtl::VarToStr(s.Value(0)));
    s.Reset();
    return r;
}

void CadeiaTest::Certificado(int empresa, const std::string& nome, const std::string& cnpj) {
    db::Params p;
    p.CreateParam("CAMINHO").SetAsString(pki.CompanyPkcs12(nome, cnpj, "demo-senha"));
    p.CreateParam("EMPRESA").SetAsInteger(empresa);
    base.ExecSQL(
        "UPDATE VELTA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = :CAMINHO, SENHA_CERTIFICADO "
        "= 'demo-senha' WHERE CODIGO_EMPRESA = :EMPRESA",
        p);
}

void CadeiaTest::Cobranca(int conta) {
    cobranca = std::make_unique<peers::BankCollectionPeer>(
        peers::BankCollectionAccount{"11222333000181", "00112233445566778899aabbccddeeff"},
        pkiHttp.ServerOptions(false));
    cobranca->Start();
    const std::string servico = "127.0.0.1:" + std::to_string(cobranca->Service().Port());
    const std::string download = "127.0.0.1:" + std::to_string(cobranca->Download().Port());
    const std::string valores[] = {servico,          download,
                                   servico,          download,
                                   "11222333000181", "00112233445566778899aabbccddeeff",
                                   "11222333000181", pkiHttp.ca.certificateFile};
    for (std::size_t i = 0; i < std::size(kCobrancaVariaveis); ++i)
        setenv((std::string("VELTA_PLUGBOLETO_") + kCobrancaVariaveis[i]).c_str(),
               valores[i].c_str(), 1);
    Exec(
        "UPDATE VELTA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'PM' WHERE "
        "SEQUENCIAL_CONTA_CORRENTE = " +
        std::to_string(conta));
}

void CadeiaTest::FaturaNoConsole(int empresa, const std::vector<int>& romaneios) {
    Exec("BEGIN VELTA.PKG_VELTA.SET_EMPRESA(" + std::to_string(empresa) + "); END;");
    auto* console = ui::App().CreateForm<TF_Faturamento>();
    F_Faturamento = console;
    console->Show();
    for (ui::KitCheckBox* c : {&console->cbPendentes, &console->cbAptosFaturar,
                               &console->cbFaturados, &console->cbAutorizados})
        c->SetChecked(true);
    console->B_Localiza.Click();
    ui::GridTableView& v = console->cxGrid1DBTableView1;
    std::size_t marcados = 0;
    for (int r = 0; r < v.RecordCount(); ++r)
        for (int romaneio : romaneios)
            if (v.Value(r, *v.ColumnByFieldName("SEQUENCIAL_ROMANEIO")).AsFloat() == romaneio) {
                v.ClickCell(r, *v.ColumnByFieldName("SELECAO_EDOC"));
                ++marcados;
            }
    EXPECT_EQ(marcados, romaneios.size()) << "loads not listed";
    ui->ExpectMessage("Confirma a geração do Faturamento ?").Answer(ui::mrYes);
    ui->ExpectMessage("Processamento Concluído!");
    Click(console->b_faturar);
    ui.Verify();
    F_Faturamento = nullptr;
    ui::Free(console);
}

void CadeiaTest::EnviaNFe(int empresa, const std::string& idNfe) {
    if (edoc != nullptr)
        ui::Free(edoc);
    edoc = dynamic_cast<TF_eDoc_Nativo*>(criarGerenciadorEdoc(0, empresa));
    ASSERT_NE(edoc, nullptr);
    edoc->FNumeroTentativas = 0;
    LimpaClausulaIn(1);
    InsereClausulaIn(1, std::stod(idNfe));
    edoc->Q_NFeSelecionada.Close();
    edoc->Q_NFeSelecionada.Open();
    edoc->enviarNFe(edoc->Q_NFeSelecionada);
}

std::vector<std::string> CadeiaTest::TitulosDaCarga(int romaneio) {
    return Linhas(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER FROM VELTA_FIN.TITULO_RECEBER T JOIN "
        "VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = "
        "T.SEQUENCIAL_TITULO_RECEBER JOIN VELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = "
        "R.SEQUENCIAL_NOTA_SAIDA WHERE N.SEQUENCIAL_ROMANEIO = " +
        std::to_string(romaneio) + " ORDER BY T.SEQUENCIAL_TITULO_RECEBER");
}

std::string CadeiaTest::NaListaENoDetalhe(int empresa, const std::string& titulo) {
    auto* lista = ui::App().CreateForm<TF_Titulo_Receber_Novo>();
    lista->Show();
    for (ui::CheckBox* caixa : {&lista->CheckBox1, &lista->CheckBox2, &lista->CheckBox3})
        caixa->SetChecked(true);
    Click(lista->B_Pesquisa);
    db::Query& q = lista->Q_Titulo_Receber;
    std::string visto = "(fora da lista)";
    if (q.Active() && q.Locate("CHAVE", rtl::Variant(std::stod(titulo))))
        visto = q.FieldByName("NUMERO_TITULO").AsString() + "|" +
                rtl::VarToStr(q.FieldByName("VALOR").Value()) + "|" +
                q.FieldByName("NOTA_SAIDA").AsString();
    lista->AbreTitulo(empresa, std::stod(titulo));
    ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        visto += " " + d.DBEdit1.edit.Text() + "|" + d.DBEdit11.edit.Text();
        d.Cancela();
        d.Close();
    });
    Click(lista->B_Altera);
    ui.Verify();
    ui::Free(lista);
    return visto;
}

void CadeiaTest::Liquida(int empresa, const std::string& numero, const std::string& titulo,
                         double valor, double data, const std::string& documento,
                         const std::string& conta) {
    auto* tela = ui::App().CreateForm<TF_Recebimento_Titulo>();
    tela->Show();
    tela->DBLookupComboBox1.SetKeyValue(rtl::Variant(empresa));
    tela->ComboBox1.SetItemIndex(1);
    tela->ComboBox1Change(&tela->ComboBox1);
    Fill(tela->Edit4, numero);
    tela->Edit4Exit(&tela->Edit4);
    ASSERT_TRUE(tela->Q_Titulo_Aberto.Active());
    ASSERT_TRUE(
        tela->Q_Titulo_Aberto.Locate("SEQUENCIAL_TITULO_RECEBER", rtl::Variant(std::stod(titulo))))
        << numero;
    EXPECT_NEAR(tela->Q_Titulo_Aberto.FieldByName("VALOR").AsFloat(), valor, 0.005);
    Fill(tela->Edit3, "7601");
    tela->Edit3Exit(&tela->Edit3);
    EXPECT_EQ(tela->Label4.Caption(), "Recebimento bancário");
    ASSERT_TRUE(tela->B_Baixar.Enabled());
    ui->ExpectModal("TF_Recebimento_Titulo_Banco", [&](ui::Form& f) {
        auto& banco = static_cast<TF_Recebimento_Titulo_Banco&>(f);
        banco.DateEdit1.SetDate(data);
        if (!conta.empty()) {
            Fill(banco.Edit3, conta);
            banco.Edit3Exit(&banco.Edit3);
        }
        Fill(banco.Edit7, documento);
        Click(banco.B_OK);
    });
    Click(tela->B_Baixar);
    ui.Verify();
    ui::Free(tela);
}

bool CadeiaTest::NosLiquidados(int empresa, double data, double valor) {
    auto* tela = ui::App().CreateForm<TF_Recebimento_Titulo>();
    tela->Show();
    tela->DBLookupComboBox1.SetKeyValue(rtl::Variant(empresa));
    tela->PageControl1.SetActivePageIndex(1);
    tela->PageControl1Change(&tela->PageControl1);
    tela->AdrockDateTimeEdit1.SetDate(data);
    tela->AdrockDateTimeEdit2.SetDate(data);
    Click(tela->SpeedButton1);
    db::Query& q = tela->Q_Baixa;
    bool achado = false;
    for (q.First(); q.Active() && !q.Eof(); q.Next())
        achado = achado || (q.FieldByName("ESPECIE").AsString() == "CRE" &&
                            std::abs(q.FieldByName("VALOR").AsFloat() - valor) < 0.005);
    ui::Free(tela);
    return achado;
}

void CadeiaTest::TitulosDaRemessa(TqzCobranca& lote, const std::vector<std::string>& titulos) {
    for (const std::string& id : titulos) {
        db::Statement s = base.Prepare(
            "SELECT T.NUMERO_TITULO_BANCO, T.NUMERO_TITULO, T.VALOR, T.DATA_EMISSAO, "
            "T.DATA_VENCIMENTO, LPAD(T.CODIGO_BANCO, 3, '0'), AG.NUMERO_AGENCIA, "
            "CC.NUMERO_CONTA, CC.DIGITO, EC.CODIGO_CARTEIRA, CC.NOME, E.CGC, CL.RAZAO_SOCIAL, "
            "CL.CGC, CL.ENDERECO, CL.NUMERO, CL.BAIRRO, CL.CEP "
            "FROM VELTA_FIN.TITULO_RECEBER T "
            "JOIN VELTA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = "
            "T.SEQUENCIAL_CONTA_CORRENTE "
            "JOIN VELTA_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA "
            "JOIN VELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA "
            "JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
            "JOIN VELTA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = T.CODIGO_CLIENTE "
            "WHERE T.SEQUENCIAL_TITULO_RECEBER = " +
            id);
        s.Bind({});
        ASSERT_TRUE(s.Step()) << "title " << id;
        auto texto = [&s](int i) { return rtl::VarToStr(s.Value(i)); };
        auto digitos = [](std::string t) {
            std::erase_if(t, [](char c) { return c < '0' || c > '9'; });
            return t;
        };
        TqzTitulo t;
        t.NossoNumero = texto(0);
        t.SeuNumero = id;
        t.NumeroDocumento = texto(1);
        t.ValorDocumento = Currency::FromDouble(s.Value(2).AsFloat());
        t.DataDocumento = std::floor(s.Value(3).AsFloat());
        t.DataVencimento = std::floor(s.Value(4).AsFloat());
        t.EspecieDocumento = TEspecieDocumento::edDuplicataMercantil;
        t.Cedente.ContaBancaria.Banco.SetCodigo(texto(5));
        t.Cedente.ContaBancaria.CodigoAgencia = texto(6);
        t.Cedente.ContaBancaria.NumeroConta = texto(7);
        t.Cedente.ContaBancaria.DigitoConta = texto(8);
        t.Carteira = texto(9);
        t.Cedente.Nome = texto(10);
        t.Cedente.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
        t.Cedente.NumeroCPFCGC = digitos(texto(11));
        t.Sacado.Nome = texto(12);
        t.Sacado.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
        t.Sacado.NumeroCPFCGC = digitos(texto(13));
        t.Sacado.Endereco.Rua = texto(14);
        t.Sacado.Endereco.Numero = texto(15);
        t.Sacado.Endereco.Bairro = texto(16);
        t.Sacado.Endereco.CEP = digitos(texto(17));
        s.Reset();
        lote.Titulos().Add(t);
    }
}

std::vector<std::string> CadeiaTest::RetornoDoBanco(const std::vector<std::string>& remessa,
                                                    const std::string& credito) {
    auto em = [](std::string& linha, std::size_t inicio, const std::string& valor) {
        linha.replace(inicio - 1, valor.size(), valor);
    };
    std::vector<std::string> retorno;
    std::string cabecalho(400, ' ');
    em(cabecalho, 1, "02RETORNO01COBRANCA");
    em(cabecalho, 47, remessa.front().substr(46, 30));
    em(cabecalho, 77, remessa.front().substr(76, 3));
    em(cabecalho, 95, credito);
    em(cabecalho, 109, "00001");
    em(cabecalho, 395, "000001");
    retorno.push_back(cabecalho);
    for (std::size_t i = 1; i + 1 < remessa.size(); ++i) {
        const std::string& r = remessa[i];
        std::string d(400, ' ');
        em(d, 1, "1");
        em(d, 2, r.substr(1, 28));  // beneficiary, agency and account
        em(d, 38, r.substr(37, 25));
        em(d, 63, r.substr(62, 8));
        em(d, 83, r.substr(83, 3));
        em(d, 109, "06");
        em(d, 153, r.substr(126, 13));  // the amount the bank credited
        em(d, 174, r.substr(147, 2));
        for (std::size_t campo : {176, 215, 228, 241, 267, 280})
            em(d, campo, std::string(13, '0'));
        em(d, 296, credito);
        em(d, 325, r.substr(234, 30));
        em(d, 395, r.substr(394, 6));
        retorno.push_back(d);
    }
    std::string trailer(400, ' ');
    em(trailer, 1, "9");
    em(trailer, 395, remessa.back().substr(394, 6));
    retorno.push_back(trailer);
    return retorno;
}

void CadeiaTest::CadeiaDaEmpresa1() {
    Cobranca(5002);
    const double hoje = std::floor(rtl::Now());

    // 1. Billing: the console bills load 7001.
    FaturaNoConsole(1, {7001});
    const std::string nota =
        Um("SELECT NOTA_SAIDA FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 7001");
    const std::string idNfe =
        Um("SELECT ID_NOTA_FISCAL FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 7001");
    // What the NF-e and the trip monitoring read of the note: the load's
    // freight modality (CIF), its volumes and weights, both states.
    EXPECT_EQ(Um("SELECT CODIGO_MODALIDADE_FRETE FROM VELTA_VEN.ROMANEIO WHERE "
                 "SEQUENCIAL_ROMANEIO = 7001"),
              "0");
    EXPECT_EQ(
        Um("SELECT V.MODALIDADE_FRETE FROM VELTA_NFE.VW_NFE2 V WHERE V.ID_NOTA_FISCAL = " + idNfe),
        "0");
    EXPECT_EQ(Um("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 7001 AND "
                 "TIPO_FRETE = 'C' AND QUANTIDADE_VOLUMES > 0 AND PESO_LIQUIDO > 0 AND "
                 "PESO_BRUTO >= PESO_LIQUIDO AND UF IS NOT NULL AND UF_DEST IS NOT NULL"),
              "1");
    // What the title lists and the settlement join on.
    const std::vector<std::string> titulos = TitulosDaCarga(7001);
    ASSERT_EQ(titulos.size(), 1u);
    const std::string titulo = titulos.front();
    EXPECT_EQ(Um("SELECT T.NUMERO_TITULO || '|' || T.ORIGEM || '|' || EL.CODIGO_EMPRESA || '|' || "
                 "ET.CODIGO_ESPECIE || '|' || EM.DESCRICAO FROM VELTA_FIN.TITULO_RECEBER T "
                 "JOIN VELTA_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL "
                 "JOIN VELTA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO "
                 "JOIN VELTA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = "
                 "T.SEQUENCIAL_ESPECIE_TITULO WHERE T.SEQUENCIAL_TITULO_RECEBER = " +
                 titulo),
              nota + "-1|F|1|DM|Venda de carnes");
    // 2. The NF-e: sent from the e-document console and authorised, with
    // the load's freight payer and its volumes; its slip registered at the
    // bank-collection service, once, under the number the title keeps.
    EnviaNFe(1, idNfe);
    EXPECT_EQ(Um("SELECT SITUACAO FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + idNfe),
              "A");
    const std::string tx2 =
        Um("SELECT ARQUIVO_TX2 FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + idNfe);
    EXPECT_NE(tx2.find("modFrete_X02=0"), std::string::npos) << tx2;
    EXPECT_NE(tx2.find("qVol_X27="), std::string::npos) << tx2;
    EXPECT_NE(tx2.find("pesoB_X32="), std::string::npos) << tx2;
    const auto registrados = cobranca->Registered();
    ASSERT_EQ(registrados.size(), 1u);
    const std::string nossoNumero = Um(
        "SELECT NUMERO_TITULO_BANCO FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER "
        "= " +
        titulo);
    EXPECT_EQ(Um("SELECT ID_INTEGRACAO_PLUGBOLETO || '|' || TIPO_REMESSA FROM "
                 "VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                 titulo),
              registrados.begin()->first + "|PM");
    const std::string registro = registrados.begin()->second;
    EXPECT_NE(registro.find("\"TituloNossoNumero\":\"" + nossoNumero + "\""), std::string::npos)
        << registro;
    EXPECT_NE(registro.find("\"TituloValor\":\"18.672,00\""), std::string::npos) << registro;
    EXPECT_EQ(Um("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER_BOLETO WHERE "
                 "SEQUENCIAL_TITULO_RECEBER = " +
                 titulo),
              "1");

    // The demo's open title of invoice 12013, collected by Itaú: its slip
    // made by the slip engine as the receivable titles ask for it, once.
    const std::string tituloItau = "5104";
    EXPECT_EQ(Um("SELECT CODIGO_BANCO || '|' || SEQUENCIAL_CONTA_CORRENTE FROM "
                 "VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                 tituloItau),
              "341|5003");
    Exec("DELETE FROM VELTA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = " +
         tituloItau);
    LimpaClausulaIn(10);
    InsereClausulaIn(10, std::stod(tituloItau));
    {
        ui::Owned<TF_eDocImpressaoBoleto> boletos(ui::Create<TF_eDocImpressaoBoleto>(nullptr));
        boletos->Imprimir = false;
        ASSERT_TRUE(boletos->GerarBoleto("M", "I", 0, hoje, "", true, false, false));
    }
    EXPECT_EQ(Um("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER_BOLETO WHERE "
                 "SEQUENCIAL_TITULO_RECEBER = " +
                 tituloItau),
              "1");
    const std::string nossoNumeroItau = Um(
        "SELECT NUMERO_TITULO_BANCO FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER "
        "= " +
        tituloItau);
    ASSERT_FALSE(rtl::Trim(nossoNumeroItau).empty());

    // 3. The receivable list shows the title with its note, its detail
    // opens on it.
    EXPECT_EQ(NaListaENoDetalhe(1, titulo), nota + "-1|18672|" + nota + " " + nota + "-1|1");

    // 4. Settlement: the clerk finds the title by its number and settles it
    // with the demo's bank receipt; the settled list of today holds it.
    Liquida(1, nota + "-1", titulo, 18672, hoje, "");
    EXPECT_EQ(
        Um("SELECT COUNT(1) FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
           titulo + " AND DATA_BAIXA IS NOT NULL AND VALOR_RECEBIDO = 18672"),
        "1");
    EXPECT_TRUE(NosLiquidados(1, hoje, 18672));

    // 5. The remittance of the Itaú slip: the title's stored slip number,
    // its invoice number and amount are what the bank registers.
    TqzCobranca remessa;
    remessa.NomeArquivo = pasta.Path() + "/CB" + tituloItau + ".REM";
    remessa.DataArquivo = hoje;
    TitulosDaRemessa(remessa, {tituloItau});
    ASSERT_TRUE(remessa.GerarRemessa());
    const std::vector<std::string> linhas = LinhasDoArquivo(remessa.NomeArquivo);
    ASSERT_EQ(linhas.size(), 3u);
    const std::string valorItau =
        Um("SELECT VALOR FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
           tituloItau);
    const std::string numeroItau =
        Um("SELECT NUMERO_TITULO FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
           tituloItau);
    EXPECT_EQ(linhas[1].substr(62, 8), Z(nossoNumeroItau, 8)) << linhas[1];
    EXPECT_EQ(rtl::Trim(linhas[1].substr(110, 10)), numeroItau) << linhas[1];
    EXPECT_EQ(std::stod(linhas[1].substr(126, 13)) / 100, std::stod(valorItau)) << linhas[1];

    // 6. The bank's return: read back by the slip engine, its paid slip is
    // the title of that slip number, which the settlement screen settles
    // with the amount and date the bank credited.
    const std::string credito = rtl::FormatDateTime("ddmmyy", hoje);
    TqzCobranca retorno;
    retorno.NomeArquivo = pasta.Path() + "/CB" + tituloItau + ".RET";
    {
        std::ofstream out(retorno.NomeArquivo, std::ios::binary);
        for (const std::string& l : RetornoDoBanco(linhas, credito))
            out << l << "\r\n";
    }
    ASSERT_TRUE(retorno.LerRetorno());
    ASSERT_EQ(retorno.Titulos().Count(), 1);
    const TqzTitulo& pago = retorno.Titulos()[0];
    EXPECT_EQ(pago.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(pago.DataCredito, hoje);
    db::Params p;
    p.CreateParam("NOSSO").SetAsString(pago.NossoNumero);
    db::Statement s = base.Prepare(
        "SELECT SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO FROM VELTA_FIN.TITULO_RECEBER WHERE "
        "CODIGO_BANCO = 341 AND DATA_BAIXA IS NULL AND LPAD(NUMERO_TITULO_BANCO, 8, '0') = "
        ":NOSSO");
    s.Bind(p);
    ASSERT_TRUE(s.Step()) << pago.NossoNumero;
    const std::string achado = rtl::VarToStr(s.Value(0));
    const std::string numeroAchado = rtl::VarToStr(s.Value(1));
    s.Reset();
    EXPECT_EQ(achado, tituloItau);
    const double valorPago = pago.ValorDocumento.ToDouble();
    Liquida(1, numeroAchado, achado, valorPago, pago.DataCredito,
            "RET " + std::to_string(retorno.NumeroArquivo));
    EXPECT_EQ(
        Um("SELECT COUNT(1) FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
           tituloItau + " AND DATA_BAIXA IS NOT NULL AND VALOR_RECEBIDO = " + valorItau),
        "1");
    EXPECT_TRUE(NosLiquidados(1, hoje, valorPago));
}

}  // namespace velta::test
