// The generation run of the slip form: the selection of titles, numbering,
// the per-title flow and the storing of each slip.

#include "boleto/U_EdocImpressaoBoleto.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "boleto/CobreBemX.h"
#include "boleto/U_ValidacaoHomologacaoBoleto.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/U_VELTA.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/report/dataset/DBPipeline.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using velta::ui::Component;

TF_eDocImpressaoBoleto* F_eDocImpressaoBoleto = nullptr;

namespace {

// The titles of a run committed together, a batch at a time, and each batch
// synced to the disk before the run goes on: a slip's number is never given
// again after a power cut, at one sync of the log for many slips (and far
// fewer pages written than with a commit a title). Each title stands or falls
// in a savepoint of its own inside the batch, so a title that fails undoes
// only itself; the titles before it are committed when the error leaves the
// run, as each title's own commit kept them before. A batch is committed
// after 50 titles or a quarter of a second, so another workstation waits for
// the database no longer than that; a run called inside the caller's
// transaction commits nothing (the caller does).
class LoteDeTitulos {
public:
    explicit LoteDeTitulos(db::Database& base) : base_(base) {}
    LoteDeTitulos(const LoteDeTitulos&) = delete;
    LoteDeTitulos& operator=(const LoteDeTitulos&) = delete;
    ~LoteDeTitulos() {
        try {
            Grava();
        } catch (...) {
            // the run's own error is under way
        }
    }
    // Before a title's unit: opens the batch when no transaction is open.
    void Abre() {
        if (aberto_ || base_.InTransaction())
            return;
        base_.StartTransaction();
        aberto_ = true;
        titulos_ = 0;
        inicio_ = std::chrono::steady_clock::now();
    }
    // After a title: commits the batch when it is full or old enough.
    void Conta() {
        if (aberto_ &&
            (++titulos_ >= kTitulos || std::chrono::steady_clock::now() - inicio_ >= kDuracao))
            Grava();
    }
    // Commits the titles of the batch and syncs them (before anything
    // leaves the run).
    void Grava() {
        if (!aberto_)
            return;
        aberto_ = false;
        if (base_.Connected() && base_.InTransaction()) {
            base_.Commit();
            base_.SyncCommits();
        }
    }

private:
    static constexpr int kTitulos = 50;
    static constexpr std::chrono::milliseconds kDuracao{250};
    db::Database& base_;
    bool aberto_ = false;
    int titulos_ = 0;
    std::chrono::steady_clock::time_point inicio_;
};

// The web-API console: its global form (set while it is open), unless
// another console was registered in its place.
TConsoleBoleto& ConsoleWebRegistrado() {
    static TConsoleBoleto console;
    return console;
}
TConsoleBoleto& ConsoleWeb() {
    static TConsoleBoleto global{
        [] { return F_eDoc != nullptr; }, [] { return F_eDoc != nullptr && F_eDoc->Showing(); },
        [] { return F_eDoc != nullptr && F_eDoc->TabSheetNFe.TabVisible(); },
        [] { return F_eDoc != nullptr && F_eDoc->TabSheetNFSe.TabVisible(); },
        [](const std::string& texto, int cor) {
            if (F_eDoc != nullptr)
                F_eDoc->exibirLog(texto, cor);
        }};
    return ConsoleWebRegistrado().existe ? ConsoleWebRegistrado() : global;
}
// The in-process kit console: its global form, unless another console was
// registered in its place.
TConsoleBoleto& ConsoleNativoRegistrado() {
    static TConsoleBoleto console;
    return console;
}
TConsoleBoleto& ConsoleNativo() {
    static TConsoleBoleto global{
        [] { return F_eDoc_Nativo != nullptr; },
        [] { return F_eDoc_Nativo != nullptr && F_eDoc_Nativo->Showing(); },
        [] { return F_eDoc_Nativo != nullptr && F_eDoc_Nativo->TabSheetNFe.TabVisible(); },
        [] { return F_eDoc_Nativo != nullptr && F_eDoc_Nativo->TabSheetNFSe.TabVisible(); },
        [](const std::string& texto, int cor) {
            if (F_eDoc_Nativo != nullptr)
                F_eDoc_Nativo->exibirLog(texto, cor);
        }};
    return ConsoleNativoRegistrado().existe ? ConsoleNativoRegistrado() : global;
}
TTesteFaixaNossoNumero& TesteFaixa() {
    static TTesteFaixaNossoNumero teste;
    return teste;
}

bool Existe(const TConsoleBoleto& c) {
    return c.existe && c.existe();
}
bool Mostrando(const TConsoleBoleto& c) {
    return Existe(c) && c.mostrando && c.mostrando();
}
bool AbaNFe(const TConsoleBoleto& c) {
    return c.abaNFeVisivel && c.abaNFeVisivel();
}
bool AbaNFSe(const TConsoleBoleto& c) {
    return c.abaNFSeVisivel && c.abaNFSeVisivel();
}

// A stored file name reduced to a safe base name ("" when nothing is left).
std::string NomeArquivoSeguro(const std::string& nome) {
    std::string base = nome;
    const std::size_t barra = base.find_last_of("/\\");
    if (barra != std::string::npos)
        base = base.substr(barra + 1);
    std::string seguro;
    for (char c : base) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                        (c >= 'a' && c <= 'z') || c == '-' || c == '_' || c == '.';
        seguro += ok ? c : '_';
    }
    while (!seguro.empty() && seguro.front() == '.')
        seguro.erase(0, 1);
    if (seguro.empty())
        return {};
    if (!rtl::EndsText(".pdf", seguro))
        seguro += ".pdf";
    return seguro;
}

