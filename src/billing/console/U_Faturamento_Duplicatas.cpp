// The console's trade-bill and dot-matrix slip buttons: a range of loads
// from the print-parameter dialog, the notes of the range handed to the
// trade-bill routine of configuration (key 1 and clausula_in, key 0 for
// FRIG and SOAP companies), the titles of the range to the bank's slip
// routine.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "billing/console/RomaneiosMarcados.h"
#include "billing/console/U_Faturamento.h"
#include "billing/console/U_Faturamento_Impressao_Parametros.h"
#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/RolePassword.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "framework/global/PrintByName.h"
#include "platform/db/Statement.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

// The base of the invoiced-notes screen's trade bills (U_nota_faturada_Duplicata.cpp).
void TF_Nota_Faturada_EscolheDuplicatas(TF_Nota_Faturada& f, const std::string& ramo,
                                        bool cargaMarchant);

namespace {

// The timer stays off while the button's work runs.
class TimerParado {
public:
    explicit TimerParado(Timer& t) : t_(t), ligado_(t.Enabled()) { t_.SetEnabled(false); }
    ~TimerParado() { t_.SetEnabled(ligado_); }
    TimerParado(const TimerParado&) = delete;
    TimerParado& operator=(const TimerParado&) = delete;

private:
    Timer& t_;
    bool ligado_;
};

// Shows the print-parameter dialog with or without its slip controls, on
// the range of the loads ticked on the console; true on OK.
bool ParametrosImpressao(GridTableView& grade, bool boletos) {
    TF_Faturamento_Impressao_Parametros& d = *F_Faturamento_Impressao_Parametros;
    const std::vector<double> marcados = billing::RomaneiosMarcados(grade);
    if (!marcados.empty()) {
        d.RomaneioInicialProposto = *std::min_element(marcados.begin(), marcados.end());
        d.RomaneioFinalProposto = *std::max_element(marcados.begin(), marcados.end());
    }
    for (Control* c : std::initializer_list<Control*>{
             &d.Label6, &d.boleto_1, &d.Label3, &d.boleto_2, &d.Label4, &d.SpeedButton1,
             &d.CurrencyEdit1, &d.Label5, &d.rgTipoImpressao, &d.lblNomeBanco,
             &d.AdrockDateTimeEdit1})
        c->SetVisible(boletos);
    // Laser slips of a range are printed from the billing run's slip form:
    // here the dialog prints on the dot-matrix forms only.
    d.rgTipoImpressao.SetItemIndex(0);
    d.rgTipoImpressao.SetEnabled(false);
    return d.ShowModal() == mrOk;
}

// The slips of the range's invoices: one row per open title of
// collection kind "CO" of the bank, in the order of the title numbers.
const char* const kColunasBoleto =
    "SELECT /*PRG#4370*/ :numero_primeiro_boleto NUMERO_PRIMEIRO_BOLETO,\n"
    "       T.SEQUENCIAL_TITULO_RECEBER, T.DATA_VENCIMENTO, T.DATA_EMISSAO, T.NUMERO_TITULO,\n"
    "       ROUND(T.VALOR * NVL(VELTA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :data_base), 1), 2) "
    "VALOR,\n"
    "       C.CIDADE, C.ENDERECO || ' ' || C.NUMERO ENDERECO, C.BAIRRO, C.CEP, C.UF,\n"
    "       C.RAZAO_SOCIAL || ' - ' || VELTA.FORMATA_CNPJ(C.CGC) NOME_CGC_CLIENTE,\n"
    "       C.RAZAO_SOCIAL, VELTA.FORMATA_CNPJ(C.CGC) CNPJ_CLIENTE,\n"
    "       VELTA.FORMATA_CNPJ(E.CGC) CNPJ, NVL(T.MORA_DIARIA, 0) MORA_DIARIA,\n"
    "       NVL(EC.PERCENTUAL_MORA_DIARIA, 0) / 100 MORA,\n"
    "       NVL(T.DESCONTO, 0) VALOR_DESCONTO, T.DATA_DESCONTO,\n"
    "       NVL(EC.VALOR_MINIMO_BOLETO, 0) VALOR_MINIMO_BOLETO,\n"
    "       NVL(EC.TAXA_ADICIONAL, 0) TAXA_ADICIONAL, EC.OBSERVACAO OBSERVACAO_ESPECIE,\n"
    "       C.CODIGO_CLIENTE || '/' || T.CODIGO_REPRESENTANTE CODIGO_CLIENTE_REPRESENTANTE,\n"
    "       C.CODIGO_CLIENTE, T.CODIGO_REPRESENTANTE\n";
// The open slip titles of the range's invoices, of every bank.
const char* const kTitulosBoletoDoIntervalo =
    "  FROM VELTA_MAT.NOTA_SAIDA NF\n"
    "  JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
    "    ON RT.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO\n"
    "   AND (RT.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA OR RT.SEQUENCIAL_NOTA_SAIDA IS "
    "NULL)\n"
    "  JOIN VELTA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
    "RT.SEQUENCIAL_TITULO_RECEBER\n"
    "  JOIN VELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
    "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NF.CODIGO_CLIENTE\n"
    "  LEFT JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA\n"
    " WHERE NF.SEQUENCIAL_ROMANEIO BETWEEN :romaneio_inicial AND :romaneio_final\n"
    "   AND NF.SITUACAO IN ('G', 'I')\n"
    "   AND EC.TIPO = 'CO'\n"
    "   AND T.DATA_BAIXA IS NULL\n"
    "   AND NVL(T.TITULO_ADIANTAMENTO, 0) = 0\n";
// A title has one slip: those of the range that have their nosso número
// already (a laser slip of the billing, a pre-printed one printed before)
// are not numbered again here.
const char* const kSemBoleto = "   AND T.NUMERO_TITULO_BANCO IS NULL\n";

// The slip query of the console: the range's titles of one bank, those
// that have a slip already only when they are to be replaced.
std::string SqlBoletos(bool semBoleto) {
    return std::string(kColunasBoleto) + kTitulosBoletoDoIntervalo + (semBoleto ? kSemBoleto : "") +
           "   AND T.CODIGO_BANCO = :banco\n ORDER BY T.NUMERO_TITULO\n";
}

// The range's slip titles that have a slip already, as "title (nosso
// número)", joined by ", ".
std::string TitulosComBoleto(double inicial, double final, double banco) {
    db::Params p;
    p.CreateParam("romaneio_inicial").SetAsFloat(inicial);
    p.CreateParam("romaneio_final").SetAsFloat(final);
    p.CreateParam("banco").SetAsFloat(banco);
    db::Statement s = framework::DataBase().Prepare(
        std::string("SELECT /*PRG#4370*/ DISTINCT T.NUMERO_TITULO, T.NUMERO_TITULO_BANCO\n") +
        kTitulosBoletoDoIntervalo +
        "   AND T.NUMERO_TITULO_BANCO IS NOT NULL\n"
        "   AND (T.CODIGO_BANCO = :banco OR :banco = 0)\n ORDER BY 1");
    s.Bind(p);
    std::string lista;
    while (s.Step())
        lista += (lista.empty() ? "" : ", ") + rtl::VarToStr(s.Value(0)) + " (" +
                 rtl::VarToStr(s.Value(1)) + ")";
    s.Reset();
    return lista;
}

// The banks of the range's slip titles, in the order of their codes.
std::vector<double> BancosDoIntervalo(double inicial, double final) {
    db::Params p;
    p.CreateParam("romaneio_inicial").SetAsFloat(inicial);
    p.CreateParam("romaneio_final").SetAsFloat(final);
    db::Statement bancos = framework::DataBase().Prepare(
        std::string("SELECT /*PRG#4370*/ DISTINCT T.CODIGO_BANCO\n") + kTitulosBoletoDoIntervalo +
        "   AND T.CODIGO_BANCO IS NOT NULL\n ORDER BY 1");
    bancos.Bind(p);
    std::vector<double> lista;
    while (bancos.Step())
        lista.push_back(bancos.Value(0).AsFloat());
    bancos.Reset();
    return lista;
}

// Whether the library exports the routine of that name.
bool RotinaExiste(const std::string& nome) {
    try {
        EnderecoRotinaExportada(nome);
        return true;
    } catch (const ErroCarregandoDll&) {
        return false;
    }
}

}  // namespace