std::string DigitosAgora() {
    std::string digitos;
    for (char c : rtl::DateTimeToStr(rtl::Now()))
        if (c >= '0' && c <= '9')
            digitos += c;
    return digitos;
}

std::string LerArquivo(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    if (!in)
        throw rtl::Exception("Não foi possível ler o arquivo " + caminho);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

double Numero(velta::db::Query& q, const char* campo) {
    return q.FieldByName(campo).IsNull() ? 0 : q.FieldByName(campo).AsFloat();
}

}  // namespace

void RegistrarConsoleWebBoleto(TConsoleBoleto console) {
    ConsoleWebRegistrado() = std::move(console);
}
void RegistrarConsoleNativoBoleto(TConsoleBoleto console) {
    ConsoleNativoRegistrado() = std::move(console);
}
void RegistrarTesteFaixaNossoNumero(TTesteFaixaNossoNumero teste) {
    TesteFaixa() = std::move(teste);
}

// The console whose log the slips write to: the web-API console first.
const TConsoleBoleto* ConsoleDoLog() {
    if (Existe(ConsoleWeb()))
        return &ConsoleWeb();
    if (Existe(ConsoleNativo()))
        return &ConsoleNativo();
    return nullptr;
}

TF_eDocImpressaoBoleto::TF_eDocImpressaoBoleto(Component* AOwner, std::string name)
    : TFilter(AOwner, std::move(name)) {
    SetCaption("Detalhe Nota Faturada");
    B_OK.SetVisible(false);
    B_Cancela.SetVisible(false);
    MontaBotaoBarra(ToolBar1, B_ImpressaoLaser, "&Impressão");
    MontaBotaoBarra(ToolBar1, b_Sair, "&Sair");
    B_ImpressaoLaser.SetVisible(false);
    lblServico.SetParent(this);
    lblServico.SetCaption("Geração, impressão e envio dos boletos dos documentos faturados.");
    b_Sair.OnClick = [this](Component*) { Close(); };
    B_ImpressaoLaser.OnClick = Bind(this, &TF_eDocImpressaoBoleto::B_ImpressaoLaserClick);
    OnShow = Bind(this, &TF_eDocImpressaoBoleto::FormShow);
    for (db::Query* q : {&Q_Impressao_Boleto_Laser, &Q_Impressao_Boleto_Avulsa_Laser,
                         &Q_AgenciaBoleto, &Q_Observacao_Banco, &Q_ParametrosFinanceiro,
                         &Q_Parametros, &Q_DadosCedente, &Q_Duplicata})
        q->SetDatabaseName("Data_Base");
    qzBoleto.Name = "qzBoleto";
    Q_Impressao_Boleto_Laser.SQL().SetText(SqlSelecao(false));
    Q_Impressao_Boleto_Avulsa_Laser.SQL().SetText(SqlSelecao(true));
    MontarDuplicata();
    FormCreate(this);
}