void TF_Faturamento::MontaImpressaoDuplicatas() {
    b_imprime_duplicata.OnClick = Bind(this, &TF_Faturamento::b_imprime_duplicataClick);
    b_imprime_boleto.OnClick = Bind(this, &TF_Faturamento::b_imprime_boletoClick);
    Q_Impressao_Boleto.SQL().SetText(SqlBoletos(false));
    RDprint.TamanhoQteLinhas = 24;
    RDprint.TamanhoQteColunas = 82;
    RDprint.TamanhoQteLPP = textprint::LinesPerInch::Seis;
    RDprint.FonteTamanhoPadrao = textprint::Pitch::S12cpp;
    RDprint.Queue = ValorConfiguracaoVelta("FILA_IMPRESSAO_BOLETO");
}

void TF_Faturamento::b_imprime_duplicataClick(Component* Sender) {
    (void)Sender;
    TimerParado timer(Timer1);
    OcupacaoConsole ocupado(*this);
    if (!ParametrosImpressao(cxGrid1DBTableView1, false))
        return;
    db::Params p;
    p.CreateParam("romaneio_inicial")
        .SetAsFloat(F_Faturamento_Impressao_Parametros->Romaneio_Inicial.Value());
    p.CreateParam("romaneio_final")
        .SetAsFloat(F_Faturamento_Impressao_Parametros->Romaneio_Final.Value());
    db::Statement notas = framework::DataBase().Prepare(
        "SELECT /*PRG#4370*/ N.SEQUENCIAL_NOTA_SAIDA, E.RAMO_ATIVIDADE\n"
        "  FROM VELTA_MAT.NOTA_SAIDA N\n"
        "  LEFT JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
        " WHERE N.SEQUENCIAL_ROMANEIO BETWEEN :romaneio_inicial AND :romaneio_final\n"
        "   AND N.SITUACAO IN ('G', 'I')\n"
        " ORDER BY N.SEQUENCIAL_ROMANEIO, N.NOTA_SAIDA");
    notas.Bind(p);
    std::vector<std::pair<double, std::string>> lista;
    while (notas.Step())
        lista.emplace_back(notas.Value(0).AsFloat(), rtl::VarToStr(notas.Value(1)));
    notas.Reset();

    TF_Nota_Faturada& tela = *F_Nota_Faturada;
    tela.clausula_in.clear();
    LimpaClausulaIn(1);
    LimpaClausulaIn(0);
    for (const auto& [nota, ramo] : lista) {
        InsereClausulaIn(1, nota);
        if (ramo == "FRIG" || ramo == "SOAP")
            InsereClausulaIn(0, nota);
        if (!tela.clausula_in.empty())
            tela.clausula_in += ",";
        tela.clausula_in += rtl::FloatToStr(nota);
    }
    if (lista.empty()) {
        MessageDlg("Não há duplicatas a serem impressas !", MsgDlgType::mtInformation, mbOK);
        return;
    }
    // The trade bills of the notes' line of business, as the invoiced-notes
    // screen chooses them when it shows a load; nothing to print is said.
    std::string ramo = lista.front().second;
    for (const auto& [nota, ramoNota] : lista)
        if (ramoNota == "FRIG" || ramoNota == "SOAP")
            ramo = ramoNota;
    TF_Nota_Faturada_EscolheDuplicatas(tela, ramo, false);
    db::Query& duplicatas = tela.Q_Impressao_Duplicata;
    duplicatas.Close();
    duplicatas.SQL().SetText(tela.sql_impressao_duplicata);
    duplicatas.SQL().Add(
        "and nf.sequencial_nota_saida in ( SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0) ");
    duplicatas.Open();
    const bool nenhuma = duplicatas.IsEmpty();
    duplicatas.Close();
    if (nenhuma) {
        MessageDlg("Não há duplicatas a serem impressas !", MsgDlgType::mtInformation, mbOK);
        return;
    }
    tela.VerificouCondEspeciais = false;
    ImprimePorNome(TLocalImpressao::Duplicata, NomeRotinaConfigurada("imprime_duplicata"),
                   &F_Nota_Faturada);
}

void TF_Faturamento::b_imprime_boletoClick(Component* Sender) {
    (void)Sender;
    TimerParado timer(Timer1);
    OcupacaoConsole ocupado(*this);
    if (!ParametrosImpressao(cxGrid1DBTableView1, true))
        return;
    TF_Faturamento_Impressao_Parametros& d = *F_Faturamento_Impressao_Parametros;
    // A title that has its slip keeps it unless the clerk replaces it here.
    const std::string comBoleto =
        TitulosComBoleto(d.Romaneio_Inicial.Value(), d.Romaneio_Final.Value(), d.Banco);
    const bool substitui =
        !comBoleto.empty() &&
        MessageDlg("Atenção! Os títulos " + comBoleto +
                       " já possuem boleto (nosso número). Deseja substituí-los por novos "
                       "boletos, com outro nosso número?\nRespondendo Não, eles ficam com o "
                       "boleto que têm (para reimprimi-lo use o programa de Títulos a Receber).",
                   MsgDlgType::mtConfirmation, mbYesNo) == mrYes;
    Q_Impressao_Boleto.SQL().SetText(SqlBoletos(!substitui));
    // Bank 0 ("<Todos>"): every bank of the range's titles, each by its own
    // routine.
    const std::vector<double> bancos =
        d.Banco == 0 ? BancosDoIntervalo(d.Romaneio_Inicial.Value(), d.Romaneio_Final.Value())
                     : std::vector<double>{d.Banco};
    bool algum = false;
    std::string semRotina;
    for (double banco : bancos) {
        Q_Impressao_Boleto.Close();
        Q_Impressao_Boleto.ParamByName("numero_primeiro_boleto").SetAsFloat(d.boleto_1.Value());
        Q_Impressao_Boleto.ParamByName("banco").SetAsFloat(banco);
        Q_Impressao_Boleto.ParamByName("data_base")
            .SetAsDateTime(d.AdrockDateTimeEdit1.Enabled() ? d.AdrockDateTimeEdit1.Date()
                                                           : DataHoraServidor());
        Q_Impressao_Boleto.ParamByName("romaneio_inicial").SetAsFloat(d.Romaneio_Inicial.Value());
        Q_Impressao_Boleto.ParamByName("romaneio_final").SetAsFloat(d.Romaneio_Final.Value());
        const std::string rotina = NomeRotinaBoletoBanco(rtl::Variant(banco));
        if (d.Banco == 0 && !RotinaExiste(rotina)) {
            // Among all banks, one that cannot print is named at the end.
            semRotina += (semRotina.empty() ? "" : ", ") + rtl::FloatToStr(banco);
            continue;
        }
        if (RotinaExiste(rotina)) {
            Q_Impressao_Boleto.Open();
            const bool vazio = Q_Impressao_Boleto.IsEmpty();
            Q_Impressao_Boleto.Close();
            if (vazio)
                continue;
        }
        algum = true;
        db::Query* consulta = &Q_Impressao_Boleto;
        textprint::TextPrinter* impressora = &RDprint;
        ImprimePorNome(TLocalImpressao::BoletoBanco, rotina, &consulta, &impressora);
    }
    if (!semRotina.empty())
        MessageDlg("Atenção! Banco(s) sem rotina de impressão de boletos: " + semRotina + ".",
                   MsgDlgType::mtWarning, mbOK);
    else if (!algum)
        MessageDlg("Não há boletos a serem impressos !", MsgDlgType::mtInformation, mbOK);
}