TF_eDocImpressaoBoleto::~TF_eDocImpressaoBoleto() {
    if (F_eDocImpressaoBoleto == this)
        F_eDocImpressaoBoleto = nullptr;
}

void TF_eDocImpressaoBoleto::FormCreate(Component* Sender) {
    (void)Sender;
    avisoEmailRegistrado = false;
    Empresa = 0;
    ID_SERASA_PEFIN_ITEM = 0;
    Imprimir = true;
    Faturamento = 0;
    sql_boleto_laser = Q_Impressao_Boleto_Laser.SQL().Text();
    sql_boleto_avulso = Q_Impressao_Boleto_Avulsa_Laser.SQL().Text();
    Metodo_Faturamento.clear();
    Calculo_Mora.clear();
    Calculo_Multa.clear();
    try {
        const auto linha =
            framework::FirstRow("SELECT /*PRG# 9070*/ calculo_faturamento FROM velta.config_velta");
        if (linha)
            Metodo_Faturamento = rtl::VarToStr(linha->Field("CALCULO_FATURAMENTO"));
        Calculo_Mora = rtl::VarToStr(ValorConfiguracao("calculo_mora"));
        Calculo_Multa = rtl::VarToStr(ValorConfiguracao("calculo_multa"));
    } catch (const rtl::Exception&) {
        // Without a connection the form still exists; a run then fails on
        // its own first statement.
    }
}

void TF_eDocImpressaoBoleto::FormShow(Component* Sender) {
    (void)Sender;
    ObservacaoDiasProtesto = false;
}

void TF_eDocImpressaoBoleto::Recusa(const std::string& mensagem) {
    if (ImpressaoBoletoPelaTelaTituloReceber)
        throw rtl::Exception(mensagem);
    ui::MessageBox(mensagem, ".:: Advertência ::.", ui::MB_OK | ui::MB_ICONERROR);
    rtl::Abort();
}

bool TF_eDocImpressaoBoleto::GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar,
                                                    bool SomenteLinhaDigitavel) {
    std::string origem = "A";
    std::string operacao = "N";
    if (Operacao == TOperacaoBoleto::opVisualizar) {
        const TConsoleBoleto& console = Existe(ConsoleWeb()) ? ConsoleWeb() : ConsoleNativo();
        origem = Mostrando(console) && AbaNFSe(console) ? "M" : "A";
        operacao = "I";
    }
    return GerarBoleto(origem, operacao, 0, rtl::DateOf(rtl::Now()), "", false, Enviar,
                       SomenteLinhaDigitavel);
}

db::Query& TF_eDocImpressaoBoleto::AbrirSelecao(bool direta, const char* criterio,
                                                const char* ordem, rtl::TDateTime DataBase,
                                                int OpcaoValor) {
    db::Query& q = EscolherSelecao(direta);
    AtivaTrechosSQL(q, {"CRITERIO-00", "CRITERIO-01"}, false);
    AtivaTrechosSQL(q, {criterio}, true);
    q.SQL().Add(ordem);
    q.ParamByName("DATA_BASE").SetAsDateTime(DataBase);
    q.ParamByName("OPCAO_VALOR").SetAsInteger(OpcaoValor);
    q.Open();
    Selecao = &q;
    return q;
}

TF_eDocImpressaoBoleto::FechaSelecao::~FechaSelecao() {
    f.Selecao = nullptr;
    q.Close();
    f.Q_ParametrosFinanceiro.Close();
    f.Q_Parametros.Close();
    f.Q_DadosCedente.Close();
}

void TF_eDocImpressaoBoleto::ConfereSelecao(db::Query& q) {
    q.First();
    if (q.IsEmpty())
        Recusa("Não há boletos a serem impressos!");
}

void TF_eDocImpressaoBoleto::ConfereBancoConta(db::Query& q) {
    if (q.FieldByName("CODIGO_BANCO").IsNull())
        Recusa("O título referente a nota " + q.FieldByName("NOTA_SAIDA").AsString() +
               " não esta relacionado a nenhum banco!");
    if (q.FieldByName("CONTA_CORRENTE_DEFAULT").IsNull())
        Recusa(
            "Não existe Conta Corrente cadastrada no título e nenhuma conta default neste "
            "banco!");
}

db::Query& TF_eDocImpressaoBoleto::EscolherSelecao(bool direta) {
    bool avulso = false;
    if (direta) {
        // The direct print looks at the NF-e tab only, showing or not.
        if (Existe(ConsoleWeb()))
            avulso = AbaNFe(ConsoleWeb());
        else if (Existe(ConsoleNativo()))
            avulso = AbaNFe(ConsoleNativo());
    } else if (Mostrando(ConsoleWeb())) {
        avulso = AbaNFe(ConsoleWeb()) || AbaNFSe(ConsoleWeb());
    } else if (Mostrando(ConsoleNativo())) {
        avulso = AbaNFe(ConsoleNativo()) || AbaNFSe(ConsoleNativo());
    }
    db::Query& q = avulso ? Q_Impressao_Boleto_Avulsa_Laser : Q_Impressao_Boleto_Laser;
    q.Close();
    q.SQL().SetText(avulso ? sql_boleto_avulso : sql_boleto_laser);
    return q;
}

void TF_eDocImpressaoBoleto::AbrirParametros(db::Query& q) {
    const double empresa = Numero(q, "CODIGO_EMPRESA");
    Q_ParametrosFinanceiro.Close();
    Q_ParametrosFinanceiro.SQL().SetText(
        "SELECT /*PRG# 9070*/ IMPRIME_COMPROVANTE_ENTREGA, CAMINHO_IMAGENS_COBREBEMX\n"
        "  FROM VELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    Q_ParametrosFinanceiro.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
    Q_ParametrosFinanceiro.Open();
    Q_Parametros.Close();
    Q_Parametros.SQL().SetText(
        "SELECT /*PRG# 9070*/ valor_minimo_boleto, taxa_adicional, desconto_abatimento_boleto\n"
        "  FROM velta_ven.parametros WHERE codigo_empresa = :CODIGO_EMPRESA");
    Q_Parametros.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
    Q_Parametros.Open();
    double local = Numero(q, "EMPRESA_LOCAL");
    if (local == 0)
        local = empresa;
    if (Metodo_Faturamento == "METODO_E") {
        if (local == 1)
            local = 3;
        else if (local == 2)
            local = 4;
    }
    Q_DadosCedente.Close();
    Q_DadosCedente.SQL().SetText(
        "SELECT /*PRG# 9070*/ RAZAO_SOCIAL CEDENTE, CGC, ENDERECO, CEP, BAIRRO, CIDADE, UF\n"
        "  FROM VELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA_LOCAL");
    Q_DadosCedente.ParamByName("EMPRESA_LOCAL").SetAsFloat(local);
    Q_DadosCedente.Open();
}

void TF_eDocImpressaoBoleto::AbrirAgencia(db::Query& q) {
    Q_AgenciaBoleto.Close();
    Q_AgenciaBoleto.SQL().SetText(
        "SELECT /*PRG# 9070*/ MAX(CODIGO_AGENCIA_DEFAULT) CODIGO_AGENCIA_DEFAULT,\n"
        "       MAX(DIGITO_AGENCIA_DEFAULT) DIGITO_AGENCIA_DEFAULT,\n"
        "       MAX(NUMERO_CONTA_DEFAULT) NUMERO_CONTA_DEFAULT,\n"
        "       MAX(DIGITO_CONTA_DEFAULT) DIGITO_CONTA_DEFAULT,\n"
        "       MAX(PREFIXO_BOLETO_DEFAULT) PREFIXO_BOLETO_DEFAULT,\n"
        "       MAX(CODIGO_AGENCIA_CORRESPONDENTE) CODIGO_AGENCIA_CORRESPONDENTE,\n"
        "       MAX(DIGITO_AGENCIA_CORRESPONDENTE) DIGITO_AGENCIA_CORRESPONDENTE,\n"
        "       MAX(NUMERO_CONTA_CORRESPONDENTE) NUMERO_CONTA_CORRESPONDENTE,\n"
        "       MAX(DIGITO_CONTA_CORRESPONDENTE) DIGITO_CONTA_CORRESPONDENTE,\n"
        "       MAX(PREFIXO_BOLETO_CORRESPONDENTE) PREFIXO_BOLETO_CORRESPONDENTE,\n"
        "       MAX(POSTO_AGENCIA) POSTO_AGENCIA\n"
        "  FROM (SELECT AG.NUMERO_AGENCIA CODIGO_AGENCIA_DEFAULT, AG.DIGITO "
        "DIGITO_AGENCIA_DEFAULT,\n"
        "               CC.NUMERO_CONTA NUMERO_CONTA_DEFAULT, CC.DIGITO DIGITO_CONTA_DEFAULT,\n"
        "               CC.PREFIXO_BOLETO PREFIXO_BOLETO_DEFAULT,\n"
        "               NULL CODIGO_AGENCIA_CORRESPONDENTE, NULL DIGITO_AGENCIA_CORRESPONDENTE,\n"
        "               NULL NUMERO_CONTA_CORRESPONDENTE, NULL DIGITO_CONTA_CORRESPONDENTE,\n"
        "               NULL PREFIXO_BOLETO_CORRESPONDENTE, AG.POSTO_AGENCIA\n"
        "          FROM VELTA_FIN.CONTA_CORRENTE CC\n"
        "          LEFT JOIN VELTA_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = "
        "CC.SEQUENCIAL_AGENCIA\n"
        "         WHERE CC.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE\n"
        "        UNION ALL\n"
        "        SELECT NULL, NULL, NULL, NULL, NULL, AG.NUMERO_AGENCIA, AG.DIGITO,\n"
        "               CC.NUMERO_CONTA, CC.DIGITO, CC.PREFIXO_BOLETO, AG.POSTO_AGENCIA\n"
        "          FROM VELTA_FIN.CONTA_CORRENTE CC\n"
        "          LEFT JOIN VELTA_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = "
        "CC.SEQUENCIAL_AGENCIA\n"
        "         WHERE CC.SEQUENCIAL_CONTA_CORRENTE = :SEQ_CONTA_CORRESPONDENTE) X");
    Q_AgenciaBoleto.ParamByName("SEQUENCIAL_CONTA_CORRENTE")
        .SetValue(q.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").Value());
    Q_AgenciaBoleto.ParamByName("SEQ_CONTA_CORRESPONDENTE")
        .SetValue(q.FieldByName("SEQ_CONTA_CORRESPONDENTE").Value());
    Q_AgenciaBoleto.Open();
}

bool TF_eDocImpressaoBoleto::existeBoletoGerado(double SequencialTitulo) {
    db::Params p;
    p.CreateParam("TITULO").SetAsFloat(SequencialTitulo);
    return framework::FirstRow(
               "SELECT /*PRG# 9070*/ 1 EXISTE FROM VELTA_FIN.TITULO_RECEBER_BOLETO"
               " WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO",
               p)
        .has_value();
}

std::string TF_eDocImpressaoBoleto::carregarBoleto(double SequencialTitulo) {
    try {
        db::Params p;
        p.CreateParam("TITULO").SetAsFloat(SequencialTitulo);
        const auto linha = framework::FirstRow(
            "SELECT /*PRG# 0000*/ BOLETO_IMPRESSO, NOME_ARQUIVO\n"
            "  FROM VELTA_FIN.TITULO_RECEBER_BOLETO\n"
            " WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO\n"
            " ORDER BY DATA_CRIACAO DESC, ID_TITULO_RECEBER_BOLETO DESC",
            p);
        if (!linha)
            return {};
        const std::string bytes = rtl::VarToStr(linha->Field("BOLETO_IMPRESSO"));
        // Only a PDF is ever written out for opening, printing or merging.
        if (bytes.rfind("%PDF", 0) != 0)
            return {};
        std::string nome = NomeArquivoSeguro(rtl::VarToStr(linha->Field("NOME_ARQUIVO")));
        if (nome.empty())
            nome = "Tit" + rtl::FloatToStr(SequencialTitulo) + DigitosAgora() + ".pdf";
        const std::string caminho = PastaTemporaria() + nome;
        std::ofstream out(caminho, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out)
            return {};
        return caminho;
    } catch (const std::exception&) {
        return {};
    }
}

std::string TF_eDocImpressaoBoleto::geraNossoNumero(double titulo) {
    // The caller's unit of the title holds the numbering: the package takes
    // the lock and keeps a number the title already has.
    db::Params p;
    p.CreateParam("p_sequencial_titulo_receber").SetAsFloat(titulo);
    framework::Execute(
        framework::SqlLines(
            {"begin                                                                 ",
             "  velta_fin.pkg_titulo_receber.geranossonumero(:p_sequencial_titulo_receber);",
             "end;                                                                  "}),
        p);
    return rtl::VarToStr(RetornaValorCampo("VELTA_FIN.TITULO_RECEBER", "NUMERO_TITULO_BANCO",
                                           "SEQUENCIAL_TITULO_RECEBER", "", titulo));
}

void TF_eDocImpressaoBoleto::TestarFaixa(db::Query& q) {
    const bool correspondente = !q.FieldByName("BANCO_CORRESPONDENTE").IsNull();
    const rtl::Variant banco = correspondente ? q.FieldByName("BANCO_CORRESPONDENTE").Value()
                                              : q.FieldByName("CODIGO_BANCO").Value();
    const rtl::Variant conta = correspondente ? q.FieldByName("SEQ_CONTA_CORRESPONDENTE").Value()
                                              : q.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").Value();
    if (TesteFaixa())
        (void)TesteFaixa()(banco, conta);
}

void TF_eDocImpressaoBoleto::gravaBoletoGerado(const std::string& Caminho,
                                               const std::string& Origem,
                                               const rtl::TStringList& Mensagem,
                                               const TSlipPreenchido& slip,
                                               const std::string& Justificativa,
                                               rtl::Currency Valor, double Titulo) {
    db::Params p;
    // The slip just written is stored from memory, not read back from its
    // file.
    p.CreateParam("BOLETO_IMPRESSO")
        .SetAsBlob(Caminho == qzBoleto.ArquivoDoPdfGerado() ? qzBoleto.PdfGerado()
                                                            : LerArquivo(Caminho));
    p.CreateParam("NOME_ARQUIVO").SetAsString(std::filesystem::path(Caminho).filename().string());
    for (int i = 0; i < 8; ++i)
        p.CreateParam("LINHA_INSTRUCAO_" + std::to_string(i + 1)).SetAsString(slip.linhas[i]);
    if (ID_SERASA_PEFIN_ITEM != 0) {
        p.CreateParam("LINHA_DIGITAVEL").SetAsString(slip.linhaDigitavel);
        p.CreateParam("LOCAL_PAGAMENTO").SetAsString(slip.localPagamento);
        p.CreateParam("ID").SetAsFloat(ID_SERASA_PEFIN_ITEM);
        framework::Execute(
            "UPDATE /*PRG# 9070*/ VELTA_FIN.SERASA_PEFIN_ITEM\n"
            "   SET BOLETO_IMPRESSO = :BOLETO_IMPRESSO, NOME_ARQUIVO = :NOME_ARQUIVO,\n"
            "       LINHA_DIGITAVEL = :LINHA_DIGITAVEL,\n"
            "       LINHA_INSTRUCAO_1 = :LINHA_INSTRUCAO_1, LINHA_INSTRUCAO_2 = "
            ":LINHA_INSTRUCAO_2,\n"
            "       LINHA_INSTRUCAO_3 = :LINHA_INSTRUCAO_3, LINHA_INSTRUCAO_4 = "
            ":LINHA_INSTRUCAO_4,\n"
            "       LINHA_INSTRUCAO_5 = :LINHA_INSTRUCAO_5, LINHA_INSTRUCAO_6 = "
            ":LINHA_INSTRUCAO_6,\n"
            "       LINHA_INSTRUCAO_7 = :LINHA_INSTRUCAO_7, LINHA_INSTRUCAO_8 = "
            ":LINHA_INSTRUCAO_8,\n"
            "       LOCAL_PAGAMENTO = :LOCAL_PAGAMENTO\n"
            " WHERE ID_SERASA_PEFIN_ITEM = :ID",
            p);
        return;
    }
    p.CreateParam("TITULO").SetAsFloat(Titulo);
    p.CreateParam("ORIGEM").SetAsString(Origem);
    p.CreateParam("VALOR").SetAsFloat(Valor.ToDouble());
    p.CreateParam("MENSAGEM_COMPLETA").SetAsMemo(Mensagem.Text());
    p.CreateParam("JUSTIFICATIVA").SetAsString(Justificativa);
    framework::Execute(
        "INSERT /*PRG# 9070*/ INTO VELTA_FIN.TITULO_RECEBER_BOLETO\n"
        "  (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, BOLETO_IMPRESSO,\n"
        "   USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, LINHA_INSTRUCAO_1,\n"
        "   LINHA_INSTRUCAO_2, LINHA_INSTRUCAO_3, LINHA_INSTRUCAO_4, LINHA_INSTRUCAO_5,\n"
        "   LINHA_INSTRUCAO_6, LINHA_INSTRUCAO_7, LINHA_INSTRUCAO_8, MENSAGEM_COMPLETA,\n"
        "   JUSTIFICATIVA)\n"
        "VALUES (VELTA_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, :TITULO, :NOME_ARQUIVO,\n"
        "   :BOLETO_IMPRESSO, USER, SYSDATE, :ORIGEM, :VALOR, :LINHA_INSTRUCAO_1,\n"
        "   :LINHA_INSTRUCAO_2, :LINHA_INSTRUCAO_3, :LINHA_INSTRUCAO_4, :LINHA_INSTRUCAO_5,\n"
        "   :LINHA_INSTRUCAO_6, :LINHA_INSTRUCAO_7, :LINHA_INSTRUCAO_8, :MENSAGEM_COMPLETA,\n"
        "   :JUSTIFICATIVA)",
        p);
    db::Params l;
    l.CreateParam("LINHA").SetAsString(slip.linhaDigitavel);
    l.CreateParam("TITULO").SetAsFloat(Titulo);
    framework::Execute(
        "UPDATE /*PRG# 9070*/ VELTA_FIN.TITULO_RECEBER SET LINHA_DIGITAVEL_BOLETO = :LINHA\n"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO",
        l);
}

bool TF_eDocImpressaoBoleto::GerarBoleto(const std::string& Origem, const std::string& Operacao,
                                         int OpcaoValor, rtl::TDateTime DataBase,
                                         const std::string& Justificativa, bool regerar,
                                         bool Enviar, bool SomenteLinhaDigitavel) {
    rtl::TStringList mesclados;
    rtl::TStringList mensagem;
    VDivergenciaHomologacao = false;
    bool resultado = true;

    db::Query& q =
        Origem == "A" ? AbrirSelecao(false, "CRITERIO-01",
                                     " ORDER BY t.nota_saida, t.sequencial_titulo_receber ",
                                     DataBase, OpcaoValor)
                      : AbrirSelecao(false, "CRITERIO-00", " ORDER BY t.sequencial_titulo_receber ",
                                     DataBase, OpcaoValor);
    FechaSelecao fecha{*this, q};
    ConfereSelecao(q);
    if (rtl::Trim(q.FieldByName("SUPPLIER_CODIGO_AUTORIZACAO").AsString()).empty())
        ConfereBancoConta(q);
    // The PDF merge is built into this library; the installation step stays
    // for a missing component.
    try {
        if (!DLLDisponivel("PDFSplitMerge.DLL") || !DLLDisponivel("pdfkit.dll"))
            InstalaComponentePDF(false);
    } catch (const rtl::Exception&) {
        const std::string texto =
            "É necessário Registrar as Dlls PDFSplitMerge.DLL e pdfkit.dll! Por favor, contacte o "
            "Setor de T.I. ";
        if (ImpressaoBoletoPelaTelaTituloReceber)
            throw rtl::Exception(texto);
        ui::MessageBox(texto, ".:: Advertência ::.", ui::MB_OK | ui::MB_ICONERROR);
    }
    AbrirParametros(q);

    bool imprimirMesclado = false;
    db::Database& base = framework::DataBase();
    LoteDeTitulos lote(base);
    for (; !q.Eof(); q.Next()) {
        const double titulo = q.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat();
        if (q.FieldByName("SITUACAO_APROVACAO").AsString() != "A" && !SomenteLinhaDigitavel)
            Recusa(
                "Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas "
                "de Saída não autorizada!");
        bool marcaEnvio = false;
        bool marcaMesclar = false;
        if (Origem == "A" && Enviar && Numero(q, "NAO_EMITE_BOLETO_FATURAMENTO") == 1) {
            marcaEnvio = false;
            marcaMesclar = false;
        } else if (fEnviaBoletoApenasSeNaoExistir == 1) {
            marcaMesclar = imprimirMesclado = !existeBoletoGerado(titulo);
            marcaEnvio = Enviar;
        } else {
            marcaMesclar = imprimirMesclado = true;
            marcaEnvio = Enviar;
        }
        V_DadosAgenciaBoleto.clear();
        V_PostoAgencia.clear();
        V_ObservacaoBoleto.clear();
        if (!rtl::Trim(q.FieldByName("SUPPLIER_CODIGO_AUTORIZACAO").AsString()).empty())
            regerar = false;

        std::string caminho;
        bool gerar = regerar;
        if (!regerar) {
            caminho = carregarBoleto(titulo);
            if (caminho.empty()) {
                gerar = true;
            } else if (Operacao != "N") {
                resultado = true;
            } else if (GerarNotificacaoEnvioBoleto(titulo, caminho, marcaEnvio)) {
                resultado = true;
            } else {
                imprimirMesclado = false;
                regerar = false;
                resultado = false;
            }
        }
        if (gerar) {
            // One unit per title: number, slip row, typed line and e-mail row
            // stand or fall together; earlier titles stay.
            lote.Abre();
            db::Database::Savepoint unidade(base);
            AbrirAgencia(q);
            NumeroBoletoTitulo = geraNossoNumero(titulo);
            TestarFaixa(q);
            if (Numero(q, "UTILIZA_COBREBEMX") == 1) {
                if (Numero(q, "CODIGO_BANCO") == 104)
                    NumeroBoletoTitulo = rtl::Copy(NumeroBoletoTitulo, 2);
                imprimeBoletoCobreBemX(q);
                Q_AgenciaBoleto.Close();
                unidade.Keep();
                // Printed by the component: its number is committed at once;
                // nothing stored or merged; the run goes on with the next
                // title.
                lote.Grava();
                continue;
            }
            const TSlipPreenchido slip = PreencherTitulo(q, OpcaoValor, false);
            if (ImpressaoBoletoPelaTelaTituloReceber)
                ValidarHomologacaoBoleto(*this);
            if (!VDivergenciaHomologacao) {
                try {
                    mensagem.Clear();
                    caminho = qzBoleto.GerarPDF("X", Origem, mensagem);
                    gravaBoletoGerado(caminho, Origem, mensagem, slip, Justificativa,
                                      rtl::CurrencyOf(q.FieldByName("VALOR").Value()), titulo);
                    resultado = true;
                    if (Origem != "A") {
                        (void)GerarNotificacaoEnvioBoleto(titulo, caminho, marcaEnvio);
                    } else if (!GerarNotificacaoEnvioBoleto(titulo, marcaEnvio)) {
                        imprimirMesclado = false;
                        resultado = false;
                    }
                } catch (...) {
                    resultado = false;
                    throw;
                }
            } else {
                caminho.clear();
            }
            unidade.Keep();
            lote.Conta();
        }
        if (marcaMesclar && !caminho.empty())
            mesclados.Add(caminho);
    }
    lote.Grava();
    if (imprimirMesclado && Faturamento == 0)
        resultado = ImprimeBoletosGerados(mesclados);
    return resultado;
}

void LinhasInstrucao(const std::string& observacao, const rtl::TStringList& instrucoes,
                     std::string (&linhas)[8]) {
    for (std::string& l : linhas)
        l.clear();
    if (!rtl::Trim(observacao).empty()) {
        std::string texto;
        for (char c : observacao)
            if (c != '\r' && c != '\n')
                texto += c;
        for (std::string& l : linhas) {
            const int ponto = rtl::Pos(".", texto);
            if (ponto == 0)
                continue;
            l = rtl::Copy(rtl::Trim(rtl::Copy(texto, 1, ponto)), 1, 70);
            texto = rtl::Copy(texto, ponto + 1);
        }
        return;
    }
    for (int i = 0; i < 8 && i < instrucoes.Count(); ++i)
        linhas[i] = rtl::Copy(instrucoes[i], 1, 70);
}

std::string TF_eDocImpressaoBoleto::formataCpfCnpj(const std::string& texto) {
    return FormataNumero15Digitos(texto);
}

VELTA_REGISTER_FORM(TF_eDocImpressaoBoleto)
